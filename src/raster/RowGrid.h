#pragma once
// Row grids: a raster in memory as one block of cells, line after line, indexed
// [line][column]. Line 0 is the first line of the file and the top line on screen. The block
// is zero-filled memory, or the cells of a raw file mapped copy-on-write. A grid may also be
// a part of another's block, each of its rows within a longer row of the other.

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/File.h"
#include "platform/Memory.h"
#include "raster/RasterSize.h"

// The heap memory that one block of `bytes` takes: a header of 16 bytes and the block
// rounded up to 16 bytes; a block of 128 KiB or more is mapped on its own, in whole pages of
// 4 KiB. This is what the C libraries of Linux and Windows take, or a little more.
constexpr std::uint64_t HeapBlockBytes(std::uint64_t bytes) {
  const std::uint64_t block = (bytes + 15) / 16 * 16 + 16;
  return block < (128 << 10) ? block : (block + 4095) / 4096 * 4096;
}

// The memory that a block of platform::AllocateZeroed takes: a heap block, or whole pages.
constexpr std::uint64_t ZeroedBlockBytes(std::uint64_t bytes) {
  if (bytes < platform::MappedBlockBytes) return HeapBlockBytes(bytes);
  return (bytes + platform::PageBytes - 1) / platform::PageBytes * platform::PageBytes;
}

// a + b, or the largest 64-bit number when the sum does not fit.
constexpr std::uint64_t AddBytes(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max()
                                                           : a + b;
}

// All the memory a row grid of `size` with cells of `cellBytes` bytes takes: its one block
// of cells (at least one cell), whatever the shape. The largest 64-bit number when the count
// does not fit in 64 bits.
constexpr std::uint64_t RowGridBytes(RasterSize size, std::uint64_t cellBytes) {
  const std::uint64_t lines = size.Lines < 0 ? 0 : static_cast<std::uint64_t>(size.Lines);
  const std::uint64_t columns = size.Columns < 0 ? 0 : static_cast<std::uint64_t>(size.Columns);
  constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
  if (lines != 0 && columns > most / lines) return most;
  const std::uint64_t cells = lines * columns == 0 ? 1 : lines * columns;
  if (cellBytes != 0 && cells > (most - platform::PageBytes) / cellBytes) return most;
  return ZeroedBlockBytes(cells * cellBytes);
}

