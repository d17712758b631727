#pragma once
// The statistics of a raster's valid cells: their number, the lowest and the highest value,
// the mean and the standard deviation of the population. No-data cells are counted apart and
// left out of the rest.

#include <cstdint>
#include <functional>
#include <optional>

#include "terrain/NoData.h"
#include "terrain/ValueRows.h"

struct CellStatistics {
  std::int64_t Cells = 0;
  std::int64_t NoDataCells = 0;
  // Of the valid cells; all 0 when there is none.
  double Minimum = 0;
  double Maximum = 0;
  double Mean = 0;
  double StandardDeviation = 0;

  std::int64_t ValidCells() const { return Cells - NoDataCells; }
};

// The statistics of every cell of `rows`. Each row's mean and spread are taken about the row's
// own mean, and the rows are then joined one after another in their order, so that the result
// is the same to the bit whatever the number of workers.
CellStatistics StatisticsOf(const ValueRows& rows, const NoData& noData);
// The same in steps of lines, as InStepsOfLines (raster/Parallel.h) makes them, so that long
// work can tell its progress and be stopped: stepDone(first, end) is called before the first
// step with (0, 0) and after each step; none when it answers false.
std::optional<CellStatistics> StatisticsInSteps(const ValueRows& rows, const NoData& noData,
                                                const std::function<bool(int first, int end)>& stepDone);
