/*
 * Shades a whole in-memory grid through the relief driver: altitudes are copied row by row on
 * request, and the no-data mask is discarded on return.
 */
#include "terrain/ShadeRelief.h"

#include <cstring>

#include "terrain/ReliefDriver.h"

namespace {

bool Holds(const auto& grid, RasterSize size) {
  return grid && grid.Lines() >= size.Lines && grid.Columns() >= size.Columns;
}

}  // namespace

void ShadeRelief(const DoubleGrid& dem, double pixelSize, RasterSize size, ByteGrid& gray) {
  if (!size.HasCells() || !Holds(dem, size) || !Holds(gray, size)) return;
  const AltitudeSource altitudes{size, [&](int line, int firstColumn, int count, double* meters) {
                                   std::memcpy(meters, dem[static_cast<std::size_t>(line)] + firstColumn,
                                               static_cast<std::size_t>(count) * sizeof(double));
                                 }};
  ZoneFrame frame;
  // The frame's bounds are inclusive: 100 lines end at 99, while the `end` given to the driver
  // below is 100.
  frame.LastLine = size.Lines - 1;
  frame.LastColumn = size.Columns - 1;
  ByteGrid noData;
  ShadeReliefLines(StandardShading(pixelSize), altitudes, frame, 0, size.Lines, gray, noData);
}
