/*
 * Turns computed statistics and profile summaries into keyed, captioned text lines, in the order
 * they are listed; both functions stop early when there are no values to report.
 */
#include "views/MeasureTexts.h"

#include "formats/TextNumbers.h"

std::vector<MeasureLine> StatisticsLines(const CellStatistics& statistics) {
  auto real = [](double value) { return text::FormatFixed(value, 6); };
  std::vector<MeasureLine> lines = {
      {"cells", "Cells", text::FormatInt(statistics.Cells)},
      {"nodata_cells", "No-data cells", text::FormatInt(statistics.NoDataCells)},
  };
  // Without a valid cell the minimum, mean and the rest describe nothing, so only the two counts
  // remain.
  if (statistics.ValidCells() == 0) return lines;
  lines.push_back({"minimum", "Minimum", real(statistics.Minimum)});
  lines.push_back({"maximum", "Maximum", real(statistics.Maximum)});
  lines.push_back({"mean", "Mean", real(statistics.Mean)});
  lines.push_back({"stddev", "Standard deviation", real(statistics.StandardDeviation)});
  return lines;
}

std::vector<MeasureLine> ProfileSummaryLines(const ProfileSummary& summary) {
  // Profile figures take three decimals, where the statistics take six.
  auto real = [](double value) { return text::FormatFixed(value, 3); };
  std::vector<MeasureLine> lines = {{"length", "Length (m)", real(summary.Length)}};
  if (!summary.HasValues) return lines;
  lines.push_back({"minimum", "Minimum", real(summary.Minimum)});
  lines.push_back({"maximum", "Maximum", real(summary.Maximum)});
  lines.push_back({"ascent", "Total ascent", real(summary.Ascent)});
  lines.push_back({"descent", "Total descent", real(summary.Descent)});
  return lines;
}
