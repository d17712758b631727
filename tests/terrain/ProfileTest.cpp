#include "terrain/Profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "geo/Geodesic.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Cells of 10 m from 1000 east and 2000 north: 45 lines of 50 columns.
const GridPlace Place{{45, 50}, 1000, 2000, 10, 10};

// The plane 2 m a column and 3 m a line, with the no-data cells given, read cell by cell.
ValueRows Plane(std::vector<CellPosition> noData = {}) {
  auto cells = std::make_shared<std::vector<double>>(Place.Size.Cells());
  for (int line = 0; line < Place.Size.Lines; ++line)
    for (int column = 0; column < Place.Size.Columns; ++column)
      (*cells)[static_cast<std::size_t>(line) * Place.Size.Columns + column] = 2.0 * column + 3.0 * line;
  for (const CellPosition& cell : noData)
    (*cells)[static_cast<std::size_t>(cell.Line) * Place.Size.Columns + cell.Column] = -9999;
  ValueRows rows;
  rows.Size = Place.Size;
  rows.At = [cells](int line, int column) { return (*cells)[static_cast<std::size_t>(line) * Place.Size.Columns + column]; };
  return rows;
}

double Straight(const MapPoint& from, const MapPoint& to) { return std::hypot(to.X - from.X, to.Y - from.Y); }

std::vector<ProfileSample> Samples(const std::vector<MapPoint>& points, double step) {
  std::string error;
  std::vector<ProfileSample> samples = PlaceProfileSamples(points, Place, step, Straight, error);
  EXPECT_EQ(error, "");
  return samples;
}

TEST(Profile, AcrossAPlaneSamplesEveryStepAndEachSegmentsEndsOnce) {
  // 500 m to the south-east, then 130 m back north, then nowhere.
  const std::vector<MapPoint> points = {{1005, 1995}, {1305, 1595}, {1305, 1725}, {1305, 1725}};
  std::vector<ProfileSample> samples = Samples(points, 50);
  ReadProfileValues(samples, Place, Plane(), NoData{true, -9999}, ProfileValue::CellThatHolds);
  const std::vector<double> distances = {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 630};
  ASSERT_EQ(samples.size(), distances.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE(i);
    const ProfileSample& sample = samples[i];
    EXPECT_NEAR(sample.Distance, distances[i], 1e-9);
    const MapPoint expected = i <= 10 ? MapPoint{1005 + 30.0 * i, 1995 - 40.0 * i}
                                      : MapPoint{1305, 1595 + 50.0 * (i - 10) - (i == 13 ? 20 : 0)};
    EXPECT_NEAR(sample.Point.X, expected.X, 1e-9);
    EXPECT_NEAR(sample.Point.Y, expected.Y, 1e-9);
    // the cell that holds the point is the floor of its place
    const CellPosition cell{static_cast<int>(std::floor((2000 - sample.Point.Y + 1e-9) / 10)),
                            static_cast<int>(std::floor((sample.Point.X - 1000 + 1e-9) / 10))};
    EXPECT_EQ(sample.Cell, cell);
    ASSERT_TRUE(sample.HasValue);
    EXPECT_EQ(sample.Value, 2.0 * cell.Column + 3.0 * cell.Line);
  }
  EXPECT_EQ(samples[10].Point, (MapPoint{1305, 1595}));
  EXPECT_EQ(samples[10].Cell, (CellPosition{40, 30}));

  // A plane's value between cell centres is the plane itself.
  ReadProfileValues(samples, Place, Plane(), NoData{true, -9999}, ProfileValue::Bilinear);
  for (const ProfileSample& sample : samples) {
    const double column = (sample.Point.X - 1000) / 10 - 0.5;
    const double line = (2000 - sample.Point.Y) / 10 - 0.5;
    ASSERT_TRUE(sample.HasValue);
    EXPECT_NEAR(sample.Value, 2 * std::clamp(column, 0.0, 49.0) + 3 * std::clamp(line, 0.0, 44.0), 1e-9);
  }
}

