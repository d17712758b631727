#pragma once
// A whole grid shaded line by line through HillshadeLine, for the tests of the hillshades.

#include <cstdint>

#include "raster/RowGrid.h"
#include "terrain/Hillshade.h"

inline ByteGrid ShadeGrid(const DoubleGrid& dem, const ReliefOptions& options, double eastWest,
                          double northSouth, const NoData& noData = {}) {
  const int lines = dem.Lines();
  ByteGrid gray = NewByteGrid(dem.Size());
  const HillshadeTerms terms(options, eastWest, northSouth);
  for (int line = 0; line < lines; ++line) {
    const WindowRows rows{line > 0 ? dem[line - 1] : nullptr, dem[line],
                          line + 1 < lines ? dem[line + 1] : nullptr, false, false};
    HillshadeLine(terms, noData, rows, dem.Columns(), gray[line]);
  }
  return gray;
}
