#pragma once
// The histogram of a raster's valid cells: bins of equal width from a lower to an upper value,
// each holding its lower end, the last one its upper end too. No-data cells and values outside
// the range are in no bin; those outside are counted apart.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "terrain/NoData.h"
#include "terrain/ValueRows.h"

// The bins of a histogram drawn or printed when no other number is asked for.
constexpr int DefaultHistogramBins = 256;

class Histogram {
 public:
  Histogram() = default;
  // `bins` empty bins (at least 1) from `lower` to `upper` (at least `lower`). Bins of a range
  // without width all lie at its one value, and that value counts in the last.
  Histogram(int bins, double lower, double upper);
  // Bins from `lower` to `upper` that hold `counts` (at least one), nothing outside them.
  Histogram(std::vector<std::int64_t> counts, double lower, double upper);

  int Bins() const { return static_cast<int>(counts_.size()); }
  double Lower() const { return lower_; }
  double Upper() const { return upper_; }
  // The ends of a bin: BinLower(Bins()) is Upper(), and each bin ends where the next begins.
  double BinLower(int bin) const;
  double BinUpper(int bin) const { return BinLower(bin + 1); }
  std::int64_t Count(int bin) const { return counts_[static_cast<std::size_t>(bin)]; }
  const std::vector<std::int64_t>& Counts() const { return counts_; }
  // Valid cells below the lower end and above the upper end.
  std::int64_t Below() const { return below_; }
  std::int64_t Above() const { return above_; }

  // The bin that holds `value`: the one whose ends it lies between, as BinLower gives them; -1
  // below the range and Bins() above it (and for a value that is not a number).
  int BinOf(double value) const;
  // Counts the valid cells of `count` values.
  void Add(const double* values, int count, const NoData& noData);
  // Adds the counts of another histogram of the same bins.
  void Add(const Histogram& other);

 private:
  double lower_ = 0;
  double upper_ = 0;
  double binsPerUnit_ = 0;  // 0 for a range without width
  std::vector<std::int64_t> counts_;
  std::int64_t below_ = 0;
  std::int64_t above_ = 0;
};

// The histogram of every cell of `rows` in `bins` bins from `lower` to `upper`, counted in bands
// of rows across the workers; the counts are the same whatever their number.
Histogram HistogramOf(const ValueRows& rows, const NoData& noData, int bins, double lower, double upper);
// The same in steps of lines, as StatisticsInSteps (terrain/Statistics.h) makes them; none
// when stepDone answers false.
std::optional<Histogram> HistogramInSteps(const ValueRows& rows, const NoData& noData, int bins, double lower,
                                          double upper, const std::function<bool(int first, int end)>& stepDone);
