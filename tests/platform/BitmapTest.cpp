/*
 * Checks that a Bitmap confines reads and writes to its own pixels, and that CopyRegion cuts out
 * rectangles reaching beyond them. The tests run for the gray and the 32-bit format alike, since
 * both must keep the same rules at the edges.
 */
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using platform::Bitmap;
using platform::InvalidColor;
using platform::RgbColor;

TEST(Bitmap, PixelsOutsideReadInvalidAndAreNotWritten) {
  for (const auto format : {Bitmap::Format::Gray8, Bitmap::Format::Rgb32}) {
    auto bitmap = Bitmap::Create(3, 2, format);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetPixel(0, 0), RgbColor(0, 0, 0));
    for (const auto& [x, y] :
         {std::pair{3, 0}, std::pair{0, 2}, std::pair{-1, 0}, std::pair{0, -1}}) {
      // A write outside is ignored without an error. The loop below shows that it did not land
      // elsewhere either: (3, 0), for example, must not spill into (0, 1).
      bitmap->SetPixel(x, y, RgbColor(1, 2, 3));
      EXPECT_EQ(bitmap->GetPixel(x, y), InvalidColor);
    }
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(bitmap->GetPixel(x, y), RgbColor(0, 0, 0));
  }
  auto gray = Bitmap::Create(1, 1, Bitmap::Format::Gray8);
  gray->SetPixel(0, 0, RgbColor(90, 1, 2));  // a gray bitmap keeps the red byte
  EXPECT_EQ(gray->GetPixel(0, 0), RgbColor(90, 90, 90));
  // A negative width or height gives an empty result and no bitmap.
  EXPECT_FALSE(Bitmap::Create(-1, 1, Bitmap::Format::Gray8));
  EXPECT_FALSE(Bitmap::Create(1, -1, Bitmap::Format::Rgb32));
}

// The source is 3 × 2 with pixel (x, y) = x + 10 y + 1; outside it only the background shows.
TEST(Bitmap, CopyRegionFillsWhatLiesOutsideWithTheBackground) {
  struct Case {
    int Left, Top, Right, Bottom;
  };
  const platform::Color background = RgbColor(200, 200, 200);
  for (const auto format : {Bitmap::Format::Gray8, Bitmap::Format::Rgb32}) {
    auto source = Bitmap::Create(3, 2, format);
    // The values run from 1 to 13, so each pixel differs from the others, from the black of a new
    // bitmap and from the background of 200.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        source->SetPixel(x, y, RgbColor(x + 10 * y + 1, x + 10 * y + 1, x + 10 * y + 1));
    // In turn: the whole source, a margin on all sides, a single pixel, an overlap at the top
    // right, and two regions that miss the source entirely and so hold only background.
    for (const Case c : {Case{0, 0, 3, 2}, Case{-2, -1, 5, 4}, Case{1, 1, 2, 2}, Case{2, -3, 6, 1},
                         Case{4, 0, 6, 2}, Case{-5, -5, -1, -1}}) {
      SCOPED_TRACE(testing::Message()
                   << c.Left << "," << c.Top << " to " << c.Right << "," << c.Bottom);
      const auto copy = source->CopyRegion(c.Left, c.Top, c.Right, c.Bottom, background);
      ASSERT_TRUE(copy);
      ASSERT_EQ(copy->Width(), c.Right - c.Left);
      ASSERT_EQ(copy->Height(), c.Bottom - c.Top);
      for (int y = 0; y < copy->Height(); ++y)
        for (int x = 0; x < copy->Width(); ++x) {
          // For the region from -2,-1, the copy's pixel (2, 1) is the source's (0, 0).
          const int sx = c.Left + x, sy = c.Top + y;
          const bool inside = sx >= 0 && sx < 3 && sy >= 0 && sy < 2;
          EXPECT_EQ(copy->GetPixel(x, y), inside ? source->GetPixel(sx, sy) : background)
              << x << "," << y;
        }
    }
    // A region without width, or with its bottom above its top, gives no copy.
    EXPECT_FALSE(source->CopyRegion(1, 0, 1, 2, background));
    EXPECT_FALSE(source->CopyRegion(0, 2, 3, 1, background));
  }
}

}  // namespace
