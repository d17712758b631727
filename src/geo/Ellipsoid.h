#pragma once
// The ellipsoid of a geographic coordinate system and the length on the ground of one degree of
// latitude and of longitude at a given latitude.

// An ellipsoid of revolution: its semi-major axis in meters and its flattening.
struct Ellipsoid {
  double SemiMajorMeters = 6378137.0;
  double Flattening = 1 / 298.257223563;  // 0 for a sphere

  // The ellipsoid of WGS 84.
  static Ellipsoid Wgs84() { return {}; }
  // An ellipsoid from its axis and its inverse flattening, as WKT gives them (0 for a sphere).
  static Ellipsoid FromInverseFlattening(double semiMajorMeters, double inverseFlattening);
};

// Meters along a meridian for one degree of latitude, at `latitudeDegrees`.
double MetersPerDegreeOfLatitude(const Ellipsoid& ellipsoid, double latitudeDegrees);

// Meters along a parallel for one degree of longitude, at `latitudeDegrees`: 0 at the poles, a
// tiny number or 0 at latitudes a hair short of them, and negative beyond them (|latitude| > 90),
// where a spacing has no meaning.
double MetersPerDegreeOfLongitude(const Ellipsoid& ellipsoid, double latitudeDegrees);
