#include "commands/Commands.h"

#include <utility>

#include "app/MainForm.h"
#include "commands/OpenRun.h"
#include "formats/AsciiGrid.h"
#include "formats/DemUnits.h"
#include "formats/GdalRaster.h"
#include "formats/TextNumbers.h"
#include "raster/ShadeRelief.h"

namespace {

// The dynamic scale of the stored values in the dynamic-scale dialog, where the user picks
// their unit and types the pixel size; then the altitudes in meters and their relief. The
// three grids go to the state (the stored values to `storedInState`) once all is done.
template <typename Stored>
bool ConvertStoredDem(TMainForm& main, OpenRun& run, RowGrid<Stored>& stored,
                      RowGrid<Stored>& storedInState, DoubleGrid& dem, ByteGrid& gray) {
  const auto [smallest, largest] = StoredRangeOf(stored);
  main.DynamicScaleForm.MinEdit.Text = text::FormatInt(smallest);
  main.DynamicScaleForm.MaxEdit.Text = text::FormatInt(largest);
  main.Ui.ShowModal(main.DynamicScaleForm);
  if (main.UnitDivisor <= 0) {
    run.Fail("No Dynamic Scale: no unit has been chosen for the values of " + main.SourcePath +
             ", so they cannot be brought to meters");
    return false;
  }
  StoredToMeters(stored, main.UnitDivisor, dem);
  ShadeRelief(dem, main.PixelSize, main.Size, gray);
  storedInState = std::move(stored);
  main.DemRows = std::move(dem);
  main.GrayRows = std::move(gray);
  return true;
}

// The stored values of the raw file, their altitudes in meters and their relief.
template <typename Stored>
bool ReadStoredValues(TMainForm& main, OpenRun& run, RowGrid<Stored>& storedInState) {
  ByteGrid gray;
  RowGrid<Stored> stored;
  DoubleGrid dem;
  if (!run.Allocate(gray, stored, dem) || !run.ReadRaw(stored)) return false;
  return ConvertStoredDem(main, run, stored, storedInState, dem, gray);
}

// "DEM integer 2" and "DEM integer 4".
template <typename Stored>
bool ReadStoredDem(TMainForm& main, OpenRun& run, RowGrid<Stored>& storedInState) {
  return run.TakeRawNamesAndSize() && ReadStoredValues(main, run, storedInState);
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
  if (main.NumBytes == 2) return ReadStoredValues(main, run, main.Dem16Rows);
  if (main.NumBytes == 4) return ReadStoredValues(main, run, main.Dem32Rows);
  run.Fail("Choose 2 bytes or 4 bytes per value to read " + main.SourcePath);
  return false;
}

// "DEM Ascii": the values are meters as they are.
bool ReadAsciiGridDem(TMainForm& main, OpenRun& run) {
  // room for the altitudes and their relief
  AsciiDemRead read = ReadAsciiDem(main.SourcePath, run.Progress(),
                                   run.MemoryCheckFor<double, std::uint8_t>());
  ByteGrid gray;
  if (!run.TakeAsciiHeader(read) || !run.Allocate(gray)) return false;
  ShadeRelief(read.Grid, main.PixelSize, main.Size, gray);
  main.DemRows = std::move(read.Grid);
  main.GrayRows = std::move(gray);
  return true;
}

// "GeoTIFF and other rasters": band 1 through GDAL, in meters with its scale and offset.
// Integers without scale or offset are meters: their unit is the meter, so that they are
// stored again as the same integers.
bool ReadGdalRasterDem(TMainForm& main, OpenRun& run) {
  GdalRead<double> read =
      ReadGdalDem(main.SourcePath, run.Progress(), run.MemoryCheckFor<double, std::uint8_t>());
  ByteGrid gray;
  if (!run.TakeGdalRead(read) || !run.Allocate(gray)) return false;
  ShadeRelief(read.Grid, main.PixelSize, main.Size, gray);
  main.DemRows = std::move(read.Grid);
  main.GrayRows = std::move(gray);
  if (main.GdalStoredBytes != 0) main.UnitDivisor = 1;
  return true;
}

bool ReadDem(TMainForm& main, OpenRun& run) {
  switch (main.DemFileType) {
    case DemFileKind::Integer2: return ReadStoredDem(main, run, main.Dem16Rows);
    case DemFileKind::Integer4: return ReadStoredDem(main, run, main.Dem32Rows);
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
  run.ShowPicture();
  return OpenOutcome::Opened;
}
