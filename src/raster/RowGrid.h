#pragma once
// Row grids: a raster in memory as one separately allocated, zero-filled row per line,
// indexed [line][column]. Line 0 is the first line of the file and the top line on screen.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "platform/Memory.h"
#include "raster/RasterSize.h"

template <typename T>
class RowGrid {
  static_assert(std::is_arithmetic_v<T>, "rows of numbers, zero-filled by calloc");

 public:
  // An empty RowGrid is "no grid".
  RowGrid() = default;

  // A zero-filled grid of `size.Lines` rows of `size.Columns` elements, or no grid when a
  // size is negative, the size in bytes overflows, or memory runs out. Never throws.
  static RowGrid Allocate(RasterSize size) {
    RowGrid grid;
    const std::int64_t lines = size.Lines;
    const std::int64_t columns = size.Columns;
    if (columns < 0 || lines < 0) return grid;
    const auto maxCells = std::numeric_limits<std::size_t>::max() / sizeof(T);
    if (lines != 0 && static_cast<std::size_t>(columns) > maxCells / static_cast<std::size_t>(lines))
      return grid;
    // A grid larger than the machine's memory is refused at once: with memory overcommitted,
    // its allocation would seem to succeed and fail later.
    if (lines != 0 &&
        LineBytes(columns) > platform::PhysicalMemoryBytes() / static_cast<std::uint64_t>(lines))
      return grid;
    auto rows = std::unique_ptr<Row[]>(new (std::nothrow) Row[static_cast<std::size_t>(lines)]);
    if (!rows) return grid;
    // calloc gives fresh memory zero-filled without writing it.
    const std::size_t count = columns == 0 ? 1 : static_cast<std::size_t>(columns);
    for (std::int64_t line = 0; line < lines; ++line) {
      rows[line].reset(static_cast<T*>(std::calloc(count, sizeof(T))));
      if (!rows[line]) return grid;
    }
    grid.rows_ = std::move(rows);
    grid.size_ = size;
    grid.valid_ = true;
    return grid;
  }

  // The heap memory one line of `columns` cells takes: its row's block and its pointer in the
  // table of rows. A heap block carries a header and is rounded up to 16 bytes, 32 at least,
  // which for narrow rows is several times the cells themselves.
  static std::uint64_t LineBytes(std::int64_t columns) {
    const std::uint64_t cells = columns < 1 ? 1 : static_cast<std::uint64_t>(columns);
    const std::uint64_t block = std::max<std::uint64_t>(32, (cells * sizeof(T) + 8 + 15) / 16 * 16);
    return block + sizeof(void*);
  }

  explicit operator bool() const { return valid_; }
  bool HasSize(RasterSize size) const { return valid_ && size_ == size; }
  RasterSize Size() const { return size_; }
  int Columns() const { return size_.Columns; }
  int Lines() const { return size_.Lines; }

  T* operator[](std::size_t line) { return rows_[line].get(); }
  const T* operator[](std::size_t line) const { return rows_[line].get(); }

 private:
  struct FreeRow {
    void operator()(T* row) const { std::free(row); }
  };
  using Row = std::unique_ptr<T[], FreeRow>;

  std::unique_ptr<Row[]> rows_;
  RasterSize size_;
  bool valid_ = false;
};

using ByteGrid = RowGrid<std::uint8_t>;
using Int16Grid = RowGrid<std::uint16_t>;
using Int32Grid = RowGrid<std::int32_t>;
using DoubleGrid = RowGrid<double>;

// The allocators of the gray-tone and altitude grids.
inline ByteGrid NewByteGrid(RasterSize size) { return ByteGrid::Allocate(size); }
inline DoubleGrid NewDoubleGrid(RasterSize size) { return DoubleGrid::Allocate(size); }
