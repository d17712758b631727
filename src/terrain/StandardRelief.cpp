/*
 * Prepares the numbers the shading loops reuse: the constructor does the sun's trigonometry once,
 * and TermsOf combines it with each line's spacing.
 */
#include "terrain/StandardRelief.h"

namespace {

constexpr double SunElevationDegrees = 30;
constexpr double SunAzimuthDegrees = 45;
constexpr long double OneOver180 = 1.0L / 180.0L;

}  // namespace

StandardRelief::StandardRelief(double zFactor) : zFactor_(zFactor) {
  const long double degreesToRadians = 4 * std::atan(1.0L) * OneOver180;
  const double elevation = static_cast<double>(SunElevationDegrees * degreesToRadians);
  const double azimuth = static_cast<double>(SunAzimuthDegrees * degreesToRadians);
  a_ = std::cos(elevation) * std::cos(azimuth);
  b_ = std::cos(elevation) * std::sin(azimuth);
  sinElevation_ = std::sin(elevation);
}

StandardRelief::LineTerms StandardRelief::TermsOf(const ReliefSpacing& spacing) const {
  // A z-factor of 2 turns 30 m into 15 m, which doubles the slopes.
  const double eastWest = spacing.EastWest / zFactor_;
  const double northSouth = spacing.NorthSouth / zFactor_;
  LineTerms terms;
  terms.A = a_;
  terms.B = b_;
  // Grows with the spacing as √P2 does, so flat ground of any positive spacing gets shade sin 30°
  // = 0.5, gray 127.
  terms.C = sinElevation_ * eastWest;
  terms.P2 = eastWest * eastWest;
  // Equal spacings (0 included) keep the arithmetic of one pixel size.
  terms.Ratio = eastWest == northSouth ? 1.0 : eastWest / northSouth;
  return terms;
}
