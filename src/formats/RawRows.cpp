/*
 * Moves raster values between memory and headerless little-endian files, in blocks of whole lines.
 * Reading fills the grid in place and turns a short file into a count of missing values instead of
 * a failure. Gray rows are written from the grid through a writer that can also follow a grid
 * still being made, while altitudes are either passed on as stored integers or converted on
 * workers into a block buffer. The write loops end on a failed file or a stop request; a stop
 * cancels the file, and otherwise closing it gives the result.
 */
#include "formats/RawRows.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "formats/DemUnits.h"
#include "formats/OutputFile.h"
#include "formats/TextNumbers.h"
#include "platform/File.h"
#include "raster/Parallel.h"

namespace {

// Takes the lowest byte off `bits` and pushes it into `swapped` from the right: 0x1234 gives 0x34,
// then 0x3412. The work is done unsigned so that shifting a negative value brings in zeros, not
// copies of its sign.
template <typename T>
T SwapBytes(T value) {
  using Unsigned = std::make_unsigned_t<T>;
  auto bits = static_cast<Unsigned>(value);
  Unsigned swapped = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    swapped = static_cast<Unsigned>((swapped << 8) | (bits & 0xFF));
    bits = static_cast<Unsigned>(bits >> 8);
  }
  return static_cast<T>(swapped);
}

// Little-endian on disk: nothing to do on a little-endian machine.
template <typename T>
void ToOrFromLittleEndian(T* values, std::size_t count) {
  if constexpr (sizeof(T) > 1 && std::endian::native == std::endian::big) {
    for (std::size_t i = 0; i < count; ++i) values[i] = SwapBytes(values[i]);
  } else {
    (void)values;
    (void)count;
  }
}

template <typename T>
RawReadResult ReadRows(const std::string& path, RowGrid<T>& grid, const ProgressFn& progress) {
  RawReadResult result;
  // Cleared so that an older error number is not taken for the reason; 0 gives the general
  // "input/output error" text.
  errno = 0;
  platform::UniqueFile file = platform::OpenForReading(path);
  if (!file) {
    result.Error = FileErrorText("open", path, errno);
    return result;
  }
  result.Opened = true;
  std::uint64_t length = 0;
  int failure = 0;
  // A length that cannot be found leaves FileBytes at -1 and does not stop the read.
  if (platform::FileLength(path, length, failure)) result.FileBytes = static_cast<std::int64_t>(length);
  // The blocks are read straight into the grid, past the stream's own buffer.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  const auto columns = static_cast<std::size_t>(grid.Columns());
  const int blockLines = LinesPerBlock(columns * sizeof(T));
  ProgressStep step(progress, grid.Lines());
  for (int line = 0; line < grid.Lines() && !step.Stopped(); line += blockLines) {
    const int lines = std::min(blockLines, grid.Lines() - line);
    const std::size_t values = columns * static_cast<std::size_t>(lines);
    // One fread fills several lines from here, which relies on the rows of a block following each
    // other in memory.
    T* block = grid[line];
    errno = 0;
    const std::size_t got = std::fread(block, sizeof(T), values, file.get());
    ToOrFromLittleEndian(block, got);
    // A short count means the end of the file or a read error, and both end the loop with the rest
    // counted as missing. In a grid of 10 lines of 100 columns, read as one block, a file of 250
    // values leaves 1000 - 250 = 750 missing; with more blocks, the lines after this one are
    // added.
    if (got < values) {
      if (std::ferror(file.get()) && result.Error.empty())
        result.Error = FileErrorText("read", path, errno);
      // a value cut by the end of the file is not a value
      std::memset(block + got, 0, (values - got) * sizeof(T));
      result.MissingValues = static_cast<std::int64_t>(values - got) +
                             static_cast<std::int64_t>(grid.Lines() - line - lines) *
                                 static_cast<std::int64_t>(columns);
      break;
    }
    step.Done(line + lines);
  }
  // Also reached after a short read, which therefore reports 1 and is not taken for a cancelled
  // one.
  result.Cancelled = !step.Finish();
  return result;
}

}  // namespace

RawReadResult ReadRawRows(const std::string& path, ByteGrid& grid, const ProgressFn& progress) {
  return ReadRows(path, grid, progress);
}

RawReadResult ReadRawRows(const std::string& path, Int16Grid& grid, const ProgressFn& progress) {
  return ReadRows(path, grid, progress);
}

RawReadResult ReadRawRows(const std::string& path, Int32Grid& grid, const ProgressFn& progress) {
  return ReadRows(path, grid, progress);
}

// A cancelled read has no missing values counted, so it gives "" here: callers must look at
// Cancelled themselves.
std::string ShortRawText(const std::string& path, const RawReadResult& read,
                         std::int64_t totalValues) {
  if (!read.Opened || read.MissingValues == 0) return {};
  return path + ": " + text::FormatInt(totalValues - read.MissingValues) + " of " +
         text::FormatInt(totalValues) + " values read; the file ends early, and the " +
         text::FormatInt(read.MissingValues) + " missing values are 0";
}

