/*
 * Checks ShadeRelief, which shades each cell from its own altitude and those of the next line and
 * next column. The tests build a DEM from a formula, shade it into a fresh byte grid and compare
 * grays. Since a cell looks only forward, the last line and column stay 0, while the first ones
 * are shaded.
 */
#include "terrain/ShadeRelief.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "raster/RowGrid.h"

namespace {

// The rise for each unit of distance on a slope of 30°; acos(-1) is π.
const double Tan30 = std::tan(std::acos(-1.0) / 6);

DoubleGrid DemOf(int lines, int columns, const std::function<double(int, int)>& altitude) {
  DoubleGrid dem = NewDoubleGrid({lines, columns});
  for (int line = 0; line < lines; ++line)
    for (int column = 0; column < columns; ++column) dem[line][column] = altitude(line, column);
  return dem;
}

TEST(ShadeRelief, PlanesShadeAsTheSunSeesThem) {
  struct Case {
    const char* Name;
    int Lines, Columns;
    double PixelSize;
    std::function<double(int, int)> Altitude;
    int Gray;  // every shaded cell
  };
  const double p = 30;
  // The plane whose normal points at the sun: rises of 1.2247 × P towards the next line and
  // falls of as much towards the next column.
  const double square = std::sqrt(1.5);
  // Facing the sun, the normal (1.2247, -1.2247, 1) has length √(1.5 + 1.5 + 1) = 2, so the sun's
  // height has a sine of 1/2, or 30°, and flat ground gets half the scale, 127. A next line lower
  // by P gives 0.5 - 0.612, below zero, hence 0. With pixel size 0 only the direction of the slope
  // counts: steps of 2.0 and 0.5 both give 156.
  const Case cases[] = {
      {"flat", 4, 5, p, [](int, int) { return 12.5; }, 127},
      {"next line higher by P tan 30", 4, 5, p, [&](int l, int) { return l * p * Tan30; }, 189},
      {"next line lower by P", 4, 5, p, [&](int l, int) { return -l * p; }, 0},
      {"next line much lower", 3, 3, p, [&](int l, int) { return -l * 10 * p; }, 0},
      {"facing the sun", 4, 4, p, [&](int l, int c) { return (l - c) * square * p; }, 255},
      {"next column higher", 3, 3, p, [&](int, int c) { return c * p; }, 0},
      {"pixel size 0, flat", 3, 4, 0, [](int, int) { return 7.0; }, 0},
      {"pixel size 0, next line higher", 3, 4, 0, [](int l, int) { return l * 2.0; }, 156},
      {"pixel size 0, next column lower", 3, 4, 0, [](int, int c) { return -c * 0.5; }, 156},
      {"pixel size 0, next column higher", 3, 4, 0, [](int, int c) { return c * 1.0; }, 0},
      {"negative pixel size, flat", 3, 3, -p, [](int, int) { return 100.0; }, 0},
      {"one line", 1, 6, p, [](int, int c) { return c * 3.0; }, 0},
      {"one column", 6, 1, p, [](int l, int) { return l * 3.0; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const DoubleGrid dem = DemOf(c.Lines, c.Columns, c.Altitude);
    ByteGrid gray = NewByteGrid({c.Lines, c.Columns});
    ShadeRelief(dem, c.PixelSize, {c.Lines, c.Columns}, gray);
    for (int line = 0; line < c.Lines; ++line)
      for (int column = 0; column < c.Columns; ++column) {
        // A grid of one line or one column is all edge, so those cases expect 0 everywhere.
        const bool edge = line == c.Lines - 1 || column == c.Columns - 1;
        EXPECT_EQ(gray[line][column], edge ? 0 : c.Gray) << "line " << line << " column " << column;
      }
  }
}

TEST(ShadeRelief, CellsBesideAMissingAltitudeAreBlack) {
  DoubleGrid dem = DemOf(3, 3, [](int, int) { return 5.0; });
  dem[1][1] = std::numeric_limits<double>::quiet_NaN();
  ByteGrid gray = NewByteGrid({3, 3});
  ShadeRelief(dem, 10, {3, 3}, gray);
  // The hole is only diagonal to this cell, which reads [0][1] and [1][0], so it keeps the gray of
  // flat ground.
  EXPECT_EQ(gray[0][0], 127);
  EXPECT_EQ(gray[0][1], 0);  // its next line is not a number
  EXPECT_EQ(gray[1][0], 0);  // its next column is not a number
  EXPECT_EQ(gray[1][1], 0);
}

TEST(ShadeRelief, OnlyTheGivenSizeIsShadedAndTooSmallGridsAreLeftAlone) {
  const DoubleGrid dem = DemOf(3, 4, [](int, int) { return 300.0; });
  ByteGrid gray = NewByteGrid({3, 4});
  ShadeRelief(dem, 25, {3, 4}, gray);
  EXPECT_EQ(gray[0][0], 127);
  // The last cell that still has both a next line and a next column within 3 × 4.
  EXPECT_EQ(gray[1][2], 127);
  EXPECT_EQ(gray[2][0], 0);
  EXPECT_EQ(gray[0][3], 0);

  ByteGrid small = NewByteGrid({3, 3});
  ShadeRelief(dem, 25, {3, 4}, small);
  // This cell would fit and be 127 on flat ground; 0 shows that an output narrower than the given
  // size gets no shading at all, not a partial one.
  EXPECT_EQ(small[0][0], 0);
  ByteGrid none;
  ShadeRelief(dem, 25, {3, 4}, none);
  // An empty output must stay empty: the caller allocates the grid, not ShadeRelief.
  EXPECT_FALSE(none);
}

}  // namespace
