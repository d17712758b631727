#include "raster/Image.h"

#include <algorithm>
#include <cstring>

IMAGE::IMAGE(int columns, int lines, int kind)
    : Lines(lines), Columns(columns), Kind(static_cast<std::int8_t>(kind)) {
  if (Kind == 1)
    for (int i = 0; i < 256; ++i) {
      Palette[i][0] = Palette[i][1] = Palette[i][2] = static_cast<std::uint8_t>(i);
      Palette[i][3] = 0;
    }
  if (columns < 0 || lines < 0) return;
  Rows = NewByteGrid(static_cast<std::int64_t>(columns) * BytesPerPixel(), lines);
}

int IMAGE::BytesPerPixel() const {
  switch (Kind) {
    case 0:
    case 1:
      return 1;
    case 2:
      return 3;
    default:
      return 0;
  }
}

void IMAGE::SetPixel(int column, int line, std::uint8_t value) {
  if (column < 0 || column >= Columns || line < 0 || line >= Lines || !Rows) return;
  if (Kind == 2) {
    std::uint8_t* pixel = Rows[line] + 3 * static_cast<std::size_t>(column);
    pixel[0] = pixel[1] = pixel[2] = value;
    return;
  }
  if (BytesPerPixel() == 1) Rows[line][column] = value;
}

std::array<std::uint8_t, 3> IMAGE::GetPixel(int column, int line) const {
  std::array<std::uint8_t, 3> bgr{};
  if (!Rows) return bgr;
  if (Kind == 0) {
    const std::uint8_t v = Rows[line][column];
    bgr = {v, v, v};
  } else if (Kind == 1) {
    const std::uint8_t* entry = Palette[Rows[line][column]];
    bgr = {entry[0], entry[1], entry[2]};
  } else if (Kind == 2) {
    const std::uint8_t* pixel = Rows[line] + 3 * static_cast<std::size_t>(column);
    bgr = {pixel[0], pixel[1], pixel[2]};
  }
  return bgr;
}

void IMAGE::Fill(std::uint8_t c0, std::uint8_t c1, std::uint8_t c2) {
  if (!Rows) return;
  const std::size_t rowBytes = static_cast<std::size_t>(Columns) * BytesPerPixel();
  for (int line = 0; line < Lines; ++line) {
    std::uint8_t* row = Rows[line];
    if (Kind == 2) {
      for (std::size_t i = 0; i < rowBytes; i += 3) {
        row[i] = c0;
        row[i + 1] = c1;
        row[i + 2] = c2;
      }
    } else {
      std::fill(row, row + rowBytes, c2);
    }
  }
}

void FillGray(IMAGE& picture, std::uint8_t gray) { picture.Fill(gray, gray, gray); }

std::unique_ptr<platform::Bitmap> ImageToBitmap(const IMAGE& picture) {
  using platform::Bitmap;
  if (picture.Columns < 0 || picture.Lines < 0 || !picture.Ok()) return nullptr;
  const int width = picture.Columns;
  const int height = picture.Lines;
  if (picture.Kind == 0) {
    auto bitmap = Bitmap::Create(width, height, Bitmap::Format::Gray8, false);
    if (!bitmap) return nullptr;
    if (width == 0) return bitmap;  // no pixel storage to copy into
    for (int y = 0; y < height; ++y) std::memcpy(bitmap->GrayRow(y), picture.Rows[y], width);
    return bitmap;
  }
  auto bitmap = Bitmap::Create(width, height, Bitmap::Format::Rgb32);
  if (!bitmap) return nullptr;
  if (picture.BytesPerPixel() == 0) return bitmap;
  for (int y = 0; y < height; ++y) {
    platform::Color* out = bitmap->ColorRow(y);
    for (int x = 0; x < width; ++x) {
      const auto bgr = picture.GetPixel(x, y);
      out[x] = platform::RgbColor(bgr[2], bgr[1], bgr[0]);
    }
  }
  return bitmap;
}

IMAGE GrayImageOf(const ByteGrid& grid, int columns, int lines) {
  IMAGE picture(columns, lines, 0);
  if (!picture.Ok() || !grid.HasSize(columns, lines)) return picture;
  for (int line = 0; line < lines; ++line) std::memcpy(picture.Rows[line], grid[line], columns);
  return picture;
}
