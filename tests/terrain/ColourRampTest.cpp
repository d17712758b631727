#include "terrain/ColourRamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr Rgba Red{255, 0, 0, 255};
constexpr Rgba Blue{0, 0, 255, 255};
constexpr Rgba Green{0, 255, 0, 128};
constexpr Rgba Grey{10, 20, 30, 40};
constexpr Rgba None{0, 0, 0, 0};

ColourEntry At(double altitude, Rgba colour) { return {ColourEntryKind::Altitude, altitude, colour}; }
ColourEntry Percent(double share, Rgba colour) { return {ColourEntryKind::Percent, share, colour}; }
ColourEntry NoDataEntry(Rgba colour) { return {ColourEntryKind::NoData, 0, colour}; }

NoData NoDataOf(double value) { return {true, value}; }

TEST(ColourRamp, EachModeColoursAltitudesBetweenAndBeyondTheEntries) {
  // Given out of order: the ramp sorts them. 0% and 100% are 100 m and 300 m.
  const std::vector<ColourEntry> entries = {Percent(100, Blue), At(200, Green), Percent(0, Red)};
  struct Case {
    ColourMatch Match;
    double Altitude;
    Rgba Colour;
  };
  const Case cases[] = {
      {ColourMatch::Interpolated, 50, Red},   // below the first entry: its colour
      {ColourMatch::Interpolated, 100, Red},
      {ColourMatch::Interpolated, 150, {128, 128, 0, 192}},  // halves round up
      {ColourMatch::Interpolated, 175, {64, 191, 0, 160}},
      {ColourMatch::Interpolated, 250, {0, 128, 128, 192}},
      {ColourMatch::Interpolated, 1000, Blue},  // above the last: its colour
      {ColourMatch::Nearest, 149, Red},
      {ColourMatch::Nearest, 150, Green},  // at equal distances, the upper entry
      {ColourMatch::Nearest, 251, Blue},
      {ColourMatch::Nearest, -5, Red},
      {ColourMatch::Exact, 200, Green},
      {ColourMatch::Exact, 300, Blue},
      {ColourMatch::Exact, 200.5, None},
      {ColourMatch::Exact, 50, None},
      {ColourMatch::Exact, 301, None},
  };
  for (const Case& c : cases) {
    const ColourRamp ramp(entries, c.Match, 100, 300, NoData{});
    EXPECT_EQ(ramp.At(c.Altitude), c.Colour) << static_cast<int>(c.Match) << " at " << c.Altitude;
  }
}

TEST(ColourRamp, NoDataTakesItsOwnEntryAndNeverBleedsIntoTheAltitudesBesideIt) {
  const std::vector<ColourEntry> entries = {NoDataEntry(Grey), At(0, Red), At(100, Blue)};
  for (ColourMatch match : {ColourMatch::Interpolated, ColourMatch::Nearest, ColourMatch::Exact}) {
    const ColourRamp ramp(entries, match, 0, 100, NoDataOf(-9999));
    EXPECT_TRUE(ramp.HasNoDataColour());
    EXPECT_EQ(ramp.At(-9999), Grey);
    EXPECT_EQ(ramp.At(std::nan("")), Grey);  // not a number is no-data too
    if (match != ColourMatch::Exact) {
      EXPECT_EQ(ramp.At(-5000), Red);
    }
  }
  // A no-data value among the entries: the altitudes on either side keep their neighbours'.
  const ColourRamp middle({At(0, Red), NoDataEntry(Grey), At(100, Blue)}, ColourMatch::Interpolated,
                          0, 100, NoDataOf(50));
  EXPECT_EQ(middle.At(50), Grey);
  EXPECT_EQ(middle.At(49), Red);
  EXPECT_EQ(middle.At(51), Blue);
  // Without a no-data value in the raster, "nv" is passed over; without an "nv" entry, a
  // no-data cell is coloured as its altitude.
  const ColourRamp noValue(entries, ColourMatch::Interpolated, 0, 100, NoData{});
  EXPECT_FALSE(noValue.HasNoDataColour());
  EXPECT_EQ(noValue.At(-9999), Red);
  const ColourRamp noEntry({At(0, Red), At(100, Blue)}, ColourMatch::Interpolated, 0, 100,
                           NoDataOf(-9999));
  EXPECT_EQ(noEntry.At(-9999), Red);
  EXPECT_EQ(noEntry.Legend().size(), 2u);
}

TEST(ColourRamp, RepeatedAltitudesMakeASharpStep) {
  const ColourRamp ramp({At(0, Red), At(100, Red), At(100, Blue), At(200, Blue)},
                        ColourMatch::Interpolated, 0, 200, NoData{});
  EXPECT_EQ(ramp.At(99.99), Red);
  EXPECT_EQ(ramp.At(100.01), Blue);
}

