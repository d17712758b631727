#include "terrain/ReliefDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "raster/Parallel.h"
#include "terrain/ShadeRelief.h"

namespace {

DoubleGrid DemOf(int lines, int columns, const std::function<double(int, int)>& altitude) {
  DoubleGrid dem = DoubleGrid::Allocate({lines, columns});
  for (int line = 0; line < lines; ++line)
    for (int column = 0; column < columns; ++column) dem[line][column] = altitude(line, column);
  return dem;
}

AltitudeSource SourceOf(const DoubleGrid& dem) {
  return {dem.Size(), [&dem](int line, int firstColumn, int count, double* meters) {
            std::memcpy(meters, dem[line] + firstColumn, static_cast<std::size_t>(count) * sizeof(double));
          }};
}

ZoneFrame WholeOf(const DoubleGrid& dem) { return {0, dem.Lines() - 1, 0, dem.Columns() - 1}; }

struct Relief {
  ByteGrid Gray;
  ByteGrid NoData;
};

Relief Shade(const ReliefShading& shading, const DoubleGrid& dem) {
  Relief relief{ByteGrid::Allocate(dem.Size()), {}};
  ShadeReliefLines(shading, SourceOf(dem), WholeOf(dem), 0, dem.Lines(), relief.Gray, relief.NoData);
  return relief;
}

// Cells of 0.001° on a sphere, the first line's centre at 60° north, where a degree of
// longitude is half a degree of latitude.
ReliefShading AtSixtyDegrees() {
  ReliefShading shading;
  shading.Ground.CellWidth = shading.Ground.CellHeight = 0.001;
  shading.Ground.InDegrees = true;
  shading.Ground.Shape = Ellipsoid::FromInverseFlattening(6371000, 0);
  shading.Ground.TopLatitude = 60 + 0.0005;
  return shading;
}

TEST(ReliefDriver, ALineAtSixtyDegreesIsShadedWithColumnsHalfAsFarApartAsLines) {
  const ReliefShading geographic = AtSixtyDegrees();
  const double northSouth = geographic.Ground.SpacingOf(0)->NorthSouth;
  EXPECT_NEAR(geographic.Ground.SpacingOf(0)->EastWest, northSouth / 2, 1e-9 * northSouth);
  // Cells twice as wide as high there are as far apart both ways; the lines' latitudes go
  // down by the height.
  ReliefShading wide = AtSixtyDegrees();
  wide.Ground.CellWidth = 0.002;
  EXPECT_NEAR(wide.Ground.SpacingOf(0)->EastWest, northSouth, 1e-9 * northSouth);
  EXPECT_EQ(wide.Ground.SpacingOf(0)->NorthSouth, northSouth);
  const double eastWest = geographic.Ground.SpacingOf(1000)->EastWest;
  EXPECT_NEAR(wide.Ground.SpacingOf(1000)->EastWest, 2 * eastWest, 1e-9 * eastWest);
  // A plane rising 3 m a column there is as steep as one rising 6 m a column on cells of
  // the north-south spacing in meters; the next line makes the two spacings matter apart.
  for (const double lineRise : {0.0, 2.0, -1.5}) {
    SCOPED_TRACE(lineRise);
    const DoubleGrid degrees = DemOf(2, 6, [&](int l, int c) { return 3.0 * c + lineRise * l; });
    const DoubleGrid meters = DemOf(2, 6, [&](int l, int c) { return 6.0 * c + lineRise * l; });
    const Relief onTheGlobe = Shade(geographic, degrees);
    // On cells of the north-south spacing, the line's rise is taken over that spacing too.
    const Relief onThePlane = Shade(StandardShading(northSouth), meters);
    for (int c = 0; c < 5; ++c)
      EXPECT_NEAR(onTheGlobe.Gray[0][c], onThePlane.Gray[0][c], 1) << "column " << c;
    // Cells taken as meters would be a cliff: 3 m over 0.001 m.
    EXPECT_EQ(Shade(StandardShading(0.001), degrees).Gray[0][0], 0);
    EXPECT_GT(onTheGlobe.Gray[0][0], 0);
    EXPECT_FALSE(onTheGlobe.NoData);
  }
}

TEST(ReliefDriver, LinesAtOrBeyondAPoleAreNoData) {
  // Cells of 30°: the centres of the lines lie at 75, 45, 15, … from a top edge at 90°, and
  // at 105° (beyond the pole) from one at 120°.
  ReliefShading shading;
  shading.Ground.CellWidth = shading.Ground.CellHeight = 30;
  shading.Ground.InDegrees = true;
  shading.Ground.TopLatitude = 120;
  const DoubleGrid dem = DemOf(4, 3, [](int, int) { return 100.0; });
  const Relief relief = Shade(shading, dem);
  ASSERT_TRUE(relief.NoData);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(relief.NoData[0][c], 1);
    EXPECT_EQ(relief.Gray[0][c], 0);
  }
  EXPECT_EQ(relief.NoData[1][0], 0);
  EXPECT_EQ(relief.Gray[1][0], 127);  // flat at 75°: the sun's own height

