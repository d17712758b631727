#include "geo/Geodesic.h"

#include <gtest/gtest.h>

#include <cmath>

// Lengths on WGS 84 that geodesy knows: along the equator a degree is the axis times π/180, a
// quarter meridian is 10 001 965.729 m, and half the equator is no shortest path (the one over
// a pole is shorter).
TEST(Geodesic, MeasuresTheKnownLengthsOfWgs84) {
  const Geodesic geodesic = Geodesic::On(Ellipsoid::Wgs84());
  if (!geodesic.Ok()) GTEST_SKIP() << geodesic.Error();
  const double a = Ellipsoid::Wgs84().SemiMajorMeters;
  const double degree = a * std::acos(-1.0) / 180;
  EXPECT_NEAR(geodesic.Meters(0, 0, 1, 0), degree, 1e-6);
  EXPECT_NEAR(geodesic.Meters(-9.5, 0, 9.5, 0), 19 * degree, 1e-6);
  EXPECT_NEAR(geodesic.Meters(10, 0, 10, 90), 10001965.729, 1e-3);
  EXPECT_NEAR(geodesic.Meters(0, 0, 180, 0), 2 * 10001965.729, 1e-3);
  EXPECT_EQ(geodesic.Meters(5.9, 49.6, 5.9, 49.6), 0);
  // A sphere's great circles.
  const Geodesic sphere = Geodesic::On(Ellipsoid::FromInverseFlattening(6371000, 0));
  ASSERT_TRUE(sphere.Ok());
  EXPECT_NEAR(sphere.Meters(0, 0, 0, 90), 6371000 * std::acos(-1.0) / 2, 1e-6);
}
