#pragma once
// How the relief of the open DEM is shaded: the options in force, on the ground its cell
// size, corner and coordinate system describe, with its no-data value.

#include "state/AppState.h"
#include "terrain/ReliefShading.h"

ReliefShading ReliefShadingOf(const OpenedRaster& raster, const ReliefOptions& options);
