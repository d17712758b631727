#include "commands/Commands.h"

#include <optional>
#include <string>

#include "app/MainForm.h"
#include "commands/SaveFiles.h"
#include "commands/Zone.h"
#include "formats/AsciiGrid.h"
#include "formats/DemUnits.h"
#include "formats/DescriptiveFile.h"
#include "formats/GdalRaster.h"
#include "formats/RawRows.h"
#include "formats/SafeOutput.h"
#include "formats/TextNumbers.h"

namespace {

constexpr const char* NotDemZoneText =
    "The zone held is not a DEM zone: extract a zone of a DEM, or transfer a DEM, before "
    "Save DEM";

// Why the zone cannot be stored as integers of `bytesPerValue` in the chosen unit, or "".
std::string IntegerFormProblem(const TMainForm& main, const std::string& target,
                               int bytesPerValue) {
  if (main.UnitDivisor <= 0)
    return target + " is not written: no unit (meters, decimeters, centimeters or millimeters) "
                    "has been chosen for the stored values";
  const std::int64_t outside =
      CountOutsideStoredRange(main.ExtractDemRows, main.UnitDivisor, bytesPerValue);
  if (outside == 0) return {};
  const std::int64_t cells = main.ExtractSize.Cells();
  std::string text = target + " is not written: " + text::FormatInt(outside) + " of the " +
                     text::FormatInt(cells) + " altitudes of the zone have no ";
  if (bytesPerValue == 2)
    return text + "16-bit value (0 to 65535) in this unit; save the zone as \"DEM integer 4\" "
                  "or as DEM ascii";
  return text + "32-bit value in this unit; save the zone as DEM ascii";
}

// Filters 1 and 2: base_m2.raw + base_m2.txt or base_m4.raw + base_m4.txt, both or neither.
FileResult SaveIntegerDem(TMainForm& main, const std::string& base, const ZoneFrame& frame,
                          int bytesPerValue) {
  const std::string stem = base + (bytesPerValue == 2 ? "_m2" : "_m4");
  main.OutputName = stem + ".raw";
  const std::string problem = IntegerFormProblem(main, main.OutputName, bytesPerValue);
  if (!problem.empty()) return {false, problem};
  const FileResult saved = SaveFilePair(
      main.OutputName,
      [&](PendingFile& file) {
        return WriteDemRawRows(file, main.ExtractDemRows, main.UnitDivisor, bytesPerValue,
                               WriteProgress(main.Ui, main.OutputName));
      },
      stem + ".txt",
      [&](PendingFile& file) {
        return bytesPerValue == 2
                   ? WriteDem16DescriptiveFile(file, main.ExtractSize, main.ZoneRange.Min(),
                                               main.ZoneRange.Max(),
                                               main.ExtractGeoreference.PixelSize, frame)
                   : WriteDem32DescriptiveFile(file, main.ExtractSize, main.ZoneRange.Min(),
                                               main.ZoneRange.Max(),
                                               main.ExtractGeoreference.PixelSize);
      });
  if (saved.Ok) {
    CautionOneCellSizeWritten(main.Ui, stem + ".txt", main.ExtractGeoreference);
    CautionNoDataWritten(main.Ui, main.OutputName, ZoneNoDataAltitudes(main),
                         "the integers of their altitudes");
  }
  return saved;
}

// Filter 3: base.asc in meters, with the zone's cell size (the width of its cells); its header
// names the no-data value of the raster the zone was cut from when the zone holds cells of
// that value.
FileResult SaveAsciiDem(TMainForm& main, const std::string& base, const ZoneFrame& frame) {
  const ZoneGeoreference& place = main.ExtractGeoreference;
  std::optional<double> noDataValue;
  if (place.HasNoDataValue && ZoneNoDataAltitudes(main) != 0) noDataValue = place.NoDataValue;
  const FileResult saved = SaveAsciiGrid(
      main, base, frame, {.AskCorner = !CornerKnown(main.ExtractGeoreference), .AskCellSize = false},
      [&](PendingFile& file, const Corner& corner) {
        return WriteAsciiDem(file, main.ExtractDemRows, corner.X, corner.Y,
                             main.ExtractGeoreference.PixelSize,
                             WriteProgress(main.Ui, main.OutputName), noDataValue);
      });
  if (saved.Ok) CautionOneCellSizeWritten(main.Ui, main.OutputName, place);
  return saved;
}

// Filter 4: base.tif with the zone's corner, cell size, CRS and no-data value; the integers
// the altitudes were read from, in their unit, when the zone came from integers, and reals
// otherwise. The corner is asked as for an ASCII grid.
FileResult SaveGeoTiffDem(TMainForm& main, const std::string& base, const ZoneFrame& frame) {
  const ZoneGeoreference& place = main.ExtractGeoreference;
  GeoTiffLayout layout;
  layout.Crs = place.Crs;
  layout.CrsFromProjectionFile = place.DemFileType == DemFileKind::Ascii;
  layout.HasNoData = place.HasNoDataValue;
  layout.NoDataValue = place.NoDataValue;
  if (place.UnitDivisor > 0 && (place.StoredBytes == 2 || place.StoredBytes == 4) &&
      CountOutsideStoredRange(main.ExtractDemRows, place.UnitDivisor, place.StoredBytes) == 0) {
    layout.StoredBytes = place.StoredBytes;
    layout.UnitDivisor = place.UnitDivisor;
  }
  return SaveGeoreferenced(
      main, base + ".tif", frame, {.AskCorner = !CornerKnown(place), .AskCellSize = false}, false,
      [&](PendingFile& file, const Corner& corner) {
        layout.XMin = corner.X;
        layout.YMin = corner.Y;
        layout.PixelSize = place.PixelSize;
        layout.PixelSizeY = place.PixelSizeY;
        return WriteGeoTiffDem(file, main.ExtractDemRows, layout,
                               WriteProgress(main.Ui, main.OutputName));
      });
}

}  // namespace

void SaveDem(TMainForm& main, const ZoneFrame& frame) {
  if (!HoldsDemZone(main)) {
    ShowError(main.Ui, HoldsImageZone(main) ? NotDemZoneText : NoZoneText);
    return;
  }
  const SaveFields before(main);
  // The values of an ASCII grid carry no unit: the one to store them in is asked first, and
  // stays chosen even when the save dialog is cancelled.
  if (main.ExtractGeoreference.DemFileType == DemFileKind::Ascii)
    main.Ui.ShowModal(main.FinalDynScaleForm);
  RunSaveDialog(main, main.SaveDemDialog,
                {{{"_m2.raw", "_m2.txt"},
                  [&](const std::string& base) { return SaveIntegerDem(main, base, frame, 2); }},
                 {{"_m4.raw", "_m4.txt"},
                  [&](const std::string& base) { return SaveIntegerDem(main, base, frame, 4); }},
                 {AsciiGridEndings(main),
                  [&](const std::string& base) { return SaveAsciiDem(main, base, frame); }},
                 {{".tif"}, [&](const std::string& base) { return SaveGeoTiffDem(main, base, frame); }}},
                before);
}

void SaveDem(TMainForm& main) { SaveDem(main, main.ExtractFrame); }
