#pragma once
// What every raster file layout shares: the result of a read or write, the texts that say why
// a file could not be used, the size checks made before a grid is allocated, and progress.
//
// The layouts themselves are in DescriptiveFile.h, RawRows.h, AsciiGrid.h and Bmp.h; the unit
// conversions of DEM values in DemUnits.h; the writers' buffered file in OutputFile.h; writing
// through a temporary file in SafeOutput.h.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "raster/RasterSize.h"

// Told the fraction done, from 0 to 1, during a long read or write; true to go on, false when
// the user has asked to stop it.
using ProgressFn = std::function<bool(double)>;

// The outcome of a write: Ok, or an error text naming the file and the reason, or Cancelled
// when the user stopped it (nothing is kept, and there is no error to tell).
struct FileResult {
  bool Ok = false;
  std::string Error;
  bool Cancelled = false;
};

// The file beside `path` with the same name and another extension (".txt", ".prj"): the
// extension of its last part replaced, or added when it has none.
std::string WithExtension(const std::string& path, std::string_view extension);

// "cannot <verb> <path>: <reason>", the reason being the system's text for errno `error`.
std::string FileErrorText(std::string_view verb, const std::string& path, int error);

// A small text file read whole: its text, or an error naming the file and what is wrong (no
// such file, a folder, longer than `longest` bytes, not a text); `what` names the kind of file
// in those errors ("a projection file").
struct TextFileRead {
  std::string Text;
  std::string Error;
};
TextFileRead ReadSmallTextFile(const std::string& path, std::size_t longest, std::string_view what);

// "" when a raster of this size can be held (both sizes at least 1); otherwise what is wrong,
// in a short text.
std::string CheckRasterSize(RasterSize size);
// The text for a grid that could not be allocated: its size and the memory it needs, as a
// grid of cells of `cellBytes` bytes.
std::string NoMemoryText(RasterSize size, std::size_t cellBytes);
// "" when `bytes`, all the memory that a command is to take for a raster of `size`, are
// available now (platform/Memory.h); otherwise a text giving both figures.
std::string CheckMemory(RasterSize size, std::uint64_t bytes);

// The lines of `lineBytes` bytes each that make one block of a binary file: about 8 MB, and
// at least one line. Raw rows go to and from the disk in such blocks.
int LinesPerBlock(std::size_t lineBytes);

// Calls a progress function for a loop of `total` steps: with 0 as the loop begins, then
// about every 1/256 of the work, and with 1 once it is over. The loop ends early once the
// function has asked to stop.
class ProgressStep {
 public:
  ProgressStep(const ProgressFn& progress, std::int64_t total);
  // False once the user has asked to stop.
  bool Done(std::int64_t step) {
    if (progress_ && step >= next_ && !stopped_) Report(step);
    return !stopped_;
  }
  bool Stopped() const { return stopped_; }
  // Tells that the work is over, unless it was stopped; false when the user asked to stop,
  // then or before.
  bool Finish();

 private:
  void Report(std::int64_t step);
  const ProgressFn& progress_;
  std::int64_t total_;
  std::int64_t stride_;
  std::int64_t next_;
  bool stopped_ = false;
};