TEST(Profile, NoDataLeavesGapsAndTheSummaryGoesOverThem) {
  // Along line 2 from column 0 to 9, one cell a step: columns 4 and 5 hold no data.
  const std::vector<MapPoint> points = {{1005, 1975}, {1095, 1975}};
  std::vector<ProfileSample> samples = Samples(points, 10);
  ASSERT_EQ(samples.size(), 10u);
  const ValueRows plane = Plane({{2, 4}, {2, 5}});
  ReadProfileValues(samples, Place, plane, NoData{true, -9999}, ProfileValue::CellThatHolds);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(samples[i].HasValue, i != 4 && i != 5) << i;
  ProfileSummary summary = SummaryOf(samples);
  EXPECT_EQ(summary.Length, 90);
  EXPECT_TRUE(summary.HasValues);
  EXPECT_EQ(summary.Minimum, 6);
  EXPECT_EQ(summary.Maximum, 24);
  EXPECT_EQ(summary.Ascent, 18);
  EXPECT_EQ(summary.Descent, 0);

  // Half-way between the centres of columns 3 and 4, column 3 holding the point: the no-data
  // neighbour is left out; in column 4 the sample has no value.
  std::vector<ProfileSample> between = Samples({{1039, 1975}, {1041, 1975}}, 10);
  ReadProfileValues(between, Place, plane, NoData{true, -9999}, ProfileValue::Bilinear);
  ASSERT_EQ(between.size(), 2u);
  EXPECT_TRUE(between[0].HasValue);
  EXPECT_EQ(between[0].Value, 2 * 3 + 3 * 2);
  EXPECT_FALSE(between[1].HasValue);

  // A NaN is no-data whatever the no-data value; a profile that falls all the way has no ascent.
  std::vector<ProfileSample> falling = Samples({{1005, 1605}, {1495, 1605}}, 10);
  ValueRows nan = Plane();
  nan.At = [](int, int column) { return column == 20 ? NaN : 100.0 - column; };
  ReadProfileValues(falling, Place, nan, NoData{}, ProfileValue::CellThatHolds);
  summary = SummaryOf(falling);
  EXPECT_FALSE(falling[20].HasValue);
  EXPECT_EQ(summary.Ascent, 0);
  EXPECT_EQ(summary.Descent, 49);
  EXPECT_EQ(summary.Minimum, 51);
}

TEST(Profile, AStepThatMakesTooManySamplesIsRefused) {
  std::string error;
  EXPECT_TRUE(PlaceProfileSamples({{1005, 1995}, {1495, 1605}}, Place, 1e-9, Straight, error).empty());
  EXPECT_EQ(error, "the profile would take more than 20000000 samples: take a longer step");
}

TEST(Profile, OnAGeographicGridIsMeasuredOnTheEllipsoid) {
  const Geodesic geodesic = Geodesic::On(Ellipsoid::Wgs84());
  if (!geodesic.Ok()) GTEST_SKIP() << geodesic.Error();
  const MapDistance onTheEllipsoid = [&](const MapPoint& from, const MapPoint& to) {
    return geodesic.Meters(from.X, from.Y, to.X, to.Y);
  };
  // Cells of a degree across the equator, from 10° W; along it a degree is a · π / 180.
  const GridPlace degrees{{2, 20}, -10, 1, 1, 1};
  const double degree = Ellipsoid::Wgs84().SemiMajorMeters * std::acos(-1.0) / 180;
  std::string error;
  const std::vector<ProfileSample> samples =
      PlaceProfileSamples({{-9.5, 0}, {9.5, 0}}, degrees, 10000, onTheEllipsoid, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(samples.size(), 213u);  // 19 degrees are 2 115 070 m
  EXPECT_NEAR(samples.back().Distance, 19 * degree, 1e-6);
  for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
    EXPECT_EQ(samples[i].Distance, 10000.0 * i);
    EXPECT_NEAR(samples[i].Point.X, -9.5 + 10000.0 * i / degree, 1e-9);
    EXPECT_EQ(samples[i].Cell.Line, 1);
  }
  // Along a meridian a degree grows longer to the north: the samples are still a step apart.
  const GridPlace north{{10, 1}, 5, 50, 1, 1};
  const std::vector<ProfileSample> meridian =
      PlaceProfileSamples({{5.5, 40.5}, {5.5, 49.5}}, north, 1000, onTheEllipsoid, error);
  for (std::size_t i = 1; i + 1 < meridian.size(); ++i)
    EXPECT_NEAR(geodesic.Meters(5.5, 40.5, meridian[i].Point.X, meridian[i].Point.Y), 1000.0 * i, 1e-6);
  EXPECT_EQ(meridian.size(), 1002u);  // 9 degrees of the meridian are a little over 1000 km
}

TEST(Profile, CellsTallerThanWideAreFoundAndInterpolatedByTheirHeight) {
  // 4 lines of 20 m, 4 columns of 10 m, from 0 east and 80 north; the plane 2 a column, 3 a line.
  const GridPlace tall{{4, 4}, 0, 80, 10, 20};
  ValueRows rows;
  rows.Size = tall.Size;
  rows.At = [](int line, int column) { return 2.0 * column + 3.0 * line; };
  std::string error;
  // The centre of cell (1, 1), the north edge of line 2 (which is in it), and halfway from the
  // centre of (1, 1) to that of (2, 2).
  std::vector<ProfileSample> samples =
      PlaceProfileSamples({{15, 50}, {15, 40}, {20, 40}}, tall, 100, Straight, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(samples.size(), 3u);
  ReadProfileValues(samples, tall, rows, {}, ProfileValue::Bilinear);
  const CellPosition cells[] = {{1, 1}, {2, 1}, {2, 2}};
  const double values[] = {5, 5 + 1.5, 5 + 2.5};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(samples[i].Cell, cells[i]);
    EXPECT_NEAR(samples[i].Value, values[i], 1e-12);
  }
  EXPECT_EQ(tall.CentreOf({1, 1}), (MapPoint{15, 50}));
}

}  // namespace
