#include "terrain/Statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "raster/Parallel.h"

namespace {

// What the valid cells of one row, or of several rows joined, hold: their count, their mean
// and the sum of the squares of their differences from it.
struct Partial {
  std::int64_t Count = 0;
  double Mean = 0;
  double SquaredDifferences = 0;
  double Minimum = std::numeric_limits<double>::infinity();
  double Maximum = -std::numeric_limits<double>::infinity();
};

// Whether `value` is valid, as !noData.Holds(value) says, without a branch, so that the loops
// over a row are vectorised.
bool Valid(double value, bool hasNoData, double noDataValue) {
  return !(std::isnan(value) | (hasNoData & (value == noDataValue)));
}

// The valid cells of one row: their sum first, then the squares about their own mean, both
// with the row in the cache.
Partial RowPartial(const double* row, int columns, const NoData& noData) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  const bool hasNoData = noData.HasValue;
  const double noDataValue = noData.Value;
  // Counted in a real, which holds every count of a row exactly, so that the loop is vectorised
  // with the sum.
  double count = 0;
  double sum = 0;
  double low = infinity;
  double high = -infinity;
  VECTOR_PRAGMA(omp simd reduction(+ : count, sum) reduction(min : low) reduction(max : high))
  for (int column = 0; column < columns; ++column) {
    const double value = row[column];
    const bool valid = Valid(value, hasNoData, noDataValue);
    count += valid ? 1.0 : 0.0;
    sum += valid ? value : 0.0;
    const double lowest = valid ? value : infinity;
    const double highest = valid ? value : -infinity;
    low = lowest < low ? lowest : low;
    high = highest > high ? highest : high;
  }
  Partial partial;
  if (count == 0) return partial;
  partial.Count = static_cast<std::int64_t>(count);
  partial.Mean = sum / count;
  partial.Minimum = low;
  partial.Maximum = high;
  const double mean = partial.Mean;
  double squares = 0;
  VECTOR_PRAGMA(omp simd reduction(+ : squares))
  for (int column = 0; column < columns; ++column) {
    const double value = row[column];
    const double difference = Valid(value, hasNoData, noDataValue) ? value - mean : 0.0;
    squares += difference * difference;
  }
  partial.SquaredDifferences = squares;
  return partial;
}

// Joins `part` into `whole`: the mean moves by the weighted difference of the two means, and
// the squares gain the spread between them.
void Join(Partial& whole, const Partial& part) {
  if (part.Count == 0) return;
  if (whole.Count == 0) {
    whole = part;
    return;
  }
  const double count = static_cast<double>(whole.Count + part.Count);
  const double difference = part.Mean - whole.Mean;
  const double share = static_cast<double>(part.Count) / count;
  whole.Mean += difference * share;
  whole.SquaredDifferences += part.SquaredDifferences +
                              difference * difference * static_cast<double>(whole.Count) * share;
  whole.Count += part.Count;
  whole.Minimum = std::min(whole.Minimum, part.Minimum);
  whole.Maximum = std::max(whole.Maximum, part.Maximum);
}

// The partials of the lines [first, end), on the workers.
void PartialsOfLines(const ValueRows& rows, const NoData& noData, int first, int end,
                     std::vector<Partial>& partials) {
  const int columns = rows.Size.Columns;
  ForEachRowBand(end - first, [&](int bandFirst, int bandEnd) {
    std::vector<double> buffer(static_cast<std::size_t>(columns));
    for (int line = first + bandFirst; line < first + bandEnd; ++line)
      partials[static_cast<std::size_t>(line)] = RowPartial(rows.Row(line, buffer.data()), columns, noData);
  });
}

// The statistics of the rows whose partials these are, joined in the rows' order.
CellStatistics Joined(const ValueRows& rows, const std::vector<Partial>& partials) {
  Partial whole;
  for (const Partial& partial : partials) Join(whole, partial);
  CellStatistics statistics;
  statistics.Cells = rows.Size.Cells();
  statistics.NoDataCells = statistics.Cells - whole.Count;
  if (whole.Count == 0) return statistics;
  statistics.Minimum = whole.Minimum;
  statistics.Maximum = whole.Maximum;
  statistics.Mean = whole.Mean;
  statistics.StandardDeviation = std::sqrt(whole.SquaredDifferences / static_cast<double>(whole.Count));
  return statistics;
}

}  // namespace

CellStatistics StatisticsOf(const ValueRows& rows, const NoData& noData) {
  if (!rows || !rows.Size.HasCells()) return {};
  std::vector<Partial> partials(static_cast<std::size_t>(rows.Size.Lines));
  PartialsOfLines(rows, noData, 0, rows.Size.Lines, partials);
  return Joined(rows, partials);
}

std::optional<CellStatistics> StatisticsInSteps(const ValueRows& rows, const NoData& noData,
                                                const std::function<bool(int first, int end)>& stepDone) {
  const int lines = rows && rows.Size.HasCells() ? rows.Size.Lines : 0;
  std::vector<Partial> partials(static_cast<std::size_t>(lines));
  if (!InStepsOfLines(
          lines, 0, [&](int first, int end) { PartialsOfLines(rows, noData, first, end, partials); }, stepDone))
    return std::nullopt;
  return lines > 0 ? Joined(rows, partials) : CellStatistics();
}
