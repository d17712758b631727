#pragma once
// Our own screen bitmap. Pixels are held either as one gray byte each or as 32-bit colour
// values; a colour value is laid out red in the low byte, then green, then blue.

#include <cstdint>
#include <memory>

namespace platform {

using Color = std::int32_t;

// What a pixel read outside the bitmap gives: every bit set.
constexpr Color InvalidColor = -1;

constexpr Color RgbColor(int red, int green, int blue) {
  return static_cast<Color>(red | (green << 8) | (blue << 16));
}

class Bitmap {
 public:
  enum class Format { Gray8, Rgb32 };

  // A bitmap of width × height pixels, all 0 (black), or null when the size is negative or
  // memory runs out. Without `cleared` the pixels are left as they come, for a caller that
  // writes every one of them.
  static std::unique_ptr<Bitmap> Create(int width, int height, Format format, bool cleared = true);

  Bitmap(const Bitmap& other);
  Bitmap& operator=(const Bitmap& other);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Format PixelFormat() const { return format_; }

  // The colour at (x, y), or InvalidColor outside the bitmap.
  Color GetPixel(int x, int y) const;
  // Outside the bitmap nothing is written. A Gray8 bitmap keeps the red byte of a colour.
  void SetPixel(int x, int y, Color color);

  // Whole rows, for fast copies: GrayRow for Gray8 bitmaps, ColorRow for Rgb32 ones.
  std::uint8_t* GrayRow(int y) { return gray_.get() + static_cast<std::size_t>(y) * width_; }
  const std::uint8_t* GrayRow(int y) const {
    return gray_.get() + static_cast<std::size_t>(y) * width_;
  }
  Color* ColorRow(int y) { return color_.get() + static_cast<std::size_t>(y) * width_; }
  const Color* ColorRow(int y) const {
    return color_.get() + static_cast<std::size_t>(y) * width_;
  }

  // A new bitmap of (right − left) × (bottom − top) pixels holding the source rectangle
  // [left, right) × [top, bottom) of this one; pixels of the rectangle that lie outside this
  // bitmap get `background`. Nothing outside this bitmap is read. Null for an empty or
  // negative rectangle.
  std::unique_ptr<Bitmap> CopyRegion(int left, int top, int right, int bottom,
                                     Color background) const;

 private:
  Bitmap(int width, int height, Format format) : width_(width), height_(height), format_(format) {}
  int width_ = 0;
  int height_ = 0;
  Format format_ = Format::Gray8;
  struct FreeMemory {
    void operator()(void* memory) const;
  };
  // From the C library's allocator, so that a large cleared bitmap comes zero-filled from the
  // system without being written.
  std::unique_ptr<std::uint8_t, FreeMemory> gray_;
  std::unique_ptr<Color, FreeMemory> color_;
};

}  // namespace platform
