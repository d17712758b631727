#pragma once
// The hillshades of the terrain tools. Each cell is shaded from the 3 × 3 window of altitudes
// around it, laid out
//   0 1 2
//   3 4 5
//   6 7 8
// (4 the cell, 1 the cell on the line above it, 3 the cell on its left), through a gradient
// (Horn's, or Zevenbergen and Thorne's), lit as the method says. A shade is 1 to 255; 0 is
// kept for the cells that have none: no-data, and, unless the edges are computed, the border
// of the raster and the cells next to no-data.
//
// With the edges computed, a neighbour beyond the first or last line is 2a − b from the two
// cells of its column inside the raster (a the nearer); beyond the first or last column, in
// the lines between, 2a − b from the two cells of its line; at the corners, a neighbour beside
// the raster's side is the cell in its line at the side. A neighbour that is no-data (or is
// extrapolated from one) takes the cell's own altitude, so that no-data leaves no halo.

#include <cstdint>

#include "terrain/NoData.h"
#include "terrain/ReliefOptions.h"

// The options turned into what the shading of a cell needs, for cells `eastWestSpacing` apart
// along a line and `northSouthSpacing` apart from one line to the next, both in the unit of
// the altitudes (meters). The method must be one of the 3 × 3 ones (not Standard).
struct HillshadeTerms {
  HillshadeTerms(const ReliefOptions& options, double eastWestSpacing, double northSouthSpacing);

  enum class Light : std::int32_t {
    OneSun,            // the plain hillshade (Horn, ZevenbergenThorne)
    Multidirectional,  // four suns from the west round to the north; the azimuth is not used
    Combined,          // the plain hillshade darkened by the slope
    Igor,              // only the slopes turned from the sun darkened; the altitude is not used
  };
  Light Lighting;
  bool ZevenbergenThorne;  // the gradient of Zevenbergen and Thorne rather than Horn's
  bool ComputeEdges;
  double InverseEastWest;   // 1 / east-west spacing
  double InverseNorthSouth; // −1 / north-south spacing: lines run southwards
  double ZScaled;           // z / 8 for Horn's gradient, z / 2 for Zevenbergen and Thorne's
  double SquareZ;           // ZScaled²
  double SinAltitude;
  double CosAltitudeZ;      // cos(altitude) · ZScaled
  double CosAzimuth;
  double SinAzimuth;
  double IgorLightAspect;   // the aspect, in radians, of a face turned to the sun (igor)
};

// The rows of the windows of a span of cells of one line: each points at the altitude of the
// span's first cell. `Above` and `Below` are null on the raster's first and last line.
struct WindowRows {
  const double* Above = nullptr;
  const double* Row = nullptr;
  const double* Below = nullptr;
  bool HasLeft = false;   // the raster has a column before the span (read at index −1)
  bool HasRight = false;  // the raster has a column after the span (read at index `count`)
};

// The shades of `count` cells of one line.
void HillshadeLine(const HillshadeTerms& terms, const NoData& noData, const WindowRows& rows,
                   int count, std::uint8_t* gray);
