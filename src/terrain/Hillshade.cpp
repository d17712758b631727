#include "terrain/Hillshade.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "raster/Parallel.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesToRadians = Pi / 180;
constexpr double SquareOfHalfPi = Pi * Pi / 4;
constexpr double SqrtHalf = 0.70710678118654752440;
// Marks a neighbour extrapolated from a no-data cell: a value that is not a number is no-data.
constexpr double Missing = std::numeric_limits<double>::quiet_NaN();

struct Gradient {
  double X;  // the fall towards the east
  double Y;  // the fall towards the north
};

template <bool ZevenbergenThorne>
Gradient GradientOf(const double* w, const HillshadeTerms& terms) {
  if constexpr (ZevenbergenThorne)
    return {(w[3] - w[5]) * terms.InverseEastWest, (w[7] - w[1]) * terms.InverseNorthSouth};
  return {((w[0] + w[3] + w[3] + w[6]) - (w[2] + w[5] + w[5] + w[8])) * terms.InverseEastWest,
          ((w[6] + w[7] + w[7] + w[8]) - (w[0] + w[1] + w[1] + w[2])) * terms.InverseNorthSouth};
}

// The lighting of a face of gradient `g` by a sun at `azimuth` (its cosine and sine), above
// the surface's cosine term: sin(altitude) − cos(altitude) · z · (y cos(azimuth) − x sin(azimuth)).
double Lighting(Gradient g, const HillshadeTerms& terms, double cosAzimuth, double sinAzimuth) {
  return terms.SinAltitude - (g.Y * cosAzimuth - g.X * sinAzimuth) * terms.CosAltitudeZ;
}

// The angle between two directions, 0 to π.
double AngleBetween(double a, double b) {
  auto normalised = [](double angle) {
    angle = std::fmod(angle, 2 * Pi);
    return angle < 0 ? angle + 2 * Pi : angle;
  };
  const double difference = std::abs(normalised(a) - normalised(b));
  return difference > Pi ? 2 * Pi - difference : difference;
}

// The shade of a face, 1 to 255 before it is rounded, as a 32-bit real.
template <HillshadeTerms::Light Light>
float ShadeOf(Gradient g, const HillshadeTerms& terms) {
  const double squares = g.X * g.X + g.Y * g.Y;
  if constexpr (Light == HillshadeTerms::Light::OneSun) {
    const double lit = 254 * Lighting(g, terms, terms.CosAzimuth, terms.SinAzimuth) /
                       std::sqrt(1 + terms.SquareZ * squares);
    return static_cast<float>(lit <= 0 ? 1.0 : 1.0 + lit);
  } else if constexpr (Light == HillshadeTerms::Light::Multidirectional) {
    // Four suns, at 225°, 270°, 315° and 360°, each weighted by sin²(aspect − its azimuth),
    // which is (y cos(azimuth) − x sin(azimuth))² / (x² + y²).
    if (squares == 0) return static_cast<float>(1 + 254 * terms.SinAltitude);
    const double along[4] = {SqrtHalf * (g.X - g.Y), g.X, SqrtHalf * (g.X + g.Y), g.Y};
    double weighted = 0;
    for (double d : along) weighted += d * d * std::max(0.0, terms.SinAltitude - d * terms.CosAltitudeZ);
    return static_cast<float>(1 + 127 * weighted / (squares * std::sqrt(1 + terms.SquareZ * squares)));
  } else if constexpr (Light == HillshadeTerms::Light::Combined) {
    // the hillshade's angle darkened by the slope
    const double slope = squares * terms.SquareZ;
    const double cosine = Lighting(g, terms, terms.CosAzimuth, terms.SinAzimuth) / std::sqrt(1 + slope);
    const double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
    const double shade = 1 - angle * std::atan(std::sqrt(slope)) / SquareOfHalfPi;
    return static_cast<float>(shade <= 0 ? 1.0 : 1.0 + 254 * shade);
  } else {
    // Igor's: only the slopes turned from the sun are darkened, by their steepness.
    const double slopeDegrees = std::atan(std::sqrt(squares) * terms.ZScaled) / DegreesToRadians;
    const double turnedAway = 1 - AngleBetween(std::atan2(g.Y, g.X), terms.IgorLightAspect) / Pi;
    // 0 stays for no-data: a wall of 90° turned from the sun is 1
    return static_cast<float>(std::max(1.0, 255 * (1 - slopeDegrees / 90 * turnedAway)));
  }
}

