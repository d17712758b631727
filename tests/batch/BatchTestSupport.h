#pragma once
// What the tests of quarrix-batch runs share: a scratch folder to run in, the samples and the
// third-party files, rasters written by the test, and the state that `info` prints.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "batch/BatchRunner.h"
#include "commands/ExtractTestSupport.h"
#include "support/ScratchFolder.h"

namespace batch_test {

using extract_test::Crlf;
using extract_test::Le16;
using extract_test::Le32;
using extract_test::Tone;
using extract_test::ZoneReport;

inline std::string Sample(const std::string& name) {
  return std::string(QUARRIX_SOURCE_DIR) + "/samples/" + name;
}

// The "key: value" lines that info printed; a later block overrides an earlier one.
inline std::map<std::string, std::string> InfoOf(const std::string& out) {
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    const std::size_t colon = line.find(": ");
    if (colon != std::string::npos) fields[line.substr(0, colon)] = line.substr(colon + 2);
    start = end + 1;
  }
  return fields;
}

// The number of info blocks printed (each begins with its "kind" line).
inline int InfoBlocks(const std::string& out) {
  int blocks = 0;
  for (std::size_t at = out.find("kind: "); at != std::string::npos; at = out.find("kind: ", at + 1))
    if (at == 0 || out[at - 1] == '\n') ++blocks;
  return blocks;
}

// A scratch folder that the runs work in.
class BatchRoad : public ::testing::Test {
 protected:
  BatchOutcome Run(const std::vector<std::string>& args) const {
    return RunQuarrixBatch(args, folder.Path().string());
  }
  std::string File(const std::string& name) const { return folder.File(name); }

  // A raw image of Tone(column, line), with its descriptive file unless told otherwise.
  std::string WriteImage(const std::string& name, int lines, int columns,
                         bool descriptive = true) const {
    std::string bytes;
    for (int line = 0; line < lines; ++line)
      for (int column = 0; column < columns; ++column)
        bytes += static_cast<char>(Tone(column, line));
    WriteAll(File(name), bytes);
    if (descriptive) WriteDescriptive(name, lines, columns);
    return File(name);
  }
  // The descriptive file beside a raw raster: its name with ".txt" for its extension.
  void WriteDescriptive(const std::string& rawName, int lines, int columns) const {
    const std::string stem = rawName.substr(0, rawName.rfind('.'));
    WriteAll(File(stem + ".txt"), Crlf(std::to_string(lines) + "\n" + std::to_string(columns) + "\n"));
  }
  // A copy of a file under another name in the folder.
  std::string Copy(const std::string& from, const std::string& name) const {
    std::filesystem::copy_file(from, File(name));
    return File(name);
  }

  ScratchFolder folder;
};

}  // namespace batch_test
