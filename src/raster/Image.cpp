/*
 * Holds pixel rows in memory and turns them into bitmaps for the screen. An IMAGE gets there
 * through ImageToBitmap, which copies gray rows and converts the others to colours; a ByteGrid
 * goes straight into a bitmap through GrayBitmapOf, and CopyGrayLines can add further lines later.
 * Work on the lines is split by ForEachRowBand, whose bands may run on several threads, so each
 * band writes only its own lines. A failed allocation shows as empty Rows or a null pointer, which
 * the caller has to check.
 */
#include "raster/Image.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "raster/Parallel.h"

IMAGE::IMAGE(RasterSize size, ImageKind kind) : Size(size), Kind(kind) {
  if (Kind == ImageKind::Indexed)
    for (int i = 0; i < 256; ++i) {
      // Until a caller sets other entries, index i shows as gray i: entry 200 is (200, 200, 200,
      // 0).
      Palette[i][0] = Palette[i][1] = Palette[i][2] = static_cast<std::uint8_t>(i);
      Palette[i][3] = 0;
    }
  // Computed in 64 bits because the grid counts its columns in 32: 800,000,000 colour columns need
  // 2,400,000,000 bytes, more than 2,147,483,647, so Rows stays empty and Ok() is false.
  const std::int64_t rowBytes = static_cast<std::int64_t>(size.Columns) * BytesPerPixel();
  if (size.Columns < 0 || size.Lines < 0 || rowBytes > std::numeric_limits<std::int32_t>::max())
    return;
  Rows = NewByteGrid({size.Lines, static_cast<std::int32_t>(rowBytes)});
}

int IMAGE::BytesPerPixel() const { return BytesPerPixelOf(Kind); }

// In an indexed picture the value is stored as a palette index, not as a gray tone; in a colour
// picture it goes into all three bytes.
void IMAGE::SetPixel(CellPosition cell, std::uint8_t value) {
  const auto [line, column] = cell;
  if (column < 0 || column >= Size.Columns || line < 0 || line >= Size.Lines || !Rows) return;
  if (Kind == ImageKind::Colour) {
    std::uint8_t* pixel = Rows[line] + 3 * static_cast<std::size_t>(column);
    pixel[0] = pixel[1] = pixel[2] = value;
    return;
  }
  if (BytesPerPixel() == 1) Rows[line][column] = value;
}

// Unlike SetPixel, this does not check the cell. A picture without rows, or of a kind other than
// the three, gives black.
std::array<std::uint8_t, 3> IMAGE::GetPixel(CellPosition cell) const {
  const auto [line, column] = cell;
  std::array<std::uint8_t, 3> bgr{};
  if (!Rows) return bgr;
  if (Kind == ImageKind::Gray) {
    const std::uint8_t v = Rows[line][column];
    bgr = {v, v, v};
  } else if (Kind == ImageKind::Indexed) {
    const std::uint8_t* entry = Palette[Rows[line][column]];
    bgr = {entry[0], entry[1], entry[2]};
  } else if (Kind == ImageKind::Colour) {
    const std::uint8_t* pixel = Rows[line] + 3 * static_cast<std::size_t>(column);
    bgr = {pixel[0], pixel[1], pixel[2]};
  }
  return bgr;
}

// The order is blue, green, red for a colour picture. With one byte per pixel only c2 counts:
// Fill(10, 20, 30) stores 30 in each pixel, which for an indexed picture is an index.
void IMAGE::Fill(std::uint8_t c0, std::uint8_t c1, std::uint8_t c2) {
  if (!Rows) return;
  const std::size_t rowBytes = static_cast<std::size_t>(Size.Columns) * BytesPerPixel();
  ForEachRowBand(Size.Lines, [&](int first, int end) {
    for (int line = first; line < end; ++line) {
      std::uint8_t* row = Rows[line];
      if (Kind == ImageKind::Colour) {
        for (std::size_t i = 0; i < rowBytes; i += 3) {
          row[i] = c0;
          row[i + 1] = c1;
          row[i + 2] = c2;
        }
      } else {
        std::fill(row, row + rowBytes, c2);
      }
    }
  });
}

// Three equal values make the tone independent of the byte order and of the kind. In an indexed
// picture it is the tone only as long as that palette entry still holds it.
void FillGray(IMAGE& picture, std::uint8_t gray) { picture.Fill(gray, gray, gray); }

// Writes the colours of the rows [first, end) of an indexed or colour picture into the bitmap.
static void ColourRows(const IMAGE& picture, platform::Bitmap& bitmap, int first, int end) {
  const int width = picture.Size.Columns;
  for (int y = first; y < end; ++y) {
    const std::uint8_t* in = picture.Rows[y];
    platform::Color* out = bitmap.ColorRow(y);
    if (picture.Kind == ImageKind::Indexed) {
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* entry = picture.Palette[in[x]];
        // Palette entries are stored blue, green, red, while RgbColor takes red first, so the
        // order is turned round, as for the colour pixels below.
        out[x] = platform::RgbColor(entry[2], entry[1], entry[0]);
      }
      continue;
    }
    VECTOR_LOOP
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* pixel = in + 3 * static_cast<std::size_t>(x);
      out[x] = platform::RgbColor(pixel[2], pixel[1], pixel[0]);
    }
  }
}

