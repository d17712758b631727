#pragma once
// The size of a raster and the position of one of its cells, both lines first; the height of
// its cells on the map.

#include <cstdint>

// Lines and columns of a raster. Each is at most 2^31 − 1, so their product, the number of
// cells, always fits in 64 bits. A size read from a file or typed is checked before it is
// used (CheckRasterSize, formats/RasterFormats.h): it may be 0 or negative until then.
struct RasterSize {
  std::int32_t Lines = 0;
  std::int32_t Columns = 0;

  std::int64_t Cells() const { return static_cast<std::int64_t>(Lines) * Columns; }
  // At least one line and one column.
  bool HasCells() const { return Lines >= 1 && Columns >= 1; }
  bool operator==(const RasterSize&) const = default;
};

// A cell of a raster: its line and its column, 0-based.
struct CellPosition {
  std::int32_t Line = 0;
  std::int32_t Column = 0;

  bool operator==(const CellPosition&) const = default;
};

// The height on the map of cells `pixelSize` wide, where a file may give them a height of its
// own (`pixelSizeY`) or none (0: the cells are square).
inline double CellHeightOf(double pixelSize, double pixelSizeY) {
  return pixelSizeY > 0 ? pixelSizeY : pixelSize;
}