  shading.Ground.TopLatitude = 90 + 15;  // the first centre right on the pole
  EXPECT_EQ(Shade(shading, dem).NoData[0][1], 1);
}

TEST(ReliefDriver, ANoDataHoleLeavesNoCliffAroundIt) {
  const double p = 10;
  const auto plane = [](int l, int c) { return 2.0 * l - 1.0 * c + 50; };
  for (const bool notANumber : {false, true}) {
    SCOPED_TRACE(notANumber);
    DoubleGrid dem = DemOf(5, 5, plane);
    dem[2][2] = notANumber ? std::numeric_limits<double>::quiet_NaN() : -32768;
    ReliefShading shading = StandardShading(p);
    shading.NoDataCells = {!notANumber, -32768};
    const Relief relief = Shade(shading, dem);
    const Relief whole = Shade(StandardShading(p), DemOf(5, 5, plane));
    ASSERT_TRUE(relief.NoData);
    for (int l = 0; l < 5; ++l)
      for (int c = 0; c < 5; ++c) {
        // The hole, the cell above it (its next line) and the one left of it (its next column).
        const bool uses = (l == 2 && c == 2) || (l == 1 && c == 2) || (l == 2 && c == 1);
        EXPECT_EQ(relief.NoData[l][c], uses ? 1 : 0) << l << "," << c;
        EXPECT_EQ(relief.Gray[l][c], uses ? 0 : whole.Gray[l][c]) << l << "," << c;
      }
  }
}

TEST(ReliefDriver, NoDataInTheLastLineAndColumnIsMarkedAndTheirPictureStaysAsItWas) {
  // The program's own shading leaves its last line and column unshaded: a no-data cell there
  // is no-data in the mask, as are the cells that read it, and the picture there is unchanged.
  const auto plane = [](int l, int c) { return 3.0 * l + 1.0 * c; };
  DoubleGrid dem = DemOf(4, 4, plane);
  dem[3][1] = -9999;  // in the last line
  dem[1][3] = -9999;  // in the last column
  ReliefShading shading = StandardShading(10);
  shading.NoDataCells = {true, -9999};
  const Relief relief = Shade(shading, dem);
  const Relief whole = Shade(StandardShading(10), DemOf(4, 4, plane));
  ASSERT_TRUE(relief.NoData);
  for (int l = 0; l < 4; ++l)
    for (int c = 0; c < 4; ++c) {
      const bool holds = (l == 3 && c == 1) || (l == 1 && c == 3);
      const bool reads = (l == 2 && c == 1) || (l == 1 && c == 2);
      EXPECT_EQ(relief.NoData[l][c], holds || reads ? 1 : 0) << l << "," << c;
      EXPECT_EQ(relief.Gray[l][c], reads ? 0 : whole.Gray[l][c]) << l << "," << c;
    }
}

TEST(ReliefDriver, AltitudesEqualToNoDataAreTerrainWhenTheFileNamesNone) {
  // 0 m is sea level: a DEM whose file names no no-data value has none.
  const DoubleGrid dem = DemOf(3, 3, [](int l, int) { return l == 1 ? 0.0 : 5.0; });
  const Relief relief = Shade(StandardShading(10), dem);
  EXPECT_FALSE(relief.NoData);
}