FileResult WriteRawRows(OutputFile file, const ByteGrid& grid,
                        const ProgressFn& progress) {
  const int blockLines = LinesPerBlock(static_cast<std::size_t>(grid.Columns()));
  RawRowsWriter writer(file);
  ProgressStep step(progress, grid.Lines());
  for (int line = 0; line < grid.Lines() && !file.Failed() && !step.Stopped(); line += blockLines) {
    const int end = std::min(line + blockLines, grid.Lines());
    writer.Made(grid, end);
    step.Done(end);
  }
  // When the file has failed the loop ends without a stop, so control goes on to Close, which
  // tells the error.
  if (!step.Finish()) return file.Cancel();
  return file.Close();
}

// `end` is the total of lines made so far, not the number of new ones. Lines held back are not
// copied, so they must stay unchanged in the grid until a later call writes them.
bool RawRowsWriter::Made(const ByteGrid& grid, int end) {
  // Blocks of 2 MB, larger than the file's buffer, go to the file straight from the grid, and
  // the first of them soon, so that the disk starts early.
  constexpr std::size_t blockBytes = std::size_t{2} << 20;
  const auto columns = static_cast<std::size_t>(grid.Columns());
  const auto waiting = columns * static_cast<std::size_t>(end - written_);
  // With 1000 columns nothing is written until 2098 lines wait, the first count to reach 2097152
  // bytes. The last call, with `end` at the grid's line count, writes whatever is left.
  if (end < grid.Lines() && waiting < blockBytes) return !file_.Failed();
  if (grid.RowsAreContiguous()) {
    // With nothing waiting, `written_` may be one past the last row, so the row is not even looked
    // up.
    if (written_ < end) file_.Write(grid[written_], waiting);
  } else {
    for (int line = written_; line < end; ++line) file_.Write(grid[line], columns);
  }
  written_ = end;
  return !file_.Failed();
}

namespace {

// Blocks of lines converted to stored values on the workers, then written each at once.
// Altitudes computed from integers of the same width and unit are those integers again: they
// are copied as they are.
template <typename Stored>
FileResult WriteStoredRows(OutputFile& file, const AltitudeRows& meters, std::int32_t unitDivisor,
                           const ProgressFn& progress) {
  const auto columns = static_cast<std::size_t>(meters.Columns());
  // Both width and unit must match; the same integers in another unit have to be converted.
  const bool asStored = meters.StoredBytes() == static_cast<int>(sizeof(Stored)) &&
                        meters.UnitDivisor() == unitDivisor;
  ProgressStep step(progress, meters.Lines());
  if (asStored && std::endian::native == std::endian::little) {
    // The integers are the file's bytes already: they go straight from the cells through the
    // file's buffer, as copying them on the workers first only makes them fight over page tables.
    for (int line = 0; line < meters.Lines() && !file.Failed() && step.Done(line); ++line)
      file.Write(meters.StoredRow<Stored>(line), columns * sizeof(Stored));
    return step.Finish() ? file.Close() : file.Cancel();
  }
  // No larger than the raster, so a small one does not take a full 8 MB buffer, and at least 1 so
  // that the loop step is never 0.
  const int blockLines = std::min(LinesPerBlock(columns * sizeof(Stored)), std::max(1, meters.Lines()));
  std::unique_ptr<Stored[]> buffer(new (std::nothrow)
                                       Stored[columns * static_cast<std::size_t>(blockLines) + 1]);
  if (!buffer) return {false, "cannot write " + file.Name() + ": out of memory"};
  for (int line = 0; line < meters.Lines() && !file.Failed() && !step.Stopped(); line += blockLines) {
    const int lines = std::min(blockLines, meters.Lines() - line);
    // Each band fills its own rows of the shared buffer, so the workers need no lock. `i` counts
    // within the block, `line + i` within the raster.
    ForEachRowBand(lines, [&](int first, int end) {
      // One scratch row a band, for the altitudes in meters. Stored integers need none; they come
      // this way only on a big-endian machine, where their bytes must be swapped in a copy.
      std::unique_ptr<double[]> altitudes(asStored ? nullptr : new (std::nothrow) double[columns]);
      for (int i = first; i < end; ++i) {
        Stored* row = buffer.get() + columns * static_cast<std::size_t>(i);
        if (asStored)
          std::memcpy(row, meters.StoredRow<Stored>(line + i), columns * sizeof(Stored));
        else if (altitudes)
          MetersToStoredRow(meters.Row(line + i, altitudes.get()), columns, unitDivisor, row);
        ToOrFromLittleEndian(row, columns);
      }
    });
    // The file is touched only here, outside the workers, which keeps the blocks in line order.
    file.Write(buffer.get(), columns * static_cast<std::size_t>(lines) * sizeof(Stored));
    step.Done(line + lines);
  }
  if (!step.Finish()) return file.Cancel();
  return file.Close();
}

}  // namespace

FileResult WriteDemRawRows(OutputFile file, const AltitudeRows& meters,
                           std::int32_t unitDivisor, int bytesPerValue,
                           const ProgressFn& progress) {
  // The width also picks the sign: 2 bytes are stored unsigned, 4 bytes signed. Another width is
  // refused before anything is written.
  if (bytesPerValue == 2) return WriteStoredRows<std::uint16_t>(file, meters, unitDivisor, progress);
  if (bytesPerValue == 4) return WriteStoredRows<std::int32_t>(file, meters, unitDivisor, progress);
  return {false, "cannot write " + file.Name() + ": a DEM value takes 2 or 4 bytes"};
}
