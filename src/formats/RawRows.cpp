#include "formats/RawRows.h"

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

namespace {

constexpr std::size_t ReadBufferBytes = 1 << 20;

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
  errno = 0;
  platform::UniqueFile file = platform::OpenForReading(path);
  if (!file) {
    result.Error = FileErrorText("open", path, errno);
    return result;
  }
  result.Opened = true;
  std::setvbuf(file.get(), nullptr, _IOFBF, ReadBufferBytes);
  const auto columns = static_cast<std::size_t>(grid.Columns());
  ProgressStep step(progress, grid.Lines());
  for (int line = 0; line < grid.Lines(); ++line) {
    T* row = grid[line];
    errno = 0;
    const std::size_t got = std::fread(row, sizeof(T), columns, file.get());
    if (got < columns) {
      if (std::ferror(file.get()) && result.Error.empty())
        result.Error = FileErrorText("read", path, errno);
      // a value cut by the end of the file is not a value
      std::memset(row + got, 0, (columns - got) * sizeof(T));
      result.MissingValues += static_cast<std::int64_t>(columns - got) +
                              static_cast<std::int64_t>(grid.Lines() - 1 - line) *
                                  static_cast<std::int64_t>(columns);
      break;
    }
    ToOrFromLittleEndian(row, columns);
    step.Done(line + 1);
  }
  if (progress) progress(1.0);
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

std::string ShortRawText(const std::string& path, const RawReadResult& read,
                         std::int64_t totalValues) {
  if (!read.Opened || read.MissingValues == 0) return {};
  return path + ": " + text::FormatInt(totalValues - read.MissingValues) + " of " +
         text::FormatInt(totalValues) + " values read; the file ends early, and the " +
         text::FormatInt(read.MissingValues) + " missing values are 0";
}

FileResult WriteRawRows(OutputFile file, const ByteGrid& grid,
                        const ProgressFn& progress) {
  ProgressStep step(progress, grid.Lines());
  for (int line = 0; line < grid.Lines() && !file.Failed(); ++line) {
    file.Write(grid[line], static_cast<std::size_t>(grid.Columns()));
    step.Done(line + 1);
  }
  if (progress) progress(1.0);
  return file.Close();
}

FileResult WriteDemRawRows(OutputFile file, const DoubleGrid& meters,
                           std::int32_t unitDivisor, int bytesPerValue,
                           const ProgressFn& progress) {
  if (bytesPerValue != 2 && bytesPerValue != 4)
    return {false, "cannot write " + file.Name() + ": a DEM value takes 2 or 4 bytes"};
  const auto columns = static_cast<std::size_t>(meters.Columns());
  // one row of stored values
  std::unique_ptr<std::uint16_t[]> buffer16(
      bytesPerValue == 2 ? new (std::nothrow) std::uint16_t[columns + 1] : nullptr);
  std::unique_ptr<std::int32_t[]> buffer32(
      bytesPerValue == 4 ? new (std::nothrow) std::int32_t[columns + 1] : nullptr);
  if (!buffer16 && !buffer32) return {false, "cannot write " + file.Name() + ": out of memory"};
  std::uint16_t* row16 = buffer16.get();
  std::int32_t* row32 = buffer32.get();
  ProgressStep step(progress, meters.Lines());
  for (int line = 0; line < meters.Lines() && !file.Failed(); ++line) {
    if (bytesPerValue == 2) {
      MetersToStoredRow(meters[line], columns, unitDivisor, row16);
      ToOrFromLittleEndian(row16, columns);
      file.Write(row16, columns * sizeof(std::uint16_t));
    } else {
      MetersToStoredRow(meters[line], columns, unitDivisor, row32);
      ToOrFromLittleEndian(row32, columns);
      file.Write(row32, columns * sizeof(std::int32_t));
    }
    step.Done(line + 1);
  }
  if (progress) progress(1.0);
  return file.Close();
}