// Rounded half up, as a shade is put into a byte.
std::uint8_t ByteOf(float shade) { return static_cast<std::uint8_t>(std::min(shade, 255.0f) + 0.5f); }

template <bool ZevenbergenThorne, HillshadeTerms::Light Light>
std::uint8_t ShadeWindow(const HillshadeTerms& terms, const double* window) {
  return ByteOf(ShadeOf<Light>(GradientOf<ZevenbergenThorne>(window, terms), terms));
}

bool AnyNoData(const NoData& noData, const double* cells, int count) {
  int found = 0;
  VECTOR_LOOP
  for (int k = 0; k < count; ++k) found |= noData.Holds(cells[k]) ? 1 : 0;
  return found != 0;
}

// a extended one cell beyond b; missing when either is no-data.
double Extrapolated(const NoData& noData, double a, double b) {
  return noData.Holds(a) || noData.Holds(b) ? Missing : 2 * a - b;
}

// The window of cell k of the span by the border and no-data rule; false when the cell has
// no shade.
bool BorderWindow(const HillshadeTerms& terms, const NoData& noData, const WindowRows& rows, int k,
                  int count, double* w) {
  const double centre = rows.Row[k];
  if (noData.Holds(centre)) return false;
  const bool left = k > 0 || rows.HasLeft;
  const bool right = k < count - 1 || rows.HasRight;
  const bool inside = rows.Above && rows.Below && left && right;
  if (!inside && !terms.ComputeEdges) return false;
  // one line or one column has no gradient across it
  if ((!rows.Above && !rows.Below) || (!left && !right)) return false;
  const int kl = left ? k - 1 : k;
  const int kr = right ? k + 1 : k;
  if (!rows.Above || !rows.Below) {
    // the first or the last line: the line beyond it extrapolated, the sides kept
    const double* beside = rows.Above ? rows.Above : rows.Below;
    auto cellsOf = [&](const double* r) { return std::array<double, 3>{r[kl], r[k], r[kr]}; };
    const std::array<double, 3> outer = {Extrapolated(noData, rows.Row[kl], beside[kl]),
                                         Extrapolated(noData, centre, beside[k]),
                                         Extrapolated(noData, rows.Row[kr], beside[kr])};
    const std::array<double, 3> lines[3] = {rows.Above ? cellsOf(rows.Above) : outer, cellsOf(rows.Row),
                                            rows.Below ? cellsOf(rows.Below) : outer};
    for (int l = 0; l < 3; ++l) std::copy(lines[l].begin(), lines[l].end(), w + 3 * l);
  } else {
    const double* lines[3] = {rows.Above, rows.Row, rows.Below};
    for (int l = 0; l < 3; ++l) {
      const double* r = lines[l];
      w[3 * l] = left ? r[k - 1] : Extrapolated(noData, r[k], r[k + 1]);
      w[3 * l + 1] = r[k];
      w[3 * l + 2] = right ? r[k + 1] : Extrapolated(noData, r[k], r[k - 1]);
    }
  }
  for (int i = 0; i < 9; ++i) {
    if (!noData.Holds(w[i])) continue;
    if (!terms.ComputeEdges) return false;
    w[i] = centre;
  }
  return true;
}

