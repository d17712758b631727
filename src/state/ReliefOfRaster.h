#pragma once
// How the relief of the open DEM is shaded: the options in force, on the ground its cell
// size, corner and coordinate system describe, with its no-data value.

#include <string>

#include "state/AppState.h"
#include "terrain/ReliefShading.h"

// The ground of cells `cellWidth` wide and `cellHeight` high placed in the CRS of the
// well-known text `crsWkt`, the top edge of their first line at map Y `top`: in degrees where
// the options or the CRS say so. The relief is shaded on it and the scale bar measures it.
ReliefGround GroundOf(const std::string& crsWkt, double cellWidth, double cellHeight, double top,
                      const ReliefOptions& options);

ReliefShading ReliefShadingOf(const OpenedRaster& raster, const ReliefOptions& options);

// A CAUTION's text when the cells of the raster, opened from a file that gives its corner and
// cell size, may be degrees that the relief takes as meters: the raster has no coordinate
// system that says what they are, the options do not say it either, its cells are smaller
// than 0.1 and the whole grid lies within longitudes and latitudes. "" otherwise.
std::string CellsMayBeDegreesText(const OpenedRaster& raster, const ReliefOptions& options);
