#pragma once
// The shaded relief of a DEM: each cell's gray tone is the lighting of its plane by a sun 30°
// above the horizon, at 45° clockwise from the top of the raster (light from the upper right).

#include "raster/RowGrid.h"

// Writes the relief of `size` altitudes (meters, cells of `pixelSize` meters) into `gray`.
// The last line and the last column are not shaded: they keep what `gray` holds (0 in a
// freshly allocated grid). A cell whose lighting is negative or not a number gets 0.
// Nothing is written when either grid is smaller than the given size.
void ShadeRelief(const DoubleGrid& dem, double pixelSize, RasterSize size, ByteGrid& gray);
