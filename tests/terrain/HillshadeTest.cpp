/*
 * Checks hillshade grays on small grids whose values can be worked out by hand or are known from a
 * reference tool. The DEM cases fill a grid from a formula, pass it to ShadeGrid with one set of
 * options and compare the result cell by cell. The spacing case works one level lower: TermsOf
 * turns a spacing into terms, and ShadeCell applies them to a 3 × 3 window. Throughout, 0 means a
 * cell without a shade, so a shaded cell turned away from the sun is 1.
 */
#include "terrain/Hillshade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "raster/RowGrid.h"
#include "support/ShadeGrid.h"

namespace {

// The formula gets cell indexes, line first, not meters; the distance between cells comes in
// later, with the spacing given to ShadeGrid.
DoubleGrid DemOf(int lines, int columns, const std::function<double(int, int)>& altitude) {
  DoubleGrid dem = NewDoubleGrid({lines, columns});
  for (int line = 0; line < lines; ++line)
    for (int column = 0; column < columns; ++column) dem[line][column] = altitude(line, column);
  return dem;
}

// ComputeEdges is not set here: the tests shade once with its default, expecting a border of 0,
// and then switch it on themselves.
ReliefOptions OptionsOf(ReliefMethod method, double azimuth = 315, double altitude = 45, double z = 1) {
  ReliefOptions options;
  options.Method = method;
  options.AzimuthDegrees = azimuth;
  options.AltitudeDegrees = altitude;
  options.ZFactor = z;
  return options;
}

// The shades below are those of gdaldem hillshade 3.6 for the same plane and options.
TEST(Hillshade, ATiltedPlaneShadesAsTheTerrainToolsShadeIt) {
  using M = ReliefMethod;
  struct Case {
    const char* Name;
    ReliefOptions Options;
    double Spacing;
    int Inside;  // every cell but the border
    int Corner;  // the corners, with the edges computed; the rest of the border is Inside
  };
  // The first row by hand: rises of 0.4 to the east and 0.7 to the north give a normal of (-0.4,
  // -0.7, 1), of length 1.285. The sun at 315° and 45° high is (-0.5, 0.5, 0.707), so the cosine
  // between them is 0.557 / 1.285 = 0.434, and 1 + 254 · 0.434 rounds to 111. With the sun at 100°
  // and z 2 the cosine is negative, hence the 1.
  const Case cases[] = {
      {"horn", OptionsOf(M::Horn), 10, 111, 95},
      {"zevenbergen-thorne", OptionsOf(M::ZevenbergenThorne), 10, 111, 95},
      {"multidirectional", OptionsOf(M::Multidirectional), 10, 160, 130},
      {"combined", OptionsOf(M::Combined), 10, 177, 178},
      {"igor", OptionsOf(M::Igor), 10, 191, 187},
      {"horn, a low sun in the east, z 2", OptionsOf(M::Horn, 100, 20, 2), 10, 1, 30},
      {"zevenbergen-thorne, a low sun in the east", OptionsOf(M::ZevenbergenThorne, 100, 20, 2), 10, 1, 30},
      {"multidirectional, a low sun, z 2", OptionsOf(M::Multidirectional, 315, 20, 2), 10, 131, 89},
      {"combined, a low sun in the east", OptionsOf(M::Combined, 100, 20, 2), 10, 81, 110},
      {"igor, a sun in the east", OptionsOf(M::Igor, 100, 45, 2), 10, 154, 171},
      {"horn, scale 3", OptionsOf(M::Horn), 30, 162, 155},
  };
  // The two tilts differ in size and sign, so swapping the axes or flipping one changes the gray.
  // Of the 4 × 5 cells, the 2 × 3 inside have all eight neighbours.
  const DoubleGrid plane = DemOf(4, 5, [](int line, int column) { return 4.0 * column - 7.0 * line; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const ByteGrid bare = ShadeGrid(plane, c.Options, c.Spacing);
    ReliefOptions withEdges = c.Options;
    withEdges.ComputeEdges = true;
    const ByteGrid edged = ShadeGrid(plane, withEdges, c.Spacing);
    for (int line = 0; line < 4; ++line)
      for (int column = 0; column < 5; ++column) {
        const bool border = line == 0 || line == 3 || column == 0 || column == 4;
        const bool corner = (line == 0 || line == 3) && (column == 0 || column == 4);
        EXPECT_EQ(bare[line][column], border ? 0 : c.Inside) << line << "," << column;
        EXPECT_EQ(edged[line][column], corner ? c.Corner : c.Inside) << line << "," << column;
      }
  }
}

TEST(Hillshade, AFlatGroundIsLitByTheSunsHeight) {
  const DoubleGrid flat = DemOf(3, 3, [](int, int) { return 5.0; });
  const std::pair<ReliefMethod, int> cases[] = {{ReliefMethod::Horn, 181},
                                                {ReliefMethod::Multidirectional, 181},
                                                {ReliefMethod::Combined, 255},
                                                {ReliefMethod::Igor, 255}};
  // Only the centre of a 3 × 3 grid has a full window, so it is the one cell compared. The 181 is
  // 1 + 254 · sin 45° = 180.6, rounded.
  for (const auto& [method, gray] : cases)
    EXPECT_EQ(ShadeGrid(flat, OptionsOf(method), 10)[1][1], gray) << static_cast<int>(method);
}

// Twice the spacing between lines halves the north-south fall: the plane is shaded as one of
// half the tilt that way.
TEST(Hillshade, EachDirectionHasItsOwnSpacing) {
  // Windows run line by line from the north. The first spacing is the one between lines: 14 over
  // 20 and 7 over 10 are both a fall of 0.7, while the columns rise 4 over 10 in both windows.
  const double steep[9] = {14, 18, 22, 0, 4, 8, -14, -10, -6};
  const double gentle[9] = {7, 11, 15, 0, 4, 8, -7, -3, 1};
  using Light = HillshadeTerms::Light;
  const ReliefOptions options = OptionsOf(ReliefMethod::Horn);
  const HillshadeKernel<false, Light::OneSun> horn(options);
  const HillshadeKernel<false, Light::Igor> igor(options);
  const HillshadeKernel<false, Light::Multidirectional> multidirectional(options);
  EXPECT_EQ(horn.ShadeCell(horn.TermsOf({20, 10}), steep), horn.ShadeCell(horn.TermsOf({10, 10}), gentle));
  EXPECT_EQ(igor.ShadeCell(igor.TermsOf({20, 10}), steep), igor.ShadeCell(igor.TermsOf({10, 10}), gentle));
  EXPECT_EQ(multidirectional.ShadeCell(multidirectional.TermsOf({20, 10}), steep),
            multidirectional.ShadeCell(multidirectional.TermsOf({10, 10}), gentle));
}

// A hole of no-data is 0 and, unless the edges are computed, so is every cell beside it; with
// them computed, its neighbours are shaded as if the hole were at their own altitude.
TEST(Hillshade, NoDataIsZeroAndLeavesNoHaloWithTheEdgesComputed) {
  // NaN equals nothing, itself included, so it has to be recognised apart from the comparison with
  // -32768.
  for (const double hole : {-32768.0, std::numeric_limits<double>::quiet_NaN()}) {
    DoubleGrid flat = DemOf(5, 5, [](int, int) { return 100.0; });
    flat[2][2] = hole;
    const NoData noData{true, -32768};
    ReliefOptions options = OptionsOf(ReliefMethod::Horn);
    const ByteGrid bare = ShadeGrid(flat, options, 10, noData);
    options.ComputeEdges = true;
    const ByteGrid edged = ShadeGrid(flat, options, 10, noData);
    for (int line = 0; line < 5; ++line)
      for (int column = 0; column < 5; ++column) {
        const bool border = line == 0 || line == 4 || column == 0 || column == 4;
        // The diagonals count too: these are the cells whose 3 × 3 window takes in the hole.
        const bool beside = std::abs(line - 2) <= 1 && std::abs(column - 2) <= 1;
        EXPECT_EQ(bare[line][column], border || beside ? 0 : 181) << line << "," << column;
        EXPECT_EQ(edged[line][column], line == 2 && column == 2 ? 0 : 181) << line << "," << column;
      }
  }
}


}  // namespace
