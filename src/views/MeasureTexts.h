#pragma once
// The texts of what is measured on a raster, as the batch prints them and the windows show
// them: the statistics line by line, and the summary of a profile.

#include <string>
#include <vector>

#include "terrain/Profile.h"
#include "terrain/Statistics.h"

struct MeasureLine {
  const char* Key;      // "cells", "nodata_cells", …: the batch's key
  const char* Caption;  // "Cells", "No-data cells", …: the window's label
  std::string Value;    // a whole number, or six decimals
};

// The cells and the no-data cells, then, when some cells are valid, their minimum, maximum,
// mean and standard deviation.
std::vector<MeasureLine> StatisticsLines(const CellStatistics& statistics);

// The length of the line in meters, then, when some samples have a value, the minimum, the
// maximum, and the total ascent and descent.
std::vector<MeasureLine> ProfileSummaryLines(const ProfileSummary& summary);
