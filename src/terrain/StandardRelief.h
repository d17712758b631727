#pragma once
// The program's own shading, a kernel of the relief driver (ReliefDriver.h): each cell's gray
// tone is the lighting of its plane, built from its two forward differences, by a sun 30°
// above the horizon at 45° clockwise from the top of the raster (light from the upper right).
// Shades run from 0 to 255; a cell lit from behind, or whose lighting is not a number, gets 0.

#include <cmath>
#include <cstdint>

#include "raster/Parallel.h"
#include "terrain/ReliefDriver.h"

class StandardRelief {
 public:
  static constexpr ReliefReach Reach = ReliefReach::NextLineAndColumn;

  // The sun and the spacing of one line. With the differences towards the next line taken
  // × Ratio, the shade is (A·dl − B·dc + C) / √(dl² + dc² + P2) for cells whose spacing is
  // the east-west one both ways; Ratio is exactly 1 where the two spacings are equal.
  struct LineTerms {
    double A = 0;      // cos(elevation) · cos(azimuth): weight of the step to the next line
    double B = 0;      // cos(elevation) · sin(azimuth): weight of the step to the next column
    double C = 0;      // sin(elevation) · east-west spacing
    double P2 = 0;     // east-west spacing²
    double Ratio = 1;  // east-west spacing / north-south spacing
  };

  // The z-factor multiplies the altitudes' differences, which is dividing the spacing by it.
  explicit StandardRelief(double zFactor = 1);
  LineTerms TermsOf(const ReliefSpacing& spacing) const;

  void ShadeRow(const LineTerms& terms, const ReliefRows& rows, int count, std::uint8_t* gray) const {
    const double a = terms.A;
    const double b = terms.B;
    const double c = terms.C;
    const double p2 = terms.P2;
    const double ratio = terms.Ratio;
    const double* row = rows.Centre;
    const double* next = rows.Below;
    VECTOR_LOOP
    for (int j = 0; j < count; ++j) gray[j] = Gray(a, b, c, p2, ratio, row[j], row[j + 1], next[j]);
  }

  std::uint8_t ShadeCell(const LineTerms& terms, const double window[9]) const {
    return Gray(terms.A, terms.B, terms.C, terms.P2, terms.Ratio, window[4], window[5], window[7]);
  }

 private:
  // Not 256: a face turned square to the sun (shade 1) gives 255.
  static constexpr double GrayScale = 255.999;

  static std::uint8_t Gray(double a, double b, double c, double p2, double ratio, double z,
                           double right, double below) {
    const double dl = (below - z) * ratio;
    const double dc = right - z;
    const double shade = (a * dl - b * dc + c) / std::sqrt(dl * dl + dc * dc + p2);
    // A shade that is not a number fails the test and gives 0, as a negative one does; the
    // others lie between 0 and 1.
    const double lit = shade >= 0 ? shade : 0.0;
    return static_cast<std::uint8_t>(static_cast<int>(GrayScale * lit));
  }

  double a_ = 0;
  double b_ = 0;
  double sinElevation_ = 0;
  double zFactor_ = 1;
};
