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

// The heap memory that one block of `bytes` takes: a header of 16 bytes and the block
// rounded up to 16 bytes; a block of 128 KiB or more is mapped on its own, in whole pages of
// 4 KiB. This is what the C libraries of Linux and Windows take, or a little more.
constexpr std::uint64_t HeapBlockBytes(std::uint64_t bytes) {
  const std::uint64_t block = (bytes + 15) / 16 * 16 + 16;
  return block < (128 << 10) ? block : (block + 4095) / 4096 * 4096;
}

// a + b, or the largest 64-bit number when the sum does not fit.
constexpr std::uint64_t AddBytes(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                           : a + b;
}

// All the heap memory a row grid of `size` with cells of `cellBytes` bytes takes: its table
// of row pointers and a block for each row, as the heap gives them. For narrow rows that is
// several times the cells themselves: a row of one byte takes 32. The largest 64-bit number
// when the count does not fit in 64 bits.
constexpr std::uint64_t RowGridBytes(RasterSize size, std::uint64_t cellBytes) {
  const std::uint64_t lines = size.Lines < 0 ? 0 : static_cast<std::uint64_t>(size.Lines);
  const std::uint64_t cells = size.Columns < 1 ? 1 : static_cast<std::uint64_t>(size.Columns);
  const std::uint64_t table = HeapBlockBytes(lines * sizeof(void*));
  const std::uint64_t row = HeapBlockBytes(cells * cellBytes);
  if (lines != 0 && row > std::numeric_limits<std::uint64_t>::max() / lines)
    return std::numeric_limits<std::uint64_t>::max();
  return AddBytes(table, lines * row);
}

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
    // With memory overcommitted, a grid larger than the memory available would seem to be
    // allocated and fail later, when its rows are used.
    if (RowGridBytes(size, sizeof(T)) > platform::AvailableMemoryBytes()) return grid;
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