// A frame shaded in pieces of lines, or in bands handed over in order on any number of
// workers, is shaded as the whole DEM is, no-data cells included.
TEST(ReliefDriver, AFrameAndItsLinesInPiecesShadeAsTheWholeDoes) {
  DoubleGrid dem = DemOf(240, 30, [](int l, int c) { return std::sin(l * 0.3) * 40 + std::cos(c * 0.2) * 25; });
  dem[17][11] = -9999;
  dem[150][2] = -9999;
  ReliefShading shading = AtSixtyDegrees();
  shading.NoDataCells = {true, -9999};
  const Relief whole = Shade(shading, dem);
  const ZoneFrame frame{5, 239, 3, 29};
  const RasterSize size{235, 27};
  const auto expectZoneOfWhole = [&](const Relief& zone) {
    ASSERT_TRUE(zone.NoData);
    for (int l = 0; l < size.Lines; ++l)
      for (int c = 0; c < size.Columns; ++c) {
        ASSERT_EQ(zone.Gray[l][c], whole.Gray[l + 5][c + 3]) << l << "," << c;
        ASSERT_EQ(zone.NoData[l][c], whole.NoData[l + 5][c + 3]) << l << "," << c;
      }
  };
  Relief pieces{ByteGrid::Allocate(size), {}};
  for (int first = 0; first < size.Lines; first += 4)
    ShadeReliefLines(shading, SourceOf(dem), frame, first, std::min(first + 4, size.Lines),
                     pieces.Gray, pieces.NoData);
  expectZoneOfWhole(pieces);
  for (const int workers : {1, 2, 7}) {
    SCOPED_TRACE(testing::Message() << workers << " workers");
    SetWorkerCount(workers);
    Relief inOrder{ByteGrid::Allocate(size), {}};
    int handed = 0;
    EXPECT_TRUE(ShadeReliefLinesInOrder(shading, SourceOf(dem), frame, inOrder.Gray, inOrder.NoData,
                                        [&](int first, int end) {
                                          EXPECT_EQ(first, handed);
                                          handed = end;
                                          return true;
                                        }));
    EXPECT_EQ(handed, size.Lines);
    expectZoneOfWhole(inOrder);
  }
  SetWorkerCount(0);
}

// Altitudes said never to be no-data are not searched for it, which leaves the relief as it
// is, even where the cells beyond the border cannot be extrapolated (a DEM of one line or one
// column, with its edges computed).
TEST(ReliefDriver, AltitudesWithoutNoDataShadeAsThoseSearchedForIt) {
  const RasterSize sizes[] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {7, 5}};
  for (const RasterSize size : sizes)
    for (const ReliefMethod method : {ReliefMethod::Standard, ReliefMethod::Horn})
      for (const bool edges : {false, true}) {
        SCOPED_TRACE(testing::Message() << size.Lines << " x " << size.Columns << ", method "
                                        << static_cast<int>(method) << ", edges " << edges);
        const DoubleGrid dem = DemOf(size.Lines, size.Columns, [](int l, int c) { return 3.0 * l - 2.0 * c * c; });
        ReliefShading shading = StandardShading(10);
        shading.Options.Method = method;
        shading.Options.ComputeEdges = edges;
        AltitudeSource numbers = SourceOf(dem);
        numbers.MayHoldNoData = false;
        Relief searched = Shade(shading, dem);
        Relief notSearched{ByteGrid::Allocate(size), {}};
        ShadeReliefLines(shading, numbers, WholeOf(dem), 0, size.Lines, notSearched.Gray, notSearched.NoData);
        ASSERT_EQ(static_cast<bool>(notSearched.NoData), static_cast<bool>(searched.NoData));
        for (int l = 0; l < size.Lines; ++l)
          for (int c = 0; c < size.Columns; ++c) {
            EXPECT_EQ(notSearched.Gray[l][c], searched.Gray[l][c]) << l << "," << c;
            if (searched.NoData) {
              EXPECT_EQ(notSearched.NoData[l][c], searched.NoData[l][c]) << l << "," << c;
            }
          }
      }
}

}  // namespace
