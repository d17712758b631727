#pragma once
// Pictures and checks shared by the window tests.

#include <cstdint>

#include "platform/Bitmap.h"
#include "raster/Image.h"

namespace views_test {

// A tone that differs between neighbouring pixels, so a shifted copy shows.
inline std::uint8_t Tone(int column, int line) {
  return static_cast<std::uint8_t>((column * 7 + line * 13) % 256);
}

// A gray picture of `size` pixels of Tone(column, line).
inline IMAGE GrayPicture(RasterSize size) {
  IMAGE picture(size, ImageKind::Gray);
  for (int line = 0; line < size.Lines; ++line)
    for (int column = 0; column < size.Columns; ++column)
      picture.SetPixel({line, column}, Tone(column, line));
  return picture;
}

// The colour a gray bitmap holds for raster pixel (column, line) of GrayPicture({lines,
// columns}), or `background` outside it.
inline platform::Color ExpectedColor(int column, int line, int columns, int lines,
                                     platform::Color background) {
  if (column < 0 || line < 0 || column >= columns || line >= lines) return background;
  const int tone = Tone(column, line);
  return platform::RgbColor(tone, tone, tone);
}

// Pixels of `drawn` that differ from raster pixel (left + x, top + y) of the picture.
inline int CountMismatches(const platform::Bitmap& drawn, int left, int top, int columns,
                           int lines, platform::Color background) {
  int mismatches = 0;
  for (int y = 0; y < drawn.Height(); ++y)
    for (int x = 0; x < drawn.Width(); ++x)
      if (drawn.GetPixel(x, y) != ExpectedColor(left + x, top + y, columns, lines, background))
        ++mismatches;
  return mismatches;
}

}  // namespace views_test
