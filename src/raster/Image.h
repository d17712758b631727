#pragma once
// IMAGE: the picture a window turns into a screen bitmap, gray, indexed through a 256-entry
// palette, or colour (ImageKind.h). Line 0 is the top row.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Bitmap.h"
#include "raster/ImageKind.h"
#include "raster/RasterSize.h"
#include "raster/RowGrid.h"

class IMAGE {
 public:
  // The rows are not cleared; every user sets each pixel or fills the picture before showing
  // it. A kind other than the three has rows of no bytes. Ok() is false when memory ran out
  // or a size is negative.
  IMAGE(RasterSize size, ImageKind kind);

  RasterSize Size;
  ImageKind Kind = ImageKind::Gray;
  ByteGrid Rows;
  std::uint8_t Palette[256][4] = {};

  bool Ok() const { return static_cast<bool>(Rows); }
  int BytesPerPixel() const;

  // Outside the picture nothing is written.
  void SetPixel(CellPosition cell, std::uint8_t value);
  // Blue, green, red; the cell must lie inside the picture.
  std::array<std::uint8_t, 3> GetPixel(CellPosition cell) const;
  void Fill(std::uint8_t c0, std::uint8_t c1, std::uint8_t c2);
};

// Fill with the colour (gray, gray, gray).
void FillGray(IMAGE& picture, std::uint8_t gray);

// A new screen bitmap of the picture, or null for a negative size or when memory runs out.
std::unique_ptr<platform::Bitmap> ImageToBitmap(const IMAGE& picture);

// The colour a relief's no-data cells are shown in: no gray tone, and not black.
constexpr platform::Color NoDataColor = platform::RgbColor(150, 190, 230);

// A new gray screen bitmap of `size`, all black but the lines [0, linesReady) of the grid,
// which must have that size; null when memory runs out. With `noData`, a grid of that size
// whose cells are 1 where the gray tone is no-data, the bitmap is one of colours, those cells
// in NoDataColor.
std::unique_ptr<platform::Bitmap> GrayBitmapOf(const ByteGrid& grid, RasterSize size, int linesReady,
                                               const ByteGrid* noData = nullptr);
// The lines [first, end) of the grid into the bitmap of its size (and of `noData`, for a
// bitmap of colours).
void CopyGrayLines(const ByteGrid& grid, int first, int end, platform::Bitmap& bitmap,
                   const ByteGrid* noData = nullptr);
// A bitmap of colours with the gray pixels of a gray one; null when memory runs out.
std::unique_ptr<platform::Bitmap> ColourBitmapOfGray(const platform::Bitmap& gray);

// A gray picture of `size`, holding a copy of the grid when the grid has that size (one row
// copy per line); otherwise its rows are left as they come.
IMAGE GrayImageOf(const ByteGrid& grid, RasterSize size);

// The memory that showing a gray raster of `size` takes: the window's bitmap.
std::uint64_t GrayPictureBytes(RasterSize size);
