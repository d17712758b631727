#pragma once
// Which altitudes of a DEM are no-data: cells that hold the value its file names for cells
// without data, and cells that are not a number. A file that names no such value has no
// no-data cell but those that are not a number, whatever its altitudes (0 m is sea level).

#include <cmath>

struct NoData {
  bool HasValue = false;  // the file names a value that marks cells without data
  double Value = 0;       // that value, in the cells' own terms (meters for altitudes)

  // A value that is not a number is never equal to itself, so it is tested apart.
  bool Holds(double altitude) const { return std::isnan(altitude) || (HasValue && altitude == Value); }
};
