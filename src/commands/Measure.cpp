#include "commands/Measure.h"

#include "app/MainForm.h"
#include "commands/Zone.h"

namespace {

constexpr const char* NoRasterToMeasureText = "No raster is open: open a gray-tone image or a DEM first";
constexpr const char* NoZoneToMeasureText = "There is no zone: extract a zone or transfer a raster first";

}  // namespace

RasterValues ValuesToMeasure(TMainForm& main, bool zone) {
  RasterValues values = zone ? ZoneValues(main) : OpenRasterValues(main);
  if (!values) ShowError(main.Ui, zone ? NoZoneToMeasureText : NoRasterToMeasureText);
  return values;
}