TEST(ColourRamp, TintRowWritesThreeOrFourBytesAndTheReliefDarkensIt) {
  const ColourRamp ramp({At(0, Red), At(10, Green)}, ColourMatch::Nearest, 0, 10, NoData{});
  const double altitudes[] = {0, 10};
  std::uint8_t rgb[6] = {};
  TintRow(ramp, altitudes, 2, 3, rgb);
  EXPECT_EQ(std::vector<int>(rgb, rgb + 6), (std::vector<int>{255, 0, 0, 0, 255, 0}));
  std::uint8_t rgba[8] = {};
  TintRow(ramp, altitudes, 2, 4, rgba);
  EXPECT_EQ(std::vector<int>(rgba, rgba + 8), (std::vector<int>{255, 0, 0, 255, 0, 255, 0, 128}));
  // Shade 128 of 255 halves the colour (rounded); alpha stays. Shade 0 is black, unless the
  // relief has no shade there (no-data).
  const std::uint8_t shades[] = {128, 0};
  std::uint8_t shaded[8];
  std::copy(rgba, rgba + 8, shaded);
  ShadeTintRow(shades, nullptr, 2, 4, shaded);
  EXPECT_EQ(std::vector<int>(shaded, shaded + 8), (std::vector<int>{128, 0, 0, 255, 0, 0, 0, 128}));
  std::copy(rgba, rgba + 8, shaded);
  const std::uint8_t noShade[] = {0, 1};
  ShadeTintRow(shades, noShade, 2, 4, shaded);
  EXPECT_EQ(std::vector<int>(shaded, shaded + 8), (std::vector<int>{128, 0, 0, 255, 0, 255, 0, 128}));
}

// A row is coloured in runs of cells between the same two entries: each cell of it takes the
// colour it has alone, wherever a run starts or ends, in every mode and with either width.
TEST(ColourRamp, ARowColoursEachCellAsItIsColouredAlone) {
  constexpr double Infinity = std::numeric_limits<double>::infinity();
  const std::vector<ColourEntry> entries = {NoDataEntry(Grey), Percent(0, Red), At(50, Green),
                                            At(50, Blue), Percent(60, {200, 100, 7, 255}),
                                            Percent(100, {3, 250, 90, 60})};
  std::vector<double> row;
  // A long slope through every entry, with runs longer than the chunks that are blended
  // together, then cells on the entries, just beside them, no-data and beyond the range.
  for (int j = 0; j <= 3000; ++j) row.push_back(-20 + j * 0.08);
  for (double entry : {0.0, 50.0, 120.0, 200.0}) {
    row.push_back(entry);
    row.push_back(std::nextafter(static_cast<double>(static_cast<float>(entry)), -Infinity));
    row.push_back(std::nextafter(static_cast<double>(static_cast<float>(entry)), Infinity));
  }
  for (double odd : {-9999.0, std::nan(""), Infinity, -Infinity, 1e300, 55.0, 56.0, 57.0, -9999.0,
                     190.0, 3.0})
    row.push_back(odd);
  const auto count = static_cast<int>(row.size());
  const std::vector<ColourEntry> withData(entries.begin() + 1, entries.end());
  for (ColourMatch match : {ColourMatch::Interpolated, ColourMatch::Nearest, ColourMatch::Exact}) {
    for (const NoData& noData : {NoDataOf(-9999), NoDataOf(56), NoData{}}) {
      // The table's own no-data colour, or, without one, the window's.
      const ColourRamp windowRamp =
          ColourRamp(withData, match, 0, 200, noData).WithNoDataColour(Grey);
      const ColourRamp ramps[] = {ColourRamp(entries, match, 0, 200, noData), windowRamp};
      for (const ColourRamp& ramp : ramps) {
        for (int channels : {3, 4}) {
          std::vector<std::uint8_t> colours(row.size() * static_cast<std::size_t>(channels));
          TintRow(ramp, row.data(), count, channels, colours.data());
          for (std::size_t j = 0; j < row.size(); ++j) {
            const Rgba alone = ramp.At(row[j]);
            const std::uint8_t* cell = colours.data() + j * static_cast<std::size_t>(channels);
            const Rgba inRow{cell[0], cell[1], cell[2], channels == 4 ? cell[3] : alone.A};
            ASSERT_EQ(inRow, alone) << static_cast<int>(match) << ", " << channels
                                    << " channels, no-data " << noData.Value
                                    << ", altitude " << row[j];
          }
        }
      }
    }
  }
}

// An "nv" entry counts only where the raster names a no-data value: a table of nothing else
// is then empty, and colours every cell 0, 0, 0, 0 rather than reading past its entries.
TEST(ColourRamp, ATableOfOnlyNoDataOnARasterWithoutNoDataIsEmpty) {
  const ColourRamp ramp({NoDataEntry(Grey)}, ColourMatch::Interpolated, 0, 100, NoData{});
  EXPECT_TRUE(ramp.Empty());
  EXPECT_EQ(ramp.At(50), None);
  const double altitudes[] = {0, 50, std::nan("")};
  std::uint8_t colours[12];
  std::fill(colours, colours + 12, std::uint8_t{7});
  TintRow(ramp, altitudes, 3, 4, colours);
  EXPECT_EQ(std::vector<int>(colours, colours + 12), std::vector<int>(12, 0));
}

}  // namespace
