/*
 * Gives a test a folder of its own and small helpers to read and write whole files byte for byte.
 * The folder lives exactly as long as the ScratchFolder object, so paths from Path and File are of
 * use only while it does.
 */
#pragma once
// Scratch files for the file-format tests: a folder of the test's own under the system's
// temporary folder, removed with everything in it when the test ends.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

class ScratchFolder {
 public:
  ScratchFolder() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "quarrix-io-";
    if (test) name += std::string(test->test_suite_name()) + "-" + test->name() + "-";
    // Parameterized tests have slashes in their names, which would otherwise turn the one folder
    // name into nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / (name + std::to_string(stamp));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    // A test may have taken rights from the folder, and without them its entries could not be
    // removed. The error code overloads keep a failure from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // The names in the folder, for checking that nothing was left behind.
  std::size_t Entries() const {
    std::size_t count = 0;
    // The iterator does not descend, so a subfolder counts as one entry.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_)) ++count;
    return count;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadAll(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string TestData(const std::string& relative) {
  return std::string(QUARRIX_TESTDATA_DIR) + "/" + relative;
}
