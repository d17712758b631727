#pragma once
// Altitudes for tests that build a grid of meters cell by cell and change it between checks.

#include <cstring>

#include "formats/AltitudeRows.h"
#include "raster/RowGrid.h"

// Altitudes holding a copy of the grid's cells (none for no grid).
inline AltitudeRows AltitudesOf(const DoubleGrid& meters) {
  if (!meters) return {};
  DoubleGrid copy = DoubleGrid::Allocate(meters.Size());
  if (copy)
    std::memcpy(copy[0], meters[0], static_cast<std::size_t>(meters.Size().Cells()) * sizeof(double));
  return AltitudeRows(std::move(copy));
}

// Altitudes of `size`, all 0 but the cell at (line, column).
inline AltitudeRows AltitudesWithCell(RasterSize size, int line, int column, double value) {
  DoubleGrid meters = DoubleGrid::Allocate(size);
  if (meters) meters[line][column] = value;
  return AltitudeRows(std::move(meters));
}

// A copy of the altitudes in meters with the cell at (line, column) changed.
inline AltitudeRows WithCellChanged(const AltitudeRows& altitudes, int line, int column, double value) {
  DoubleGrid meters = DoubleGrid::Allocate(altitudes.Size());
  if (!meters) return {};
  for (int row = 0; row < altitudes.Lines(); ++row)
    altitudes.ReadRow(row, 0, altitudes.Columns(), meters[row]);
  meters[line][column] = value;
  return AltitudeRows(std::move(meters));
}
