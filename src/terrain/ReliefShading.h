#pragma once
// What the shading of a DEM's relief needs to know besides the altitudes: how it is shaded
// (the user's options), how far apart the cells lie on the ground, and which cells hold no
// data.

#include <optional>

#include "geo/Ellipsoid.h"
#include "terrain/NoData.h"
#include "terrain/ReliefOptions.h"

// The distances on the ground between the centres of neighbouring cells, in the altitudes'
// unit (meters): between two lines and between two columns.
struct ReliefSpacing {
  double NorthSouth = 0;
  double EastWest = 0;
};

// Where the cells of a DEM lie: their size, and for cells measured in degrees the ellipsoid
// and the latitude of the top edge of the first line, so that each line gets the spacing of
// its own latitude.
struct ReliefGround {
  // The width (east-west) and height (north-south) of a cell, in the units of the raster's
  // coordinates.
  double CellWidth = 0;
  double CellHeight = 0;
  bool InDegrees = false;     // cells of longitude and latitude; otherwise of meters
  double DegreesPerUnit = 1;  // of the coordinates of cells in degrees (0.9 for grads)
  Ellipsoid Shape;            // of the geographic coordinate system, for cells in degrees
  double TopLatitude = 0;     // of the first line's top edge, in the coordinates' unit
  double Scale = 0;           // above 0: the spacing is the cell size × Scale on every line

  // The spacing of the cells of `line` (0 is the first line); none for a line of cells in
  // degrees at or beyond a pole, which has no east-west extent. Cells in meters are their
  // width and height apart, even when these are 0 or negative: their relief is what it always
  // was.
  std::optional<ReliefSpacing> SpacingOf(int line) const;
};

struct ReliefShading {
  ReliefOptions Options;
  ReliefGround Ground;
  NoData NoDataCells;
};

// Cells of `cellSize` meters, nothing else said: the relief of a projected DEM as it was
// always shaded.
inline ReliefShading StandardShading(double cellSize) {
  ReliefShading shading;
  shading.Ground.CellWidth = cellSize;
  shading.Ground.CellHeight = cellSize;
  return shading;
}
