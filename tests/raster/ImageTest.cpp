/*
 * Checks pictures held as rows of bytes, and the bitmaps made from them for display. Each test
 * builds a small picture, writes to it through its methods or straight into its rows, and reads it
 * back either as raw bytes or as pixels of a bitmap. Two conventions meet here. Pictures are sized
 * and addressed by line then column and keep blue, green, red, while bitmaps are read by x then y
 * and their colours have red in the lowest byte. The last test works on plain byte grids, without
 * a picture in between.
 */
#include "raster/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using platform::RgbColor;
using Bgr = std::array<std::uint8_t, 3>;

// Every pixel of the bitmap is `color`.
::testing::AssertionResult AllPixels(const platform::Bitmap& bitmap, platform::Color color) {
  // A bitmap without pixels passes, since the loops never run, so callers need a bitmap they know
  // has a size.
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x)
      if (bitmap.GetPixel(x, y) != color)
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << bitmap.GetPixel(x, y);
  return ::testing::AssertionSuccess();
}

TEST(Image, KindsDecideRowBytesAndPalette) {
  struct Case {
    ImageKind Kind;
    int BytesPerPixel;
  };
  // The last two values are no named kind. Such a picture still counts as Ok and keeps its size,
  // but with 0 bytes per pixel its rows are empty.
  const Case cases[] = {{ImageKind::Gray, 1},
                        {ImageKind::Indexed, 1},
                        {ImageKind::Colour, 3},
                        {static_cast<ImageKind>(3), 0},
                        {static_cast<ImageKind>(-1), 0}};
  for (const Case c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    const IMAGE picture({2, 5}, c.Kind);
    ASSERT_TRUE(picture.Ok());
    EXPECT_EQ(picture.Size.Columns, 5);
    EXPECT_EQ(picture.Size.Lines, 2);
    EXPECT_EQ(picture.BytesPerPixel(), c.BytesPerPixel);
    // The grid's columns count bytes, not pixels: 5 pixels of 3 bytes make 15 in a colour picture.
    EXPECT_EQ(picture.Rows.Columns(), 5 * c.BytesPerPixel);
    EXPECT_EQ(picture.Rows.Lines(), 2);
    // Only an indexed picture gets the gray ramp.
    const int gray = c.Kind == ImageKind::Indexed ? 200 : 0;
    EXPECT_EQ(picture.Palette[200][0], gray);
    EXPECT_EQ(picture.Palette[200][1], gray);
    EXPECT_EQ(picture.Palette[200][2], gray);
    EXPECT_EQ(picture.Palette[200][3], 0);
  }
  // One size has negative columns, the other negative lines; either alone must leave the picture
  // not Ok.
  EXPECT_FALSE(IMAGE({2, -1}, ImageKind::Gray).Ok());
  EXPECT_FALSE(IMAGE({-1, 2}, ImageKind::Colour).Ok());
}

TEST(Image, SetPixelOutsideThePictureChangesNothing) {
  for (const ImageKind kind : {ImageKind::Gray, ImageKind::Colour}) {
    SCOPED_TRACE(static_cast<int>(kind));
    IMAGE picture({2, 3}, kind);
    picture.Fill(9, 9, 9);
    for (const CellPosition outside :
         {CellPosition{0, 3}, CellPosition{-1, 0}, CellPosition{0, -1}, CellPosition{2, 0}})
      picture.SetPixel(outside, 50);
    for (int line = 0; line < 2; ++line)
      for (int column = 0; column < 3; ++column)
        EXPECT_EQ(picture.GetPixel({line, column}), (Bgr{9, 9, 9}));
    // The last valid pixel must still be written. One tone fills all three bytes, and the
    // neighbour on its left keeps its 9s.
    picture.SetPixel({1, 2}, 50);
    EXPECT_EQ(picture.GetPixel({1, 2}), (Bgr{50, 50, 50}));
    EXPECT_EQ(picture.GetPixel({1, 1}), (Bgr{9, 9, 9}));
  }
}

TEST(Image, FillSetsEveryPixel) {
  IMAGE gray({3, 4}, ImageKind::Gray);
  gray.Fill(1, 2, 3);  // one byte per pixel: the third byte of the colour
  IMAGE colour({3, 4}, ImageKind::Colour);
  colour.Fill(1, 2, 3);
  for (int line = 0; line < 3; ++line)
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(gray.Rows[line][column], 3);
      EXPECT_EQ(colour.GetPixel({line, column}), (Bgr{1, 2, 3}));
    }
  IMAGE white({3, 4}, ImageKind::Gray);
  FillGray(white, 255);
  const auto bitmap = ImageToBitmap(white);
  ASSERT_TRUE(bitmap);
  EXPECT_TRUE(AllPixels(*bitmap, RgbColor(255, 255, 255)));
}

