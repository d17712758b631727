#pragma once
// Where a point of the map lies in a window that shows its raster at a zoom factor, in
// paint-box coordinates (the client point plus the scroll positions), and back: a raster cell
// is drawn ZoomScale screen pixels wide from the top-left corner of the raster.

#include "terrain/Profile.h"

struct PaintBoxPoint {
  double X = 0;
  double Y = 0;
};

PaintBoxPoint PaintBoxPointOf(const GridPlace& place, int zoomFactor, const MapPoint& point);
MapPoint MapPointAt(const GridPlace& place, int zoomFactor, const PaintBoxPoint& point);
