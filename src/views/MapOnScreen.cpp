#include "views/MapOnScreen.h"

#include "views/ZoomScale.h"

PaintBoxPoint PaintBoxPointOf(const GridPlace& place, int zoomFactor, const MapPoint& point) {
  const double pixelsPerMapUnit = ZoomScale<double>(zoomFactor) / place.CellSize;
  return {(point.X - place.Left) * pixelsPerMapUnit, (place.Top - point.Y) * pixelsPerMapUnit};
}

MapPoint MapPointAt(const GridPlace& place, int zoomFactor, const PaintBoxPoint& point) {
  const double mapUnitsPerPixel = place.CellSize / ZoomScale<double>(zoomFactor);
  return {place.Left + point.X * mapUnitsPerPixel, place.Top - point.Y * mapUnitsPerPixel};
}
