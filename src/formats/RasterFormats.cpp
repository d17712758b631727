/*
 * Holds the helpers that the raster readers and writers share: path and error texts, a bounded
 * reader for small text files, size and memory checks, the block size for binary files, and
 * progress reports. The checks return an empty string for success, so a caller can pass a text on
 * as its error. The progress class keeps its stop flag once set, and a loop is expected to ask it
 * after each step and to finish it once at the end.
 */
#include "formats/RasterFormats.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "formats/TextNumbers.h"
#include "platform/File.h"
#include "platform/Memory.h"
#include "raster/RowGrid.h"

namespace {

// "12.3 MB" or "4.5 GB".
std::string MemoryText(long double bytes) {
  constexpr long double mega = 1024.0L * 1024.0L;
  constexpr long double giga = mega * 1024.0L;
  // Units are powers of 1024: 1610612736 bytes give "1.5 GB", and anything below 1073741824 bytes
  // is told in MB.
  if (bytes >= giga) return text::FormatFixed(static_cast<double>(bytes / giga), 1) + " GB";
  return text::FormatFixed(static_cast<double>(bytes / mega), 1) + " MB";
}

std::string RasterNeedsText(RasterSize size, std::uint64_t bytes) {
  // a count too large for 64 bits stops at the largest
  const bool more = bytes == std::numeric_limits<std::uint64_t>::max();
  return "a raster of " + text::FormatInt(size.Lines) + " lines and " +
         text::FormatInt(size.Columns) + " columns needs " + (more ? "more than " : "") +
         MemoryText(static_cast<long double>(bytes)) + " of memory";
}

}  // namespace

std::string WithExtension(const std::string& path, std::string_view extension) {
  // Without a separator find_last_of gives npos, and adding 1 wraps it to 0.
  const std::size_t nameStart = path.find_last_of("/\\") + 1;  // 0 without a folder
  const std::size_t dot = path.rfind('.');
  // The dot must come after the first character of the name: the one in "a.b/dem" belongs to the
  // folder, and the one in ".asc" begins the name, so both paths get the extension added.
  const bool hasExtension = dot != std::string::npos && dot > nameStart;
  return (hasExtension ? path.substr(0, dot) : path) + std::string(extension);
}

std::string FileErrorText(std::string_view verb, const std::string& path, int error) {
  std::string message = "cannot ";
  message += verb;
  message += ' ';
  message += path;
  message += ": ";
  message += error != 0 ? std::strerror(error) : "input/output error";
  return message;
}

TextFileRead ReadSmallTextFile(const std::string& path, std::size_t longest, std::string_view what) {
  TextFileRead read;
  if (platform::IsFolder(path)) {
    read.Error = path + " is a folder, not " + std::string(what);
    return read;
  }
  const platform::UniqueFile file = platform::OpenForReading(path);
  if (!file) {
    read.Error = FileErrorText("open", path, errno);
    return read;
  }
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
    read.Text.append(buffer, got);
    // Checked after each chunk, so a huge file is given up at most 4096 bytes past the limit. The
    // text read so far stays in the result, so callers must look at Error first.
    if (read.Text.size() > longest) {
      read.Error = path + " is too long to be " + std::string(what);
      return read;
    }
  }
  if (std::ferror(file.get())) {
    read.Error = FileErrorText("read", path, errno);
    return read;
  }
  if (read.Text.find('\0') != std::string::npos)
    read.Error = path + " is not a text, so not " + std::string(what);
  return read;
}

std::string CheckRasterSize(RasterSize size) {
  if (!size.HasCells())
    return "a raster of " + text::FormatInt(size.Lines) + " lines and " +
           text::FormatInt(size.Columns) + " columns: both sizes must be at least 1";
  return {};
}

std::string NoMemoryText(RasterSize size, std::size_t cellBytes) {
  return RasterNeedsText(size, RowGridBytes(size, cellBytes)) + ", which cannot be allocated";
}

std::string CheckMemory(RasterSize size, std::uint64_t bytes) {
  const std::uint64_t available = platform::AvailableMemoryBytes();
  if (bytes <= available) return {};
  return RasterNeedsText(size, bytes) + ", more than the " +
         MemoryText(static_cast<long double>(available)) + " available";
}

// Lines of 3000 bytes give 8388608 / 3000 = 2796 lines a block. A line longer than 8 MB gives 0,
// raised to 1 so that loops stepping by the result advance; very short lines stop at 1048576,
// which fits an int.
int LinesPerBlock(std::size_t lineBytes) {
  constexpr std::size_t blockBytes = std::size_t{8} << 20;
  constexpr std::size_t mostLines = std::size_t{1} << 20;
  if (lineBytes == 0) return static_cast<int>(mostLines);
  return static_cast<int>(std::clamp<std::size_t>(blockBytes / lineBytes, 1, mostLines));
}

// A total of 1000 gives a stride of 3, and a total of 0 counts as 1, which keeps the division in
// Report valid. The function is held by reference and must outlive this object.
ProgressStep::ProgressStep(const ProgressFn& progress, std::int64_t total)
    : progress_(progress), total_(std::max<std::int64_t>(total, 1)),
      stride_(std::max<std::int64_t>(total_ / 256, 1)), next_(stride_) {
  if (progress_) stopped_ = !progress_(0.0);
}

// Called only with a progress function set and no stop asked. The next report is counted from the
// step reached, so a loop that advances by large blocks reports once a block instead of catching
// up.
void ProgressStep::Report(std::int64_t step) {
  stopped_ = !progress_(std::min(1.0, static_cast<double>(step) / static_cast<double>(total_)));
  next_ = step + stride_;
}

// The answer to this last report counts too: a stop asked at 1.0 makes the whole work count as
// stopped.
bool ProgressStep::Finish() {
  if (progress_ && !stopped_) stopped_ = !progress_(1.0);
  return !stopped_;
}
