/*
 * Scales offsets from the raster's top-left corner between map units and screen pixels, each
 * function undoing the other; Y is flipped because map Y grows upward.
 */
#include "views/MapOnScreen.h"

#include "views/ZoomScale.h"

PaintBoxPoint PaintBoxPointOf(const GridPlace& place, int zoomFactor, const MapPoint& point) {
  const double scale = ZoomScale<double>(zoomFactor);
  return {(point.X - place.Left) * (scale / place.CellWidth), (place.Top - point.Y) * (scale / place.CellHeight)};
}

MapPoint MapPointAt(const GridPlace& place, int zoomFactor, const PaintBoxPoint& point) {
  const double scale = ZoomScale<double>(zoomFactor);
  return {place.Left + point.X * (place.CellWidth / scale), place.Top - point.Y * (place.CellHeight / scale)};
}
