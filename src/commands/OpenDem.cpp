#include "commands/Commands.h"

#include <utility>

#include "app/MainForm.h"
#include "commands/OpenRun.h"
#include "formats/AsciiGrid.h"
#include "formats/DemUnits.h"
#include "formats/GdalRaster.h"
#include "formats/TextNumbers.h"
#include "state/RasterValues.h"
#include "state/ReliefOfRaster.h"
#include "terrain/Histogram.h"

namespace {

// The dynamic scale of the stored values in the dynamic-scale dialog, with their histogram,
// where the user picks their unit and types the pixel size; the altitudes in meters are then
// computed from the stored values where they are used.
template <typename Stored>
bool TakeStoredDem(TMainForm& main, OpenRun& run, RowGrid<Stored>& stored) {
  // The range and the histogram are for a person to read: a front end that answers the
  // dialog unseen need not have them. A raw DEM names no no-data value.
  if (main.Ui.ShowsForms()) {
    const auto [smallest, largest] = StoredRangeOf(stored);
    main.DynamicScaleForm.ShowScale(
        smallest, largest,
        HistogramOf(ValueRowsOf(stored), NoData{}, DefaultHistogramBins, static_cast<double>(smallest),
                    static_cast<double>(largest)));
  }
  main.Ui.ShowModal(main.DynamicScaleForm);
  if (main.UnitDivisor <= 0) {
    run.Fail("No Dynamic Scale: no unit has been chosen for the values of " + main.SourcePath +
             ", so they cannot be brought to meters");
    return false;
  }
  run.TakeDem(AltitudeRows(std::move(stored), main.UnitDivisor));
  return true;
}

// The stored values of the raw file, and their altitudes in meters.
template <typename Stored>
bool ReadStoredValues(TMainForm& main, OpenRun& run) {
  RowGrid<Stored> stored;
  return run.ReadRaw(stored) && TakeStoredDem(main, run, stored);
}

// "DEM integer 2" and "DEM integer 4".
template <typename Stored>
bool ReadStoredDem(TMainForm& main, OpenRun& run) {
  return run.TakeRawNamesAndSize() && ReadStoredValues<Stored>(main, run);
}

// "DEM Raster": the bytes dialog gives the width of the values. It is asked before anything is
// allocated or written, and its Cancel leaves the raster that was open as it was; the grids are
// allocated once the width is known, so that the memory they take together is checked before
// any of them exists.
bool ReadRasterDem(TMainForm& main, OpenRun& run) {
  if (!run.TakeRawNamesAndSize()) return false;
  main.Ui.ShowModal(main.NumBytesForm);
  if (main.NumBytesForm.Cancelled) {
    run.Restore();
    return false;
  }
  if (main.NumBytes == 2) return ReadStoredValues<std::uint16_t>(main, run);
  if (main.NumBytes == 4) return ReadStoredValues<std::int32_t>(main, run);
  run.Fail("Choose 2 bytes or 4 bytes per value to read " + main.SourcePath);
  return false;
}

// "DEM Ascii": the values are meters as they are.
bool ReadAsciiGridDem(TMainForm& main, OpenRun& run) {
  // room for the altitudes
  AsciiDemRead read =
      ReadAsciiDem(main.SourcePath, run.Progress(), run.MemoryCheckFor<double>());
  if (!run.TakeAsciiHeader(read)) return false;
  run.TakeDem(AltitudeRows(std::move(read.Grid)));
  return true;
}

// "GeoTIFF and other rasters": band 1 through GDAL, in meters with its scale and offset.
// Integers without scale or offset are meters: their unit is the meter, so that they are
// stored again as the same integers.
bool ReadGdalRasterDem(TMainForm& main, OpenRun& run) {
  GdalRead<AltitudeRows> read = main.ReadGeoTiffWhereUsed
                                     ? OpenGdalDem(main.SourcePath, run.Progress(), run.MemoryCheckFor<double>())
                                     : ReadGdalDem(main.SourcePath, run.Progress(), run.MemoryCheckFor<double>());
  if (!run.TakeGdalRead(read)) return false;
  run.TakeDem(std::move(read.Grid));
  if (main.GdalStoredBytes != 0) main.UnitDivisor = 1;
  return true;
}

bool ReadDem(TMainForm& main, OpenRun& run) {
  switch (main.DemFileType) {
    case DemFileKind::Integer2: return ReadStoredDem<std::uint16_t>(main, run);
    case DemFileKind::Integer4: return ReadStoredDem<std::int32_t>(main, run);
    case DemFileKind::Raster: return ReadRasterDem(main, run);
    case DemFileKind::Ascii: return ReadAsciiGridDem(main, run);
    case DemFileKind::Gdal: return ReadGdalRasterDem(main, run);
    default:
      run.Fail(main.SourcePath + ": no kind of DEM for the filter " +
               text::FormatInt(static_cast<std::int32_t>(main.DemFileType)));
      return false;
  }
}

}  // namespace

OpenOutcome OpenDem(TMainForm& main, const ChosenFile* chosen) {
  OpenRun run(main);
  if (!run.ChooseFile(main.OpenDemDialog, RasterKind::Dem, chosen))
    return OpenOutcome::NoFileChosen;
  main.DemFileType = static_cast<DemFileKind>(main.OpenDemDialog.FilterIndex);
  if (!ReadDem(main, run)) return run.Stopped() ? OpenOutcome::Stopped : OpenOutcome::NotOpened;
  if (const std::string degrees = CellsMayBeDegreesText(main, main.Relief); !degrees.empty())
    run.Caution(degrees);
  return run.ShowPicture() ? OpenOutcome::Opened : OpenOutcome::Stopped;
}
