#pragma once
// The relief of the open DEM as the image window's picture, shaded as it is shown.

#include "formats/RasterFormats.h"
#include "raster/RowGrid.h"

class TMainForm;

// Shades the relief of the open DEM (DemRows, with the options in force) into `relief`, a grid
// of its size, its no-data cells marked in `noData` (made when the first is met), and shows it
// in the image window as it goes: the lines the window shows first, then the rest in steps,
// each shown once done. False when `progress` says to stop.
bool ShadeReliefIntoWindow(TMainForm& main, ByteGrid& relief, ByteGrid& noData, const ProgressFn& progress);