std::unique_ptr<platform::Bitmap> ImageToBitmap(const IMAGE& picture) {
  using platform::Bitmap;
  if (picture.Size.Columns < 0 || picture.Size.Lines < 0 || !picture.Ok()) return nullptr;
  const int width = picture.Size.Columns;
  const int height = picture.Size.Lines;
  if (picture.Kind == ImageKind::Gray) {
    auto bitmap = Bitmap::Create(width, height, Bitmap::Format::Gray8, false);
    if (!bitmap) return nullptr;
    if (width == 0) return bitmap;  // no pixel storage to copy into
    ForEachRowBand(height, [&](int first, int end) {
      for (int y = first; y < end; ++y) std::memcpy(bitmap->GrayRow(y), picture.Rows[y], width);
    });
    return bitmap;
  }
  auto bitmap = Bitmap::Create(width, height, Bitmap::Format::Rgb32);
  if (!bitmap) return nullptr;
  // Rows of no bytes must not reach ColourRows, which would read three bytes per pixel from them.
  if (picture.BytesPerPixel() == 0) return bitmap;
  ForEachRowBand(height, [&](int first, int end) { ColourRows(picture, *bitmap, first, end); });
  return bitmap;
}

namespace {

// Copies the rows [first, end) of `grid` to `to(line)`, rows whose bytes follow one another:
// as one block when the grid's rows follow one another too.
template <typename RowOf>
void CopyGrayRows(const ByteGrid& grid, int first, int end, RowOf to) {
  const auto rowBytes = static_cast<std::size_t>(grid.Columns());
  if (grid.RowsAreContiguous()) {
    // This relies on the target rows being contiguous as well: lines [10, 20) of 1,000 columns are
    // one copy of 10,000 bytes starting at to(10).
    std::memcpy(to(first), grid[static_cast<std::size_t>(first)], rowBytes * static_cast<std::size_t>(end - first));
    return;
  }
  for (int line = first; line < end; ++line) std::memcpy(to(line), grid[static_cast<std::size_t>(line)], rowBytes);
}

}  // namespace

IMAGE GrayImageOf(const ByteGrid& grid, RasterSize size) {
  IMAGE picture(size, ImageKind::Gray);
  // Ok() on the result tells only that the rows exist, not that the grid was copied into them.
  if (!picture.Ok() || !grid.HasSize(size)) return picture;
  ForEachRowBand(size.Lines, [&](int first, int end) {
    CopyGrayRows(grid, first, end, [&](int line) { return picture.Rows[line]; });
  });
  return picture;
}

std::unique_ptr<platform::Bitmap> GrayBitmapOf(const ByteGrid& grid, RasterSize size, int linesReady,
                                               const ByteGrid* noData) {
  using platform::Bitmap;
  if (!grid.HasSize(size)) return nullptr;
  const bool allReady = linesReady >= size.Lines;
  // A mask of another size is ignored, and the bitmap is then a gray one.
  const bool colours = noData && noData->HasSize(size);
  // Clearing is asked for only when some lines are not ready; otherwise the copy below overwrites
  // every pixel.
  auto bitmap = Bitmap::Create(size.Columns, size.Lines,
                               colours ? Bitmap::Format::Rgb32 : Bitmap::Format::Gray8, !allReady);
  // The count is clamped, so 500 ready lines of a 300-line raster copy 300, and zero or fewer copy
  // none.
  if (bitmap && size.Columns > 0)
    CopyGrayLines(grid, 0, std::min(linesReady, size.Lines), *bitmap, colours ? noData : nullptr);
  return bitmap;
}

// The bitmap's format picks the path, not the mask: a bitmap of colours without a usable mask gets
// plain gray tones. The range is not checked against the grid or the bitmap and must lie inside
// both.
void CopyGrayLines(const ByteGrid& grid, int first, int end, platform::Bitmap& bitmap,
                   const ByteGrid* noData) {
  if (grid.Columns() == 0 || first >= end) return;
  if (bitmap.PixelFormat() == platform::Bitmap::Format::Rgb32) {
    const int width = grid.Columns();
    const bool masked = noData && noData->HasSize(grid.Size());
    ForEachRowBand(end - first, [&](int bandFirst, int bandEnd) {
      for (int line = first + bandFirst; line < first + bandEnd; ++line) {
        const std::uint8_t* in = grid[static_cast<std::size_t>(line)];
        const std::uint8_t* mask = masked ? (*noData)[static_cast<std::size_t>(line)] : nullptr;
        platform::Color* out = bitmap.ColorRow(line);
        for (int x = 0; x < width; ++x)
          out[x] = mask && mask[x] ? NoDataColor : platform::RgbColor(in[x], in[x], in[x]);
      }
    });
    return;
  }
  // The bitmap's gray rows follow one another in one block.
  ForEachRowBand(end - first, [&](int bandFirst, int bandEnd) {
    CopyGrayRows(grid, first + bandFirst, first + bandEnd, [&](int line) { return bitmap.GrayRow(line); });
  });
}

// The source must have gray rows, since it is read through GrayRow. Each pixel is written below,
// so the new bitmap need not be cleared.
std::unique_ptr<platform::Bitmap> ColourBitmapOfGray(const platform::Bitmap& gray) {
  using platform::Bitmap;
  auto colours = Bitmap::Create(gray.Width(), gray.Height(), Bitmap::Format::Rgb32, false);
  if (!colours) return nullptr;
  const int width = gray.Width();
  ForEachRowBand(gray.Height(), [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const std::uint8_t* in = gray.GrayRow(y);
      platform::Color* out = colours->ColorRow(y);
      for (int x = 0; x < width; ++x) out[x] = platform::RgbColor(in[x], in[x], in[x]);
    }
  });
  return colours;
}

// An empty raster counts as one byte, and taking the maximum before the cast keeps a negative
// count from becoming a huge unsigned one.
std::uint64_t GrayPictureBytes(RasterSize size) {
  // the bitmap holds its gray pixels in one block
  return HeapBlockBytes(static_cast<std::uint64_t>(std::max<std::int64_t>(size.Cells(), 1)));
}
