#include "commands/Measure.h"

#include "app/MainForm.h"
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

std::vector<ProfileSample> MeasureProfile(TMainForm& main, const RasterValues& values,
                                          const ProfileRequest& request) {
  RasterProfile profile = ProfileOf(values, request);
  if (!profile.Error.empty()) ShowError(main.Ui, profile.Error);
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
