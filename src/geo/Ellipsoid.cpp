#include "geo/Ellipsoid.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180;

// The square of the first eccentricity.
double EccentricitySquared(const Ellipsoid& ellipsoid) {
  return ellipsoid.Flattening * (2 - ellipsoid.Flattening);
}

}  // namespace

Ellipsoid Ellipsoid::FromInverseFlattening(double semiMajorMeters, double inverseFlattening) {
  return {semiMajorMeters, inverseFlattening == 0 ? 0.0 : 1 / inverseFlattening};
}

double MetersPerDegreeOfLatitude(const Ellipsoid& ellipsoid, double latitudeDegrees) {
  // The meridian's radius of curvature: a (1 − e²) / (1 − e² sin² φ)^(3/2).
  const double e2 = EccentricitySquared(ellipsoid);
  const double sine = std::sin(latitudeDegrees * RadiansPerDegree);
  const double w = 1 - e2 * sine * sine;
  return ellipsoid.SemiMajorMeters * (1 - e2) / (w * std::sqrt(w)) * RadiansPerDegree;
}

double MetersPerDegreeOfLongitude(const Ellipsoid& ellipsoid, double latitudeDegrees) {
  // The radius of the parallel: a cos φ / (1 − e² sin² φ)^(1/2).
  if (std::fabs(latitudeDegrees) > 90) return -1;
  const double e2 = EccentricitySquared(ellipsoid);
  const double radians = latitudeDegrees * RadiansPerDegree;
  const double sine = std::sin(radians);
  const double cosine = std::fabs(latitudeDegrees) == 90 ? 0.0 : std::cos(radians);
  return ellipsoid.SemiMajorMeters * cosine / std::sqrt(1 - e2 * sine * sine) * RadiansPerDegree;
}
