/*
 * Picks the raster to measure, then runs the statistics, the histogram or the profile over its
 * values and reports failures to the user. ValuesToMeasure comes first, and its result is handed
 * to the measuring functions. An empty result means that the user has already been told why, so
 * callers only have to stop.
 */
#include "commands/Measure.h"

#include <algorithm>

#include "app/MainForm.h"
#include "commands/Commands.h"
#include "commands/SaveFiles.h"
#include "commands/Zone.h"
#include "formats/OutputFile.h"
#include "formats/ProfileCsv.h"

namespace {

constexpr const char* NoRasterToMeasureText = "No raster is open: open a gray-tone image or a DEM first";
constexpr const char* NoZoneToMeasureText = "There is no zone: extract a zone or transfer a raster first";

}  // namespace

RasterValues ValuesToMeasure(TMainForm& main, bool zone) {
  RasterValues values = zone ? ZoneValues(main) : OpenRasterValues(main);
  if (!values) ShowError(main.Ui, zone ? NoZoneToMeasureText : NoRasterToMeasureText);
  return values;
}

std::optional<MeasuredValues> MeasureStatistics(TMainForm& main, const RasterValues& values, int bins,
                                                const std::string& what) {
  std::string work = "Measuring ";
  work += what;
  const ProgressFn progress = ProgressOf(main.Ui, work);
  // At least 1, as the progress divides by it.
  const double lines = std::max(1, values.Rows.Size.Lines);
  // The statistics take the first half of the way, the histogram the second.
  const auto told = [&](double start) {
    // With 200 lines, 50 done report 0.125 in the statistics and 0.625 in the histogram. The
    // captures are references to locals, so this function must not outlive the call.
    return [&progress, &lines, start](int, int end) { return progress(start + 0.5 * end / lines); };
  };
  main.Ui.SetCursor(platform::CursorHourGlass);
  // Stays empty when either pass is stopped, so half a measurement is never returned.
  std::optional<MeasuredValues> measured;
  if (const auto statistics = StatisticsInSteps(values.Rows, values.NoDataCells, told(0))) {
    // Without valid cells there is no minimum or maximum to spread bins over; the statistics still
    // count as a result, with empty Bins.
    if (statistics->ValidCells() == 0) {
      measured = MeasuredValues{*statistics, {}};
    } else if (auto histogram = HistogramInSteps(values.Rows, values.NoDataCells, bins, statistics->Minimum,
                                                 statistics->Maximum, told(0.5))) {
      measured = MeasuredValues{*statistics, std::move(*histogram)};
    }
  }
  main.Ui.SetCursor(platform::CursorArrow);
  if (!measured) ShowCancelled(main.Ui, work, "the Statistics window is as it was");
  return measured;
}

std::vector<ProfileSample> MeasureProfile(TMainForm& main, const RasterValues& values,
                                          const ProfileRequest& request) {
  RasterProfile profile = ProfileOf(values, request);
  if (!profile.Error.empty()) ShowError(main.Ui, profile.Error);
  // The move is needed: a member of a local is not moved by a plain return, so the samples would
  // be copied.
  return std::move(profile.Samples);
}

bool SaveProfileCsv(TMainForm& main, const std::string& path, const std::vector<ProfileSample>& samples) {
  const FileResult saved = SaveFile(path, [&](PendingFile& file) {
    OutputFile out(file);
    return WriteProfileCsv(out, samples);
  });
  if (!saved.Ok) ShowError(main.Ui, saved.Error);
  return saved.Ok;
}