template <bool ZevenbergenThorne, HillshadeTerms::Light Light>
void ShadeLine(const HillshadeTerms& terms, const NoData& noData, const WindowRows& rows, int count,
               std::uint8_t* gray) {
  auto shadeByRule = [&](int k) {
    double w[9];
    gray[k] = BorderWindow(terms, noData, rows, k, count, w)
                  ? ShadeWindow<ZevenbergenThorne, Light>(terms, w)
                  : 0;
  };
  // the cells whose whole window lies inside the raster
  const int first = rows.HasLeft ? 0 : 1;
  const int end = rows.HasRight ? count : count - 1;
  const bool clear = rows.Above && rows.Below && first < end &&
                     !AnyNoData(noData, rows.Above + first - 1, end - first + 2) &&
                     !AnyNoData(noData, rows.Row + first - 1, end - first + 2) &&
                     !AnyNoData(noData, rows.Below + first - 1, end - first + 2);
  if (!clear) {
    for (int k = 0; k < count; ++k) shadeByRule(k);
    return;
  }
  for (int k = 0; k < first; ++k) shadeByRule(k);
  const double* a = rows.Above;
  const double* r = rows.Row;
  const double* b = rows.Below;
  VECTOR_LOOP
  for (int k = first; k < end; ++k) {
    const double w[9] = {a[k - 1], a[k], a[k + 1], r[k - 1], r[k], r[k + 1], b[k - 1], b[k], b[k + 1]};
    gray[k] = ShadeWindow<ZevenbergenThorne, Light>(terms, w);
  }
  for (int k = std::max(end, first); k < count; ++k) shadeByRule(k);
}

template <bool ZevenbergenThorne>
void ShadeLineOfMethod(const HillshadeTerms& terms, const NoData& noData, const WindowRows& rows,
                       int count, std::uint8_t* gray) {
  using Light = HillshadeTerms::Light;
  switch (terms.Lighting) {
    case Light::OneSun: return ShadeLine<ZevenbergenThorne, Light::OneSun>(terms, noData, rows, count, gray);
    case Light::Multidirectional:
      return ShadeLine<ZevenbergenThorne, Light::Multidirectional>(terms, noData, rows, count, gray);
    case Light::Combined: return ShadeLine<ZevenbergenThorne, Light::Combined>(terms, noData, rows, count, gray);
    case Light::Igor: return ShadeLine<ZevenbergenThorne, Light::Igor>(terms, noData, rows, count, gray);
  }
}

HillshadeTerms::Light LightOf(ReliefMethod method) {
  switch (method) {
    case ReliefMethod::Multidirectional: return HillshadeTerms::Light::Multidirectional;
    case ReliefMethod::Combined: return HillshadeTerms::Light::Combined;
    case ReliefMethod::Igor: return HillshadeTerms::Light::Igor;
    default: return HillshadeTerms::Light::OneSun;
  }
}

}  // namespace

HillshadeTerms::HillshadeTerms(const ReliefOptions& options, double eastWestSpacing,
                               double northSouthSpacing)
    : Lighting(LightOf(options.Method)),
      ZevenbergenThorne(options.Method == ReliefMethod::ZevenbergenThorne),
      ComputeEdges(options.ComputeEdges),
      InverseEastWest(1 / eastWestSpacing),
      InverseNorthSouth(-1 / northSouthSpacing) {
  ZScaled = options.ZFactor / (ZevenbergenThorne ? 2 : 8);
  SquareZ = ZScaled * ZScaled;
  const double altitude = options.AltitudeDegrees * DegreesToRadians;
  const double azimuth = options.AzimuthDegrees * DegreesToRadians;
  SinAltitude = std::sin(altitude);
  CosAltitudeZ = std::cos(altitude) * ZScaled;
  CosAzimuth = std::cos(azimuth);
  SinAzimuth = std::sin(azimuth);
  IgorLightAspect = Pi / 2 + azimuth;
}

void HillshadeLine(const HillshadeTerms& terms, const NoData& noData, const WindowRows& rows, int count,
                   std::uint8_t* gray) {
  if (count <= 0) return;
  if (terms.ZevenbergenThorne) return ShadeLineOfMethod<true>(terms, noData, rows, count, gray);
  ShadeLineOfMethod<false>(terms, noData, rows, count, gray);
}
