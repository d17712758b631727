/*
 * Keeps pixels in one of two heap buffers, bytes or 32-bit colours, chosen by the format at
 * creation; the other pointer stays null. Bitmaps start in the factory, which reports failure as
 * null, and region copies go through it too. Single-pixel access checks its coordinates and row
 * access does not, so code using rows must clip first, as the region copy does.
 */
#include "platform/Bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace platform {

void Bitmap::FreeMemory::operator()(void* memory) const { std::free(memory); }

std::unique_ptr<Bitmap> Bitmap::Create(int width, int height, Format format, bool cleared) {
  if (width < 0 || height < 0) return nullptr;
  const auto cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Owned from here on, so each early return below also frees the half-built bitmap.
  std::unique_ptr<Bitmap> bitmap(new (std::nothrow) Bitmap(width, height, format));
  if (!bitmap) return nullptr;
  // Storage for at least one pixel, so that the row pointers are never null.
  const std::size_t count = cells == 0 ? 1 : cells;
  if (format == Format::Gray8) {
    bitmap->gray_.reset(static_cast<std::uint8_t*>(cleared ? std::calloc(count, 1) : std::malloc(count)));
    if (!bitmap->gray_) return nullptr;
  } else {
    // malloc takes a plain byte count, so the multiplication by sizeof(Color) must be known not to
    // wrap.
    if (count > SIZE_MAX / sizeof(Color)) return nullptr;
    bitmap->color_.reset(static_cast<Color*>(cleared ? std::calloc(count, sizeof(Color))
                                                     : std::malloc(count * sizeof(Color))));
    if (!bitmap->color_) return nullptr;
  }
  return bitmap;
}

// A deep copy of whichever buffer exists. The count follows the same at-least-one rule as Create,
// so a 0 × 5 bitmap still copies its single spare pixel.
Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_), height_(other.height_), format_(other.format_) {
  const std::size_t cells = static_cast<std::size_t>(width_) * height_;
  const std::size_t count = cells == 0 ? 1 : cells;
  if (other.gray_) {
    gray_.reset(static_cast<std::uint8_t*>(std::malloc(count)));
    if (gray_) std::memcpy(gray_.get(), other.gray_.get(), count);
  }
  if (other.color_) {
    color_.reset(static_cast<Color*>(std::malloc(count * sizeof(Color))));
    if (color_) std::memcpy(color_.get(), other.color_.get(), count * sizeof(Color));
  }
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  if (this != &other) {
    // The pixels are duplicated first and then moved in. Both pointers are moved, so after a
    // change of format the buffer of the old one is released and null.
    Bitmap copy(other);
    width_ = copy.width_;
    height_ = copy.height_;
    format_ = copy.format_;
    gray_ = std::move(copy.gray_);
    color_ = std::move(copy.color_);
  }
  return *this;
}

Color Bitmap::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return InvalidColor;
  // Widened before multiplying, so that the index of a large bitmap is not computed in int. With
  // width 10, (3, 2) gives 23.
  const auto index = static_cast<std::size_t>(y) * width_ + x;
  if (format_ == Format::Rgb32) return color_.get()[index];
  const int v = gray_.get()[index];
  // A gray of 0x80 reads as 0x808080; the top byte stays 0, so no gray pixel equals InvalidColor.
  return RgbColor(v, v, v);
}

void Bitmap::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const auto index = static_cast<std::size_t>(y) * width_ + x;
  if (format_ == Format::Rgb32)
    color_.get()[index] = color;
  else
    gray_.get()[index] = static_cast<std::uint8_t>(color & 0xFF);
}

std::unique_ptr<Bitmap> Bitmap::CopyRegion(int left, int top, int right, int bottom,
                                           Color background) const {
  if (right <= left || bottom <= top) return nullptr;
  const int width = right - left;
  const int height = bottom - top;
  // Uncleared, because the loop fills every row with the background before copying over it.
  auto copy = Create(width, height, format_, false);
  if (!copy) return nullptr;
  // The part of the rectangle that lies inside this bitmap.
  const int x0 = std::clamp(left, 0, width_), x1 = std::clamp(right, 0, width_);
  const int y0 = std::clamp(top, 0, height_), y1 = std::clamp(bottom, 0, height_);
  for (int y = 0; y < height; ++y) {
    const int sourceY = top + y;
    // With width 10, columns [-2, 3) clip to [0, 3) and land at offset 2 of the row. Columns [12,
    // 15) clip to the empty [10, 10), where x0 - left would be -2; x1 > x0 keeps such rows from
    // being copied.
    const bool rowInside = sourceY >= y0 && sourceY < y1 && x1 > x0;
    if (format_ == Format::Gray8) {
      std::uint8_t* out = copy->GrayRow(y);
      std::fill(out, out + width, static_cast<std::uint8_t>(background & 0xFF));
      if (rowInside) std::memcpy(out + (x0 - left), GrayRow(sourceY) + x0, x1 - x0);
    } else {
      Color* out = copy->ColorRow(y);
      std::fill(out, out + width, background);
      if (rowInside)
        std::memcpy(out + (x0 - left), ColorRow(sourceY) + x0, (x1 - x0) * sizeof(Color));
    }
  }
  return copy;
}

}  // namespace platform