TEST(Image, BitmapsShowEachKindsColours) {
  IMAGE indexed({2, 3}, ImageKind::Indexed);
  FillGray(indexed, 200);
  auto bitmap = ImageToBitmap(indexed);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->Width(), 3);
  EXPECT_EQ(bitmap->Height(), 2);
  EXPECT_TRUE(AllPixels(*bitmap, RgbColor(200, 200, 200)));  // the gray ramp

  indexed.Palette[7][0] = 1;  // blue
  indexed.Palette[7][1] = 2;  // green
  indexed.Palette[7][2] = 3;  // red
  // In an indexed picture the value stored is a palette index: 7 now stands for the entry set
  // above, while the other pixels still hold 200 and show the ramp's gray.
  indexed.SetPixel({1, 1}, 7);
  bitmap = ImageToBitmap(indexed);
  EXPECT_EQ(bitmap->GetPixel(1, 1), RgbColor(3, 2, 1));
  EXPECT_EQ(bitmap->GetPixel(0, 1), RgbColor(200, 200, 200));

  IMAGE colour({2, 2}, ImageKind::Colour);
  colour.Fill(0, 0, 0);
  // A pixel starts at byte 3 * column, so column 1 takes bytes 3 to 5 of its line.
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

  IMAGE gray({1, 2}, ImageKind::Gray);
  gray.SetPixel({0, 0}, 17);
  gray.SetPixel({0, 1}, 250);
  bitmap = ImageToBitmap(gray);
  EXPECT_EQ(bitmap->GetPixel(0, 0), RgbColor(17, 17, 17));
  EXPECT_EQ(bitmap->GetPixel(1, 0), RgbColor(250, 250, 250));
}

TEST(Image, EmptyPicturesGiveEmptyBitmapsAndNegativeOnesNone) {
  for (const auto& [columns, lines] : {std::array{0, 3}, std::array{4, 0}, std::array{0, 0}}) {
    // The pairs above give columns first, the picture takes lines first. An empty side still
    // yields a bitmap that keeps both measures, unlike the negative sizes below, which yield none.
    const auto bitmap = ImageToBitmap(IMAGE({lines, columns}, ImageKind::Gray));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), columns);
    EXPECT_EQ(bitmap->Height(), lines);
  }
  EXPECT_FALSE(ImageToBitmap(IMAGE({3, -1}, ImageKind::Gray)));
  EXPECT_FALSE(ImageToBitmap(IMAGE({-1, 3}, ImageKind::Indexed)));
}

TEST(Image, GrayImageOfCopiesTheGrid) {
  ByteGrid grid = NewByteGrid({2, 3});
  for (int line = 0; line < 2; ++line)
    for (int column = 0; column < 3; ++column)
      grid[line][column] = static_cast<std::uint8_t>(10 * line + column);
  // The grid holds 0, 1, 2 and 10, 11, 12: all different, so swapped or shifted cells would show.
  const IMAGE picture = GrayImageOf(grid, {2, 3});
  ASSERT_TRUE(picture.Ok());
  EXPECT_EQ(picture.Kind, ImageKind::Gray);
  for (int line = 0; line < 2; ++line)
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(picture.Rows[line][column], 10 * line + column);
}

}  // namespace

TEST(Image, NoDataCellsOfAReliefShowInAColourOfTheirOwn) {
  ByteGrid gray = ByteGrid::Allocate({2, 3});
  ByteGrid noData = ByteGrid::Allocate({2, 3});
  for (int c = 0; c < 3; ++c) gray[0][c] = gray[1][c] = static_cast<std::uint8_t>(40 * c);
  noData[1][2] = 1;
  // Without a mask the picture stays gray, with one it holds colours.
  EXPECT_EQ(GrayBitmapOf(gray, {2, 3}, 2)->PixelFormat(), platform::Bitmap::Format::Gray8);
  const auto bitmap = GrayBitmapOf(gray, {2, 3}, 2, &noData);
  ASSERT_EQ(bitmap->PixelFormat(), platform::Bitmap::Format::Rgb32);
  EXPECT_EQ(bitmap->GetPixel(2, 1), NoDataColor);
  EXPECT_EQ(bitmap->GetPixel(1, 1), platform::RgbColor(40, 40, 40));
  EXPECT_EQ(bitmap->GetPixel(0, 0), platform::RgbColor(0, 0, 0));
  // No gray tone is the no-data colour.
  for (int tone = 0; tone < 256; ++tone) EXPECT_NE(platform::RgbColor(tone, tone, tone), NoDataColor);

  // A gray picture becomes one of colours with the same pixels.
  const auto colours = ColourBitmapOfGray(*GrayBitmapOf(gray, {2, 3}, 2));
  // No mask was given here, so column 2 shows its tone of 80 again.
  for (int c = 0; c < 3; ++c) EXPECT_EQ(colours->GetPixel(c, 1), platform::RgbColor(40 * c, 40 * c, 40 * c));
}
