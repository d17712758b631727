#pragma once
// The relief of a whole grid of altitudes in meters, shaded by the program's own method
// (StandardRelief.h) on cells of one size.

#include "raster/RasterSize.h"
#include "raster/RowGrid.h"

// Writes the relief of `size` altitudes (meters, cells of `pixelSize` meters) into `gray`.
// The last line and the last column are not shaded: they keep what `gray` holds (0 in a
// freshly allocated grid). Nothing is written when either grid is smaller than the given size.
void ShadeRelief(const DoubleGrid& dem, double pixelSize, RasterSize size, ByteGrid& gray);
