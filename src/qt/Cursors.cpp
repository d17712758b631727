#include "qt/Cursors.h"

#include <QBitmap>
#include <QImage>

namespace gui {

namespace {

constexpr int CursorSize = 32;

// A one-bit image whose set pixels are the set bits of the rows (bit 31 leftmost).
QBitmap RowsToBitmap(const std::array<std::uint32_t, 32>& rows) {
  QImage image(CursorSize, CursorSize, QImage::Format_Mono);
  image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  image.fill(0);
  for (int y = 0; y < CursorSize; ++y)
    for (int x = 0; x < CursorSize; ++x)
      if (rows[y] & (1u << (31 - x))) image.setPixel(x, y, 1);
  return QBitmap::fromImage(image);
}

}  // namespace

QCursor MakeCursor(const platform::CursorImage& image) {
  // A Qt cursor draws color1 where bitmap and mask are set, color0 where only the mask is,
  // and nothing where the mask is clear.
  std::array<std::uint32_t, 32> visible{};
  for (int y = 0; y < CursorSize; ++y) visible[y] = image.Shape[y] | image.Mask[y];
  return QCursor(RowsToBitmap(image.Shape), RowsToBitmap(visible), image.HotX, image.HotY);
}

}  // namespace gui
