#pragma once
// What the statistics, the histogram and the profile of a raster measure: the values of the
// open raster or of its zone.

#include "state/RasterValues.h"

class TMainForm;

// The values of the zone (with `zone`) or of the open raster; none, with an ERROR that says
// what to do first, when there is no such raster.
RasterValues ValuesToMeasure(TMainForm& main, bool zone);
