#include <gtest/gtest.h>

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>

#include "QtTestSupport.h"
#include "qt/Cursors.h"

TEST(Cursors, ShapeBitsShowBlackMaskBitsWhiteTheRestNothing) {
  platform::CursorImage image;
  image.HotX = 13;
  image.HotY = 12;
  image.Shape[0] = 1u << 31;  // (0, 0) black
  image.Mask[0] = 1u << 30;   // (1, 0) white
  image.Shape[5] = 1u;        // (31, 5) black
  const QCursor cursor = gui::MakeCursor(image);
  EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursor.hotSpot(), QPoint(13, 12));
  const QImage bitmap = cursor.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage mask = cursor.mask().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(bitmap.size(), QSize(32, 32));
  // Qt's color1 is black: bitmap and mask set is black, mask only is white, no mask is clear.
  auto set = [](const QImage& i, int x, int y) { return i.pixelColor(x, y) == Qt::black; };
  EXPECT_TRUE(set(bitmap, 0, 0) && set(mask, 0, 0));
  EXPECT_TRUE(!set(bitmap, 1, 0) && set(mask, 1, 0));
  EXPECT_TRUE(set(bitmap, 31, 5) && set(mask, 31, 5));
  EXPECT_FALSE(set(mask, 2, 0));
  EXPECT_FALSE(set(mask, 0, 1));
}

TEST(Cursors, TheApplicationCursorIsOneForcedCursorOrNone) {
  qttest::Frame frame;
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  frame.Ui.SetCursor(platform::CursorHourGlass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  frame.Ui.SetCursor(MagnifierCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
  frame.Ui.SetCursor(platform::CursorHourGlass);
  frame.Ui.SetCursor(platform::CursorArrow);
  // One level only: a single arrow lifts whatever was forced.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  frame.Ui.SetCursor(1234);  // not registered: the windows' own cursors
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
