/*
 * Counts values into equal bins. The whole count and the one in steps both go through AddLines,
 * which gives each band of lines a histogram of its own and merges it under a lock, so that
 * workers do not share counters while they count. The counts are integers, so the order in which
 * bands merge does not alter the result.
 */
#include "terrain/Histogram.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "raster/Parallel.h"

Histogram::Histogram(int bins, double lower, double upper)
    : lower_(lower), upper_(std::max(lower, upper)), counts_(static_cast<std::size_t>(std::max(1, bins))) {
  // A range without width leaves the factor at 0; BinOf then settles each value by comparing it
  // with the ends and never reaches the product.
  if (upper_ > lower_) binsPerUnit_ = Bins() / (upper_ - lower_);
}

Histogram::Histogram(std::vector<std::int64_t> counts, double lower, double upper)
    : Histogram(static_cast<int>(counts.size()), lower, upper) {
  // An empty vector keeps the single zero bin that the other constructor made.
  if (!counts.empty()) counts_ = std::move(counts);
}

double Histogram::BinLower(int bin) const {
  if (bin >= Bins()) return upper_;
  if (bin <= 0) return lower_;
  const double fraction = static_cast<double>(bin) / Bins();
  return std::min(upper_, lower_ + (upper_ - lower_) * fraction);
}

int Histogram::BinOf(double value) const {
  const int bins = Bins();
  if (value < lower_) return -1;
  if (!(value < upper_)) return value == upper_ ? bins - 1 : bins;
  // With 10 bins from 0 to 5 the factor is 2, so 1.2 gives 2.4 and falls in bin 2, from 1.0 to
  // 1.5.
  int bin = std::clamp(static_cast<int>((value - lower_) * binsPerUnit_), 0, bins - 1);
  // The product may round across an end: the ends as BinLower gives them decide.
  if (value < BinLower(bin)) return bin - 1;
  // Neither correction leaves the range, as the value is already known to be at least Lower() and
  // less than Upper().
  if (value >= BinLower(bin + 1)) return bin + 1;
  return bin;
}

void Histogram::Add(const double* values, int count, const NoData& noData) {
  const int bins = Bins();
  for (int i = 0; i < count; ++i) {
    const double value = values[i];
    if (noData.Holds(value)) continue;
    const int bin = BinOf(value);
    if (bin < 0) {
      ++below_;
    } else if (bin >= bins) {
      ++above_;
    } else {
      ++counts_[static_cast<std::size_t>(bin)];
    }
  }
}

void Histogram::Add(const Histogram& other) {
  // The loop runs over this histogram's bins, so the other must have at least as many.
  for (std::size_t bin = 0; bin < counts_.size(); ++bin) counts_[bin] += other.counts_[bin];
  below_ += other.below_;
  above_ += other.above_;
}

namespace {

// Adds the valid cells of the lines [first, end) of `rows` into `histogram`, each band of them
// counted apart on a worker.
void AddLines(const ValueRows& rows, const NoData& noData, int first, int end, Histogram& histogram) {
  const int columns = rows.Size.Columns;
  std::mutex joining;
  ForEachRowBand(end - first, [&](int bandFirst, int bandEnd) {
    Histogram band(histogram.Bins(), histogram.Lower(), histogram.Upper());
    std::vector<double> buffer(static_cast<std::size_t>(columns));
    for (int line = first + bandFirst; line < first + bandEnd; ++line)
      band.Add(rows.Row(line, buffer.data()), columns, noData);
    const std::lock_guard<std::mutex> lock(joining);
    histogram.Add(band);
  });
}

}  // namespace

Histogram HistogramOf(const ValueRows& rows, const NoData& noData, int bins, double lower, double upper) {
  Histogram histogram(bins, lower, upper);
  if (rows && rows.Size.HasCells()) AddLines(rows, noData, 0, rows.Size.Lines, histogram);
  return histogram;
}

std::optional<Histogram> HistogramInSteps(const ValueRows& rows, const NoData& noData, int bins, double lower,
                                          double upper, const std::function<bool(int first, int end)>& stepDone) {
  Histogram histogram(bins, lower, upper);
  const int lines = rows && rows.Size.HasCells() ? rows.Size.Lines : 0;
  if (!InStepsOfLines(
          lines, 0, [&](int first, int end) { AddLines(rows, noData, first, end, histogram); }, stepDone))
    return std::nullopt;
  return histogram;
}
