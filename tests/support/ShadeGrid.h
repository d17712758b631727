#pragma once
// A whole grid of altitudes shaded through the relief driver, for the tests of the shadings:
// cells `spacing` apart both ways, or `width` apart along a line and `height` apart down a
// column.

#include "raster/RowGrid.h"
#include "terrain/ReliefDriver.h"

inline ByteGrid ShadeGrid(const DoubleGrid& dem, const ReliefOptions& options, double width, double height,
                          const NoData& noData = {}) {
  ReliefShading shading;
  shading.Options = options;
  shading.Ground.CellWidth = width;
  shading.Ground.CellHeight = height;
  shading.NoDataCells = noData;
  const AltitudeSource source{dem.Size(), [&dem](int line, int firstColumn, int count, double* meters) {
                                const double* row = dem[static_cast<std::size_t>(line)] + firstColumn;
                                std::copy(row, row + count, meters);
                              }};
  ByteGrid gray = NewByteGrid(dem.Size());
  ByteGrid noDataMask;
  const ZoneFrame whole{0, dem.Lines() - 1, 0, dem.Columns() - 1};
  ShadeReliefLines(shading, source, whole, 0, dem.Lines(), gray, noDataMask);
  return gray;
}

inline ByteGrid ShadeGrid(const DoubleGrid& dem, const ReliefOptions& options, double spacing,
                          const NoData& noData = {}) {
  return ShadeGrid(dem, options, spacing, spacing, noData);
}
