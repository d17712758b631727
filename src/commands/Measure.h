#pragma once
// What the statistics, the histogram and the profile of a raster measure: the values of the
// open raster or of its zone; and the profile itself, shown or saved.

#include <optional>
#include <string>
#include <vector>

#include "state/RasterProfile.h"
#include "state/RasterValues.h"
#include "terrain/Histogram.h"
#include "terrain/Statistics.h"

class TMainForm;

// The values of the zone (with `zone`) or of the open raster; none, with an ERROR that says
// what to do first, when there is no such raster.
RasterValues ValuesToMeasure(TMainForm& main, bool zone);

// The statistics of the values, and the histogram of their valid cells in `bins` bins from their
// minimum to their maximum (none without valid cells). Long work: the front end shows its
// progress ("Measuring " and `what`) and the user may stop it; then none, and the status bar
// says so.
struct MeasuredValues {
  CellStatistics Statistics;
  Histogram Bins;
};
std::optional<MeasuredValues> MeasureStatistics(TMainForm& main, const RasterValues& values, int bins,
                                                const std::string& what);

// The profile of the values along the request's line; no samples, with an ERROR saying why,
// when it cannot be made (a point outside the raster, …).
std::vector<ProfileSample> MeasureProfile(TMainForm& main, const RasterValues& values,
                                          const ProfileRequest& request);

// Saves the profile as CSV in the file `path`, through a temporary file put in its place once
// complete; false, with an ERROR saying why, when it cannot be saved.
bool SaveProfileCsv(TMainForm& main, const std::string& path, const std::vector<ProfileSample>& samples);
