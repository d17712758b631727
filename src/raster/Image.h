#pragma once
// IMAGE: the picture a window turns into a screen bitmap. Kind 0 is gray (one byte per pixel),
// kind 1 indexed through a 256-entry palette (one byte per pixel), kind 2 colour (three bytes
// per pixel, blue, green, red). Line 0 is the top row.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Bitmap.h"
#include "raster/RowGrid.h"

class IMAGE {
 public:
  // Note the order: columns first. The rows are not cleared; every user sets each pixel or
  // fills the picture before showing it. Ok() is false when memory ran out or a size is
  // negative.
  IMAGE(int columns, int lines, int kind);

  int Lines = 0;
  int Columns = 0;
  std::int8_t Kind = 0;
  ByteGrid Rows;
  std::uint8_t Palette[256][4] = {};

  bool Ok() const { return static_cast<bool>(Rows); }
  int BytesPerPixel() const;

  // Outside the picture nothing is written.
  void SetPixel(int column, int line, std::uint8_t value);
  // Blue, green, red; the column and line must lie inside the picture.
  std::array<std::uint8_t, 3> GetPixel(int column, int line) const;
  void Fill(std::uint8_t c0, std::uint8_t c1, std::uint8_t c2);
};

// Fill with the colour (gray, gray, gray).
void FillGray(IMAGE& picture, std::uint8_t gray);

// A new screen bitmap of the picture, or null for a negative size or when memory runs out.
std::unique_ptr<platform::Bitmap> ImageToBitmap(const IMAGE& picture);

// A gray picture of the whole byte grid (lines × columns), one row copy per line.
IMAGE GrayImageOf(const ByteGrid& grid, int columns, int lines);
