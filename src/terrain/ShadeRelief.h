#pragma once
// The shaded relief of a DEM: each cell's gray tone is the lighting of its plane by a sun 30°
// above the horizon, at 45° clockwise from the top of the raster (light from the upper right).

#include <cstdint>

#include "raster/RowGrid.h"

// The sun's light on cells of `pixelSize` meters.
struct ReliefLighting {
  explicit ReliefLighting(double pixelSize);
  double A = 0;   // cos(elevation) · cos(azimuth): weight of the step to the next line
  double B = 0;   // cos(elevation) · sin(azimuth): weight of the step to the next column
  double C = 0;   // sin(elevation) · pixel size
  double P2 = 0;  // pixel size²
};

// The gray tones of `count` cells of a line from their altitudes (`row`, which holds one more,
// the next column's) and those of the next line (`next`, the same cells): each cell is lit
// through its forward differences. A cell whose lighting is negative or not a number gets 0.
void ShadeReliefRow(const ReliefLighting& lighting, const double* row, const double* next,
                    int count, std::uint8_t* gray);

// Writes the relief of `size` altitudes (meters, cells of `pixelSize` meters) into `gray`.
// The last line and the last column are not shaded: they keep what `gray` holds (0 in a
// freshly allocated grid). Nothing is written when either grid is smaller than the given size.
void ShadeRelief(const DoubleGrid& dem, double pixelSize, RasterSize size, ByteGrid& gray);
