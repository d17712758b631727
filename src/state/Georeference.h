#pragma once
// Where the open raster lies on the map: its CRS as GDAL is to read it, the cell that holds a
// map point, and the frame of the cells that a map extent covers. Cell (line, column) spans
// map X from Left + column · width to Left + (column + 1) · width and map Y from
// Top − (line + 1) · height to Top − line · height, Top being the upper edge of line 0.

#include <string>

#include "geo/CoordinateTransform.h"
#include "raster/RasterSize.h"
#include "raster/ZoneFrame.h"
#include "state/AppState.h"
#include "terrain/Profile.h"

// The CRS of the open raster; its Text is "" when none is known.
CrsText RasterCrs(const OpenedRaster& raster);

// Longitude and latitude (WGS 84, degrees) of a map point of the raster; false with `why` set
// when the raster has no CRS or the point cannot be carried into WGS 84 (GDAL missing, the
// CRS not one that GDAL reads, a point beyond the projection's domain).
bool LongitudeLatitudeOf(const OpenedRaster& raster, double x, double y, double& longitude,
                         double& latitude, std::string& why);

// The point's place in the raster's cells (GridPlace::PointInCells): column and line as
// reals, cell (0, 0) spanning [0, 1) each way; the cell that holds it is the floor of each.
GridPoint GridPointOf(const OpenedRaster& raster, double x, double y);
// The cell that holds it; false when it lies outside the raster.
bool CellOf(const GridPoint& point, RasterSize size, CellPosition& cell);
// Where a point outside the raster lies, as "left of its first column and below its last line".
std::string OutsideText(const GridPoint& point, RasterSize size);

// A rectangle of the map: its lowest and highest X and Y.
struct MapExtent {
  double XMin = 0;
  double YMin = 0;
  double XMax = 0;
  double YMax = 0;
};

// How the edges of an extent become the edges of cells.
enum class ExtentRounding {
  // Each edge to the nearest cell edge, as gdal_translate -projwin rounds a window of the
  // raster's own CRS.
  NearestEdge,
  // Outward, to the smallest zone that holds the whole extent.
  Holding,
};

// The cells that an extent covers, cut to the raster.
struct ExtentCells {
  ZoneFrame Frame;
  bool Misses = false;  // no cell of the raster: Frame means nothing
  bool Cut = false;     // the extent reaches beyond the raster, and the frame is cut to it
};
ExtentCells CellsOfExtent(const OpenedRaster& raster, const MapExtent& extent, ExtentRounding rounding);

// An extent carried into another CRS: its four edges, each at many points, and the box that
// holds them there. False when a point of an edge has no place in that CRS.
bool TransformExtent(const CoordinateTransform& transform, const MapExtent& extent, MapExtent& result);
