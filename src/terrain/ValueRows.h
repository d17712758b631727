#pragma once
// The values of a raster as doubles, read on demand a row or a cell at a time: altitudes in
// meters, gray tones, whatever the cells hold and however they are stored. The loops over
// cells of the terrain layer read their rasters through it, each band of rows with a buffer of
// its own.

#include <functional>

#include "raster/RasterSize.h"

struct ValueRows {
  RasterSize Size;
  // The values of `line`, all Size.Columns of them: either the cells themselves or values
  // computed into `buffer`, which holds Size.Columns doubles. Called from several workers at
  // once, never for the same buffer.
  std::function<const double*(int line, double* buffer)> Row;
  // The value of one cell, reading only that cell. Called from several workers at once.
  std::function<double(int line, int column)> At;

  explicit operator bool() const { return static_cast<bool>(Row); }
};
