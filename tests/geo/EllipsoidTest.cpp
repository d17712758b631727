#include "geo/Ellipsoid.h"

#include <gtest/gtest.h>

// The lengths of a degree on WGS 84, as geodesy's tables give them.
TEST(Ellipsoid, ADegreeOnWgs84HasTheLengthOfTheTables) {
  const Ellipsoid wgs84 = Ellipsoid::Wgs84();
  struct Case {
    double latitude;
    double latitudeMeters;
    double longitudeMeters;
  };
  for (const Case& c : {Case{0, 110574.276, 111319.491}, Case{45, 111131.777, 78846.835},
                        Case{60, 111412.287, 55800.002}, Case{-60, 111412.287, 55800.002}}) {
    SCOPED_TRACE(c.latitude);
    EXPECT_NEAR(MetersPerDegreeOfLatitude(wgs84, c.latitude), c.latitudeMeters, 0.01);
    EXPECT_NEAR(MetersPerDegreeOfLongitude(wgs84, c.latitude), c.longitudeMeters, 0.01);
  }
}

TEST(Ellipsoid, AParallelHasNoLengthAtThePoleAndNoneBeyond) {
  const Ellipsoid wgs84 = Ellipsoid::Wgs84();
  EXPECT_EQ(MetersPerDegreeOfLongitude(wgs84, 90), 0);
  EXPECT_EQ(MetersPerDegreeOfLongitude(wgs84, -90), 0);
  EXPECT_LT(MetersPerDegreeOfLongitude(wgs84, 90.5), 0);
  // On a sphere a degree is the same length along every meridian.
  const Ellipsoid sphere = Ellipsoid::FromInverseFlattening(6371000, 0);
  EXPECT_DOUBLE_EQ(MetersPerDegreeOfLatitude(sphere, 0), MetersPerDegreeOfLatitude(sphere, 70));
  EXPECT_NEAR(MetersPerDegreeOfLongitude(sphere, 60), MetersPerDegreeOfLatitude(sphere, 60) / 2, 1e-6);
}
