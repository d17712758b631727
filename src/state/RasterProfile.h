#pragma once
// The profile of a raster along a line given by its points: in the raster's map coordinates or
// as cells, sampled every so many meters, measured on the ellipsoid where the map is
// geographic.

#include <string>
#include <vector>

#include "state/RasterValues.h"
#include "terrain/Profile.h"

struct ProfileRequest {
  // X1, Y1, X2, Y2, … in map coordinates; with InCells, LINE1, COLUMN1, … each the centre of
  // that cell. Two points at least.
  std::vector<double> Coordinates;
  bool InCells = false;
  double StepMeters = 0;  // 0: the side of a cell
  ProfileValue Value = ProfileValue::CellThatHolds;
};

struct RasterProfile {
  std::vector<ProfileSample> Samples;
  std::string Error;  // why there is no profile: a point outside the raster, …
};

// The profile of the values along the request's line, its samples' values read from the cells
// they need only.
RasterProfile ProfileOf(const RasterValues& values, const ProfileRequest& request);
