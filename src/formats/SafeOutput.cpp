#include "formats/SafeOutput.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "formats/RasterFormats.h"

namespace fs = std::filesystem;

namespace {

constexpr int NameAttempts = 32;

std::string HexName(std::uint64_t bits) {
  static const char digits[] = "0123456789abcdef";
  std::string name(16, '0');
  for (int i = 15; i >= 0; --i, bits >>= 4) name[static_cast<std::size_t>(i)] = digits[bits & 15];
  return name;
}

std::uint64_t NextNameBits() {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t bits = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  bits ^= (counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ULL;
  // a final mix so that names made close together differ in many digits
  bits ^= bits >> 31;
  bits *= 0xBF58476D1CE4E5B9ULL;
  bits ^= bits >> 29;
  return bits;
}

// Creates a new empty file "<folder of target>/.quarrix-<16 hex digits><suffix>" that did not
// exist before; "" with errno set when none can be made.
std::string ReserveNameBeside(const std::string& target, const char* suffix) {
  const fs::path folder = fs::path(target).parent_path();
  int error = 0;
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    const std::string candidate =
        (folder / (".quarrix-" + HexName(NextNameBits()) + suffix)).string();
    errno = 0;
    if (std::FILE* file = std::fopen(candidate.c_str(), "wbx")) {
      std::fclose(file);
      return candidate;
    }
    error = errno;
    if (error != EEXIST) break;
  }
  errno = error;
  return {};
}

std::string RenameErrorText(const std::string& target, const std::error_code& code) {
  return "cannot save " + target + ": " + code.message();
}

bool Exists(const std::string& path) {
  std::error_code code;
  return fs::exists(fs::symlink_status(path, code));
}

// The temporary files reserved and not yet committed, for RemovePendingFiles.
std::vector<const PendingFile*>& InProgress() {
  static std::vector<const PendingFile*> files;
  return files;
}

void Forget(const PendingFile* file) { std::erase(InProgress(), file); }

}  // namespace

PendingFile::PendingFile(std::string target) : target_(std::move(target)) {
  temp_ = ReserveNameBeside(target_, ".tmp");
  if (temp_.empty())
    error_ = FileErrorText("create", target_, errno);
  else
    InProgress().push_back(this);
}

PendingFile::~PendingFile() {
  if (committed_ || temp_.empty()) return;
  Forget(this);
  std::error_code ignored;
  fs::remove(temp_, ignored);
}

void RemovePendingFiles() {
  std::error_code ignored;
  for (const PendingFile* file : InProgress()) fs::remove(file->TempPath(), ignored);
  InProgress().clear();
}

bool PendingFile::Commit(std::string& error) {
  if (!Ok()) {
    error = error_;
    return false;
  }
  if (committed_) return true;
  std::error_code code;
  fs::rename(temp_, target_, code);
  if (code) {
    error = RenameErrorText(target_, code);
    return false;
  }
  committed_ = true;
  Forget(this);
  return true;
}

std::string PendingFile::NameTarget(std::string text) const {
  if (temp_.empty()) return text;
  for (std::size_t at = text.find(temp_); at != std::string::npos;
       at = text.find(temp_, at + target_.size()))
    text.replace(at, temp_.size(), target_);
  return text;
}

bool CommitBoth(PendingFile& first, PendingFile& second, std::string& error) {
  if (!first.Ok() || !second.Ok()) {
    error = !first.Ok() ? first.Error() : second.Error();
    return false;
  }
  if (first.committed_ || second.committed_)
    return first.Commit(error) && second.Commit(error);

  // The first target's former file is set aside until the second file is in place.
  std::string backup;
  std::error_code code;
  if (Exists(first.target_)) {
    backup = ReserveNameBeside(first.target_, ".bak");
    if (backup.empty()) {
      error = FileErrorText("save", first.target_, errno);
      return false;
    }
    fs::rename(first.target_, backup, code);
    if (code) {
      std::error_code ignored;
      fs::remove(backup, ignored);
      error = RenameErrorText(first.target_, code);
      return false;
    }
  }
  const auto giveBackFormer = [&] {
    if (backup.empty()) return;
    std::error_code failed;
    fs::rename(backup, first.target_, failed);
    if (failed) error += "; its former file is kept as " + backup;
  };

  fs::rename(first.temp_, first.target_, code);
  if (code) {
    error = RenameErrorText(first.target_, code);
    giveBackFormer();
    return false;
  }
  fs::rename(second.temp_, second.target_, code);
  if (code) {
    error = RenameErrorText(second.target_, code);
    // The new first file goes back to its temporary name, removed with its PendingFile.
    std::error_code failed;
    fs::rename(first.target_, first.temp_, failed);
    if (failed) fs::remove(first.target_, failed);
    giveBackFormer();
    return false;
  }
  first.committed_ = true;
  second.committed_ = true;
  Forget(&first);
  Forget(&second);
  if (!backup.empty()) fs::remove(backup, code);
  return true;
}
