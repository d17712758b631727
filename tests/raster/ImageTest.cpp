#include "raster/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using platform::RgbColor;
using Bgr = std::array<std::uint8_t, 3>;

// Every pixel of the bitmap is `color`.
::testing::AssertionResult AllPixels(const platform::Bitmap& bitmap, platform::Color color) {
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.GetPixel(x, y) != color)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << bitmap.GetPixel(x, y);
  return ::testing::AssertionSuccess();
}

TEST(Image, KindsDecideRowBytesAndPalette) {
  struct Case {
    int Kind, BytesPerPixel;
  };
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 3}, Case{3, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.Kind);
    const IMAGE picture(5, 2, c.Kind);
    ASSERT_TRUE(picture.Ok());
    EXPECT_EQ(picture.Columns, 5);
    EXPECT_EQ(picture.Lines, 2);
    EXPECT_EQ(picture.BytesPerPixel(), c.BytesPerPixel);
    EXPECT_EQ(picture.Rows.Columns(), 5 * c.BytesPerPixel);
    EXPECT_EQ(picture.Rows.Lines(), 2);
    // Only an indexed picture gets the gray ramp.
    const int gray = c.Kind == 1 ? 200 : 0;
    EXPECT_EQ(picture.Palette[200][0], gray);
    EXPECT_EQ(picture.Palette[200][1], gray);
    EXPECT_EQ(picture.Palette[200][2], gray);
    EXPECT_EQ(picture.Palette[200][3], 0);
  }
  EXPECT_FALSE(IMAGE(-1, 2, 0).Ok());
  EXPECT_FALSE(IMAGE(2, -1, 2).Ok());
}

TEST(Image, SetPixelOutsideThePictureChangesNothing) {
  for (const int kind : {0, 2}) {
    SCOPED_TRACE(kind);
    IMAGE picture(3, 2, kind);
    picture.Fill(9, 9, 9);
    for (const auto& [column, line] :
         {std::array{3, 0}, std::array{0, -1}, std::array{-1, 0}, std::array{0, 2}})
      picture.SetPixel(column, line, 50);
    for (int line = 0; line < 2; ++line)
      for (int column = 0; column < 3; ++column)
        EXPECT_EQ(picture.GetPixel(column, line), (Bgr{9, 9, 9}));
    picture.SetPixel(2, 1, 50);
    EXPECT_EQ(picture.GetPixel(2, 1), (Bgr{50, 50, 50}));
    EXPECT_EQ(picture.GetPixel(1, 1), (Bgr{9, 9, 9}));
  }
}

TEST(Image, FillSetsEveryPixel) {
  IMAGE gray(4, 3, 0);
  gray.Fill(1, 2, 3);  // one byte per pixel: the third byte of the colour
  IMAGE colour(4, 3, 2);
  colour.Fill(1, 2, 3);
  for (int line = 0; line < 3; ++line)
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(gray.Rows[line][column], 3);
      EXPECT_EQ(colour.GetPixel(column, line), (Bgr{1, 2, 3}));
    }
  IMAGE white(4, 3, 0);
  FillGray(white, 255);
  const auto bitmap = ImageToBitmap(white);
  ASSERT_TRUE(bitmap);
  EXPECT_TRUE(AllPixels(*bitmap, RgbColor(255, 255, 255)));
}

TEST(Image, BitmapsShowEachKindsColours) {
  IMAGE indexed(3, 2, 1);
  FillGray(indexed, 200);
  auto bitmap = ImageToBitmap(indexed);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Width(), 3);
  EXPECT_EQ(bitmap->Height(), 2);
  EXPECT_TRUE(AllPixels(*bitmap, RgbColor(200, 200, 200)));  // the gray ramp

  indexed.Palette[7][0] = 1;  // blue
  indexed.Palette[7][1] = 2;  // green
  indexed.Palette[7][2] = 3;  // red
  indexed.SetPixel(1, 1, 7);
  bitmap = ImageToBitmap(indexed);
  EXPECT_EQ(bitmap->GetPixel(1, 1), RgbColor(3, 2, 1));
  EXPECT_EQ(bitmap->GetPixel(0, 1), RgbColor(200, 200, 200));

  IMAGE colour(2, 2, 2);
  colour.Fill(0, 0, 0);
  colour.Rows[1][3] = 10;  // pixel (1, 1): blue, green, red
  colour.Rows[1][4] = 20;
  colour.Rows[1][5] = 30;
  bitmap = ImageToBitmap(colour);
  ASSERT_TRUE(bitmap);
  const platform::Color shown = bitmap->GetPixel(1, 1);
  EXPECT_EQ(shown & 0xFF, 30);          // red
  EXPECT_EQ((shown >> 8) & 0xFF, 20);   // green
  EXPECT_EQ((shown >> 16) & 0xFF, 10);  // blue
  EXPECT_EQ(bitmap->GetPixel(0, 1), RgbColor(0, 0, 0));

  IMAGE gray(2, 1, 0);
  gray.SetPixel(0, 0, 17);
  gray.SetPixel(1, 0, 250);
  bitmap = ImageToBitmap(gray);
  EXPECT_EQ(bitmap->GetPixel(0, 0), RgbColor(17, 17, 17));
  EXPECT_EQ(bitmap->GetPixel(1, 0), RgbColor(250, 250, 250));
}

TEST(Image, EmptyPicturesGiveEmptyBitmapsAndNegativeOnesNone) {
  for (const auto& [columns, lines] : {std::array{0, 3}, std::array{4, 0}, std::array{0, 0}}) {
    const auto bitmap = ImageToBitmap(IMAGE(columns, lines, 0));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), columns);
    EXPECT_EQ(bitmap->Height(), lines);
  }
  EXPECT_FALSE(ImageToBitmap(IMAGE(-1, 3, 0)));
  EXPECT_FALSE(ImageToBitmap(IMAGE(3, -1, 1)));
}

TEST(Image, GrayImageOfCopiesTheGrid) {
  ByteGrid grid = NewByteGrid(3, 2);
  for (int line = 0; line < 2; ++line)
    for (int column = 0; column < 3; ++column)
      grid[line][column] = static_cast<std::uint8_t>(10 * line + column);
  const IMAGE picture = GrayImageOf(grid, 3, 2);
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture.Kind, 0);
  for (int line = 0; line < 2; ++line)
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(picture.Rows[line][column], 10 * line + column);
}

}  // namespace
