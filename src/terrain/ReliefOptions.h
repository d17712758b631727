#pragma once
// How the relief of a DEM is shaded: the method, the sun, the vertical exaggeration, the
// ratio of the cells' horizontal unit to their vertical one, and the border.

#include <cstdint>

enum class ReliefMethod : std::int32_t {
  Standard = 0,           // the program's own shading: its fixed sun, forward differences
  Horn = 1,               // the hillshades of the terrain tools, on a 3 × 3 window
  ZevenbergenThorne = 2,
  Multidirectional = 3,
  Combined = 4,
  Igor = 5,
};

// What the cell size of a DEM is measured in.
enum class CellUnits : std::int32_t {
  FromCrs = 0,  // degrees when the raster's CRS is geographic, meters otherwise
  Degrees = 1,
  Meters = 2,
};

struct ReliefOptions {
  ReliefMethod Method = ReliefMethod::Standard;
  double AzimuthDegrees = 315;  // clockwise from the top of the raster
  double AltitudeDegrees = 45;  // above the horizon
  double ZFactor = 1;
  // Horizontal units per vertical unit (111120 for degrees over meters); 0 when not given, so
  // that the spacing comes from the cell size and its units.
  double Scale = 0;
  bool ComputeEdges = false;  // shade the border and the cells next to no-data too
  CellUnits CellsIn = CellUnits::FromCrs;

  bool operator==(const ReliefOptions&) const = default;
};
