#pragma once
// The hillshades of the terrain tools, kernels of the relief driver (ReliefDriver.h). Each cell
// is shaded from its 3 × 3 window (0 1 2 / 3 4 5 / 6 7 8, 4 the cell, 1 the cell on the line
// above) through a gradient, Horn's or Zevenbergen and Thorne's, lit as the method says. A
// shade is 1 to 255: the driver keeps 0 for the cells that have none (no-data, and the border
// unless the edges are computed). Shades are rounded half up from 32-bit reals.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "raster/Parallel.h"
#include "terrain/ReliefDriver.h"
#include "terrain/ReliefOptions.h"

// The options turned into what the shading of a cell needs, for cells `eastWestSpacing` apart
// along a line and `northSouthSpacing` apart from one line to the next, both in the unit of
// the altitudes (meters).
struct HillshadeTerms {
  HillshadeTerms(const ReliefOptions& options, double eastWestSpacing, double northSouthSpacing);

  enum class Light : std::int32_t {
    OneSun,            // the plain hillshade (Horn, ZevenbergenThorne)
    Multidirectional,  // four suns from the west round to the north; the azimuth is not used
    Combined,          // the plain hillshade darkened by the slope
    Igor,              // only the slopes turned from the sun darkened; the altitude is not used
  };
  double InverseEastWest;    // 1 / east-west spacing
  double InverseNorthSouth;  // −1 / north-south spacing: lines run southwards
  double ZScaled;            // z / 8 for Horn's gradient, z / 2 for Zevenbergen and Thorne's
  double SquareZ;            // ZScaled²
  double SinAltitude;
  double CosAltitudeZ;       // cos(altitude) · ZScaled
  double CosAzimuth;
  double SinAzimuth;
  double IgorLightAspect;    // the aspect, in radians, of a face turned to the sun (igor)
};

// The kernel's pieces are put into the loop over cells, so that it works on several cells at
// once.
#if defined(__GNUC__) || defined(__clang__)
#define HILLSHADE_INLINE [[gnu::always_inline]] inline
#else
#define HILLSHADE_INLINE inline
#endif

namespace hillshade {

inline constexpr double Pi = 3.14159265358979323846;

struct Gradient {
  double X;  // the fall towards the east
  double Y;  // the fall towards the north
};

// The gradient of the window whose cell i (0 to 8) is at(i).
template <bool ZevenbergenThorne, typename Window>
HILLSHADE_INLINE Gradient GradientOf(const Window& at, const HillshadeTerms& terms) {
  if constexpr (ZevenbergenThorne)
    return {(at(3) - at(5)) * terms.InverseEastWest, (at(7) - at(1)) * terms.InverseNorthSouth};
  return {((at(0) + at(3) + at(3) + at(6)) - (at(2) + at(5) + at(5) + at(8))) * terms.InverseEastWest,
          ((at(6) + at(7) + at(7) + at(8)) - (at(0) + at(1) + at(1) + at(2))) * terms.InverseNorthSouth};
}

// sin(altitude) − cos(altitude) · z · (y cos(azimuth) − x sin(azimuth)): the lighting of the
// face by the sun, before it is divided by the length of the face's normal.
HILLSHADE_INLINE double Lighting(Gradient g, const HillshadeTerms& terms) {
  return terms.SinAltitude - (g.Y * terms.CosAzimuth - g.X * terms.SinAzimuth) * terms.CosAltitudeZ;
}

// The angle between two directions, 0 to π.
double AngleBetween(double a, double b);

// The shade of a face, 1 to 255 before it is rounded.
template <HillshadeTerms::Light Light>
HILLSHADE_INLINE float ShadeOf(Gradient g, const HillshadeTerms& terms) {
  using L = HillshadeTerms::Light;
  const double squares = g.X * g.X + g.Y * g.Y;
  if constexpr (Light == L::OneSun) {
    const double lit = 254 * Lighting(g, terms) / std::sqrt(1 + terms.SquareZ * squares);
    return static_cast<float>(lit <= 0 ? 1.0 : 1.0 + lit);
  } else if constexpr (Light == L::Multidirectional) {
    // Suns at 225°, 270°, 315° and 360°, each weighted by sin²(aspect − its azimuth), which is
    // d² / (x² + y²) with d = y cos(azimuth) − x sin(azimuth).
    if (squares == 0) return static_cast<float>(1 + 254 * terms.SinAltitude);
    constexpr double sqrtHalf = 0.70710678118654752440;
    const double along[4] = {sqrtHalf * (g.X - g.Y), g.X, sqrtHalf * (g.X + g.Y), g.Y};
    double weighted = 0;
    for (double d : along) weighted += d * d * std::max(0.0, terms.SinAltitude - d * terms.CosAltitudeZ);
    return static_cast<float>(1 + 127 * weighted / (squares * std::sqrt(1 + terms.SquareZ * squares)));
  } else if constexpr (Light == L::Combined) {
    const double slope = squares * terms.SquareZ;
    const double cosine = Lighting(g, terms) / std::sqrt(1 + slope);
    const double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
    const double shade = 1 - angle * std::atan(std::sqrt(slope)) / (Pi * Pi / 4);
    return static_cast<float>(shade <= 0 ? 1.0 : 1.0 + 254 * shade);
  } else {
    const double slopeDegrees = std::atan(std::sqrt(squares) * terms.ZScaled) * (180 / Pi);
    const double turnedAway = 1 - AngleBetween(std::atan2(g.Y, g.X), terms.IgorLightAspect) / Pi;
    // 0 is kept for no-data: a wall of 90° turned from the sun is 1
    return static_cast<float>(std::max(1.0, 255 * (1 - slopeDegrees / 90 * turnedAway)));
  }
}

HILLSHADE_INLINE std::uint8_t ByteOf(float shade) { return static_cast<std::uint8_t>(std::min(shade, 255.0f) + 0.5f); }

}  // namespace hillshade

template <bool ZevenbergenThorne, HillshadeTerms::Light Light>
class HillshadeKernel {
 public:
  static constexpr ReliefReach Reach = ReliefReach::Window3x3;
  using LineTerms = HillshadeTerms;

  explicit HillshadeKernel(const ReliefOptions& options) : options_(options) {}

  LineTerms TermsOf(const ReliefSpacing& spacing) const {
    return HillshadeTerms(options_, spacing.EastWest, spacing.NorthSouth);
  }

  // The window is read straight from the rows, with no array of its own, so that the loop
  // works on several cells at once.
  void ShadeRow(const LineTerms& terms, const ReliefRows& rows, int count, std::uint8_t* gray) const {
    using namespace hillshade;
    const double* lines[3] = {rows.Above - 1, rows.Centre - 1, rows.Below - 1};
    VECTOR_LOOP
    for (int k = 0; k < count; ++k) {
      const auto at = [&lines, k](int i) { return lines[i / 3][k + i % 3]; };
      gray[k] = ByteOf(ShadeOf<Light>(GradientOf<ZevenbergenThorne>(at, terms), terms));
    }
  }

  std::uint8_t ShadeCell(const LineTerms& terms, const double window[9]) const {
    using namespace hillshade;
    const auto at = [window](int i) { return window[i]; };
    return ByteOf(ShadeOf<Light>(GradientOf<ZevenbergenThorne>(at, terms), terms));
  }

 private:
  ReliefOptions options_;
};
