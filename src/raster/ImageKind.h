#pragma once
// The kinds of pixel of a picture, as IMAGE holds them and as the BMP writer takes its rows.

#include <cstdint>

enum class ImageKind : std::int8_t {
  Gray = 0,     // one byte per pixel, the gray tone
  Indexed = 1,  // one byte per pixel, an index into a 256-entry palette
  Colour = 2,   // three bytes per pixel: blue, green, red
};

// The bytes of one pixel of the kind; 0 for a value that is none of the three.
constexpr int BytesPerPixelOf(ImageKind kind) {
  switch (kind) {
    case ImageKind::Gray:
    case ImageKind::Indexed:
      return 1;
    case ImageKind::Colour:
      return 3;
  }
  return 0;
}
