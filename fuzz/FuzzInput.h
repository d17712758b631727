#pragma once
// The readers take paths: each fuzz input is written to a file of its own process first.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// A path in the temporary folder, one per process and name, so that parallel jobs do not
// share their inputs.
inline std::string ScratchPath(const std::string& name) {
  static const std::filesystem::path folder = std::filesystem::temp_directory_path();
  return (folder / ("quarrix-fuzz-" + std::to_string(::getpid()) + "-" + name)).string();
}

// Writes the bytes as the whole file; aborts when that fails, since every later result
// would be meaningless.
inline void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0)
    std::abort();
}

}  // namespace fuzz