template <typename T>
class RowGrid {
  static_assert(std::is_arithmetic_v<T>, "rows of numbers, zero-filled as they are allocated");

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
    const std::size_t cells = static_cast<std::size_t>(lines) * static_cast<std::size_t>(columns);
    // Even a grid without cells has a block, so that every row is a pointer to memory.
    const std::size_t bytes = (cells == 0 ? 1 : cells) * sizeof(T);
    T* block = static_cast<T*>(platform::AllocateZeroed(bytes));
    if (!block) return grid;
    grid.cells_ = std::shared_ptr<T>(block, [bytes](T* cellsToFree) { platform::FreeZeroed(cellsToFree, bytes); });
    grid.size_ = size;
    grid.rowStride_ = static_cast<std::size_t>(columns);
    grid.valid_ = true;
    return grid;
  }

  // The grid of `size` whose cells are the first bytes of the file at `path`, as the file holds
  // them (values little-endian, as this machine holds them), read only as they are used; no
  // grid, with `error` set, when the file is shorter or cannot be mapped.
  static RowGrid MapFile(const std::string& path, RasterSize size, int& error) {
    RowGrid grid;
    if (std::endian::native != std::endian::little || size.Lines <= 0 || size.Columns <= 0) {
      error = EINVAL;
      return grid;
    }
    const std::uint64_t cells = static_cast<std::uint64_t>(size.Lines) * static_cast<std::uint64_t>(size.Columns);
    if (cells > std::numeric_limits<std::size_t>::max() / sizeof(T)) {
      error = EINVAL;
      return grid;
    }
    auto mapping = std::make_shared<platform::FileMapping>();
    if (!mapping->Map(path, cells * sizeof(T), error)) return grid;
    // The cells keep the mapping for as long as a grid has them.
    grid.cells_ = std::shared_ptr<T>(mapping, reinterpret_cast<T*>(mapping->Data()));
    grid.mapping_ = std::move(mapping);
    grid.size_ = size;
    grid.rowStride_ = static_cast<std::size_t>(size.Columns);
    grid.valid_ = true;
    return grid;
  }

  RowGrid(RowGrid&& other) noexcept { *this = std::move(other); }
  RowGrid& operator=(RowGrid&& other) noexcept {
    cells_ = std::move(other.cells_);
    mapping_ = std::move(other.mapping_);
    size_ = std::exchange(other.size_, RasterSize{});
    rowStride_ = std::exchange(other.rowStride_, 0);
    valid_ = std::exchange(other.valid_, false);
    return *this;
  }
  RowGrid(const RowGrid&) = delete;
  RowGrid& operator=(const RowGrid&) = delete;

  // Another grid of the very same cells, which keeps them for as long as it lives: a zone that
  // is the whole raster. The cells of both are one: neither is written to once shared.
  RowGrid Share() const { return SharePart(0, 0, size_); }

  // Another grid of `size` cells of this one from (firstLine, firstColumn), which keeps all of
  // this grid's cells for as long as it lives; neither is written to once shared. The part
  // must fit.
  RowGrid SharePart(int firstLine, int firstColumn, RasterSize size) const {
    RowGrid grid;
    T* first = cells_ ? cells_.get() + static_cast<std::size_t>(firstLine) * rowStride_ + firstColumn
                      : nullptr;
    grid.cells_ = std::shared_ptr<T>(cells_, first);
    grid.mapping_ = mapping_;
    grid.size_ = size;
    grid.rowStride_ = rowStride_;
    grid.valid_ = valid_;
    return grid;
  }

  explicit operator bool() const { return valid_; }
  // Whether cells were read after the mapped file had been shortened below them (they read 0).
  bool LostCells() const { return mapping_ && mapping_->WasCut(); }
  bool HasSize(RasterSize size) const { return valid_ && size_ == size; }
  RasterSize Size() const { return size_; }
  int Columns() const { return size_.Columns; }
  int Lines() const { return size_.Lines; }
  // Whether each row is followed at once by the next, so that rows can be copied as one block;
  // false for a part narrower than the grid it was shared from.
  bool RowsAreContiguous() const {
    return rowStride_ == static_cast<std::size_t>(size_.Columns) || size_.Lines <= 1;
  }

  // The row of `line`.
  T* operator[](std::size_t line) { return cells_.get() + line * rowStride_; }
  const T* operator[](std::size_t line) const { return cells_.get() + line * rowStride_; }

 private:
  std::shared_ptr<T> cells_;                        // shared by the grids that Share them
  std::shared_ptr<platform::FileMapping> mapping_;  // the mapped file, when the cells are its
  RasterSize size_;
  std::size_t rowStride_ = 0;  // cells from the start of a row to the start of the next
  bool valid_ = false;
};

using ByteGrid = RowGrid<std::uint8_t>;
using Int16Grid = RowGrid<std::uint16_t>;
using Int32Grid = RowGrid<std::int32_t>;
using FloatGrid = RowGrid<float>;
using DoubleGrid = RowGrid<double>;

// The allocators of the gray-tone, stored-integer and altitude grids.
inline ByteGrid NewByteGrid(RasterSize size) { return ByteGrid::Allocate(size); }
inline Int16Grid NewInt16Grid(RasterSize size) { return Int16Grid::Allocate(size); }
inline Int32Grid NewInt32Grid(RasterSize size) { return Int32Grid::Allocate(size); }
inline DoubleGrid NewDoubleGrid(RasterSize size) { return DoubleGrid::Allocate(size); }
