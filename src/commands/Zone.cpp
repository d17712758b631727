/*
 * Cuts a zone out of the open raster, keeps it in the state, and answers what the save and picture
 * commands ask about it. CutZoneOfRaster builds the new grids, then PutZone stores the tones with
 * a copy of the raster's georeference, and PutZoneAltitudes adds the altitudes and their range.
 * Relief that was put off waits in ExtractReliefSource until ShadeZoneGray turns it into
 * ExtractRows. Because the zone has its own georeference, its corner, no-data value and tint do
 * not depend on which raster is open later.
 */
#include "commands/Zone.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "commands/Commands.h"
#include "formats/TextNumbers.h"
#include "raster/Parallel.h"
#include "state/RasterValues.h"
#include "state/ReliefOfRaster.h"
#include "terrain/Statistics.h"
#include "views/PointerInfo.h"

namespace {

// "the first line (-3) is below 0" and the like, one per failing bound.
void AddMisfits(std::string& text, const char* name, std::int32_t first, std::int32_t last,
                std::int32_t size) {
  const std::string firstName = std::string("the first ") + name;
  const std::string lastName = std::string("the last ") + name;
  // Several bounds can fail at once: lines -3 to 12 in a raster of 10 lines give one text for -3
  // below 0 and one for 12 beyond 9. Each starts with a line break, so ZoneMisfitText can append
  // them right after its colon.
  if (first < 0) text += "\n" + firstName + " (" + text::FormatInt(first) + ") is below 0";
  if (first > last)
    text += "\n" + firstName + " (" + text::FormatInt(first) + ") is beyond " + lastName + " (" +
            text::FormatInt(last) + ")";
  if (last >= size)
    text += "\n" + lastName + " (" + text::FormatInt(last) + ") is beyond the raster's last " +
            name + " (" + text::FormatInt(static_cast<std::int64_t>(size) - 1) + ")";
  else if (last < 0)
    text += "\n" + lastName + " (" + text::FormatInt(last) + ") is below 0";
}

// The width of the integers the open DEM was read from; 0 for reals. A "DEM Raster" takes
// its width from its cells: the bytes dialog's answer may belong to a later open that failed.
std::int32_t StoredBytesOf(const AppState& state) {
  switch (state.DemFileType) {
    case DemFileKind::Integer2: return 2;
    case DemFileKind::Integer4: return 4;
    case DemFileKind::Raster: return state.DemRows.StoredBytes();
    case DemFileKind::Gdal: return state.GdalStoredBytes;
    default: return 0;
  }
}

}  // namespace

ZoneFrame WholeFrame(RasterSize size) {
  ZoneFrame frame;
  // Frame bounds are inclusive: 100 lines give a last line of 99.
  frame.LastLine = size.Lines - 1;
  frame.LastColumn = size.Columns - 1;
  return frame;
}

RasterSize FrameSize(const ZoneFrame& frame) {
  const auto span = [](std::int32_t first, std::int32_t last) {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(last) - first + 1);
  };
  return {span(frame.FirstLine, frame.LastLine), span(frame.FirstColumn, frame.LastColumn)};
}

std::string FrameMisfitText(const ZoneFrame& frame, RasterSize size) {
  std::string misfits;
  AddMisfits(misfits, "line", frame.FirstLine, frame.LastLine, size.Lines);
  AddMisfits(misfits, "column", frame.FirstColumn, frame.LastColumn, size.Columns);
  if (misfits.empty()) return {};
  return ZoneMisfitText(size, misfits);
}

std::string ZoneMisfitText(RasterSize size, const std::string& misfits) {
  return "The zone does not fit the raster of " + text::FormatInt(size.Lines) + " lines and " +
         text::FormatInt(size.Columns) + " columns:" + misfits;
}

// The frame must lie inside the raster, which FrameMisfitText can tell beforehand. False means
// that memory was lacking for the tones or the altitudes.
bool CutZoneOfRaster(AppState& state, const ZoneFrame& frame, bool dem) {
  const bool fromDem = state.SourceKind == RasterKind::Dem;
  // A DEM whose gray tones are not at full size has no relief to take a part of, so the zone's
  // must be shaded from the altitudes.
  const bool relief = fromDem && !state.GrayRows.HasSize(state.Size);
  // Stored integers are shared with the zone, and so are altitudes in meters when the zone is
  // the whole raster; the relief of shared altitudes is shaded once it is needed. Other
  // altitudes in meters are copied, their relief shaded now. Gray tones are shared with a zone
  // of at least half the raster's cells and copied for a smaller one: a zone then never takes
  // more than half the raster's memory again, and a small one does not keep the tones of a
  // large raster once another is open.
  const RasterSize size = FrameSize(frame);
  const bool whole = size == state.Size;
  const bool shared = fromDem && (state.DemRows.StoredBytes() != 0 || whole);
  const bool reliefLater = relief && shared;
  ByteGrid gray;
  ByteGrid noData;
  // Taken at the time of the cut, so relief shaded later still uses the settings the zone was cut
  // with.
  const ReliefShading shading = ReliefShadingOf(state, state.Relief);
  if (!relief) {
    // In a raster of 1000 by 1000 cells, a zone of 800 by 700 (560,000) shares the tones, and one
    // of 800 by 600 (480,000) copies them.
    const bool shareGray = 2 * size.Cells() >= state.Size.Cells();
    gray = shareGray ? state.GrayRows.SharePart(frame.FirstLine, frame.FirstColumn, size)
                     : CopyZone(state.GrayRows, frame);
    if (fromDem && state.GrayNoData.HasSize(state.Size))
      noData = shareGray ? state.GrayNoData.SharePart(frame.FirstLine, frame.FirstColumn, size)
                         : CopyZone(state.GrayNoData, frame);
  } else if (!reliefLater) {
    gray = ShadeZoneRelief(state.DemRows, shading, frame, noData);
  }
  AltitudeRows altitudes;
  if (dem) altitudes = shared ? state.DemRows.Zone(frame) : state.DemRows.CopyOfZone(frame);
  // The grids are still locals here, so a failure leaves the zone held before untouched. Missing
  // tones are no failure when the relief is to be shaded later.
  if ((!gray && !reliefLater) || (dem && !altitudes)) return false;
  // PutZone resets the mask, the relief method, the relief source and the lost-cells flag, so
  // these are set after it.
  PutZone(state, frame, std::move(gray), dem);
  state.ExtractNoData = std::move(noData);
  if (fromDem) state.ExtractReliefMethod = state.Relief.Method;
  if (reliefLater) state.ExtractReliefSource = {state.DemRows, frame, shading};
  if (dem) PutZoneAltitudes(state, std::move(altitudes));
  // Asked after the cells were read, so a loss met while copying or shading is recorded with the
  // zone.
  state.ExtractLostCells = RasterLostCells(state);
  return true;
}

ZoneShading ShadeZoneGray(AppState& state, const ProgressFn& progress, const ZoneLinesDone& linesDone) {
  AppState::ZoneReliefSource& source = state.ExtractReliefSource;
  // The tones are there already: linesDone gets all lines in one call, so a caller that writes
  // them out works the same way as with lines shaded just now.
  if (state.ExtractRows.HasSize(state.ExtractSize)) {
    const bool handed = !linesDone || linesDone(state.ExtractRows, 0, state.ExtractSize.Lines);
    return handed ? ZoneShading::Shaded : ZoneShading::Stopped;
  }
  if (!source.Altitudes) return ZoneShading::NoMemory;
  ByteGrid gray = ByteGrid::Allocate(state.ExtractSize);
  if (!gray) return ZoneShading::NoMemory;
  const auto lines = static_cast<double>(gray.Lines());
  const auto done = [&](int first, int end) {
    // The lines are handed over before progress is told, and a false from either one stops the
    // shading.
    return (!linesDone || linesDone(gray, first, end)) && (!progress || progress(end / lines));
  };
  ByteGrid noData;
  // Progress at 0 lets the user stop before the first line is shaded.
  if ((progress && !progress(0)) ||
      !ShadeZoneReliefInOrder(source.Altitudes, source.Shading, source.Frame, gray, noData, done))
    return ZoneShading::Stopped;
  // The state changes only once all lines are done. After a stop the source is still there, and a
  // later call starts again from the first line.
  state.ExtractRows = std::move(gray);
  state.ExtractNoData = std::move(noData);
  // The relief is now held as tones, so the hold on the altitudes and settings it came from is
  // dropped.
  source = {};
  return ZoneShading::Shaded;
}

ColourRamp ZoneTintRamp(const AppState& state) {
  // This range is the zone's own, while RasterTintRamp takes that of the whole raster, so one
  // altitude may stand at different places in the two ranges.
  const AltitudeRange range = state.ZoneRange.Get();
  return {state.Tint.Entries, state.Tint.Match, range.Min, range.Max,
          {state.ExtractGeoreference.HasNoDataValue, state.ExtractGeoreference.NoDataValue}};
}

ColourRamp RasterTintRamp(const AppState& state) {
  const AltitudeRange range = AltitudeRangeOf(state.DemRows);
  return {state.Tint.Entries, state.Tint.Match, range.Min, range.Max,
          {state.HasNoDataValue, state.NoDataValue}};
}

ZoneTint TintZone(AppState& state, const ProgressFn& progress) {
  ZoneTint tint;
  const int channels = state.Tint.Channels();
  const RasterSize size = state.ExtractSize;
  // The relief is shaded before the colours are allocated, so a stop here costs no colour grid.
  if (state.Tint.OverRelief) {
    tint.Status = ShadeZoneGray(state, progress);
    if (tint.Status != ZoneShading::Shaded) return tint;
  }
  // Columns times channels must fit an int: with 4 channels 536,870,911 columns pass and one more
  // is refused, before the product below could overflow.
  if (size.Columns > std::numeric_limits<int>::max() / channels) {
    tint.Status = ZoneShading::NoMemory;
    return tint;
  }
  tint.Colours = ByteGrid::Allocate({size.Lines, size.Columns * channels});
  if (!tint.Colours) {
    tint.Status = ZoneShading::NoMemory;
    return tint;
  }
  const ColourRamp ramp = ZoneTintRamp(state);
  const auto lines = static_cast<double>(size.Lines);
  const auto told = [&](int, int end) { return !progress || progress(end / lines); };
  // An empty grid stands for no shades; being static, it can be bound by reference like
  // ExtractRows.
  static const ByteGrid none;
  const ByteGrid& shades = state.Tint.OverRelief ? state.ExtractRows : none;
  ByteGrid& colours = tint.Colours;
  const auto rowOf = [&colours](int line) { return colours[line]; };
  if (!TintInSteps(state.ExtractDemRows, ramp, channels, shades, state.ExtractNoData, rowOf, told)) {
    tint.Status = ZoneShading::Stopped;
    // Colours of a stopped tint are incomplete, so they are released rather than returned.
    tint.Colours = {};
  }
  return tint;
}

Corner LowerLeftCorner(const ZoneGeoreference& place, const ZoneFrame& frame) {
  // Lines count from the top but YMin is the bottom edge, so the lines under the zone are what
  // lifts its corner. With 100 source lines, a last line of 79, cells 30 high and YMin 5000, 20
  // lines lie below and the corner is at 5600. Columns count from the left: first column 10 with
  // cells 30 wide adds 300 to XMin.
  const std::int64_t linesBelow = static_cast<std::int64_t>(place.SourceLines) - 1 - frame.LastLine;
  return {place.XMin + static_cast<double>(frame.FirstColumn) * place.PixelSize,
          place.YMin + static_cast<double>(linesBelow) * place.CellHeight()};
}

bool HoldsImageZone(const AppState& state) {
  // Relief still to be shaded counts as an image, so code that needs the tones themselves must
  // call ShadeZoneGray first.
  return state.ExtractSize.HasCells() &&
         (state.ExtractRows.HasSize(state.ExtractSize) || state.ExtractReliefSource.Altitudes);
}

bool HoldsDemZone(const AppState& state) {
  // ExtractIsDem is tested as well as the size, because PutZone leaves the altitudes of an earlier
  // zone in place and they may happen to have the same size.
  return state.ExtractIsDem && state.ExtractSize.HasCells() &&
         state.ExtractDemRows.HasSize(state.ExtractSize);
}

bool RasterLostCells(const AppState& state) {
  return state.DemRows.LostCells() || state.GrayRows.LostCells();
}

bool ZoneLostCells(const AppState& state) {
  // The flag keeps what was lost by the time of the cut. The other two ask again, as a zone can
  // share cells with the raster and lose them afterwards.
  return state.ExtractLostCells || state.ExtractDemRows.LostCells() ||
         state.ExtractReliefSource.Altitudes.LostCells();
}

void CautionIfRasterLostCells(AppState& state, platform::Ui& ui) {
  if (!RasterLostCells(state)) return;
  ui.ShowMessage(state.SourcePath + " was shortened while it was open: its cells past the new " +
                     "end read as 0; open it again",
                 platform::MessageSeverity::Caution, platform::MessageIcon::Warning);
}

std::int64_t ZoneNoDataAltitudes(const AppState& state) {
  if (!HoldsDemZone(state)) return 0;
  // Altitudes computed from stored integers are numbers: without a no-data value none is
  // no-data, and the cells need not be counted.
  if (state.ExtractDemRows.StoredBytes() != 0 && !state.ExtractGeoreference.HasNoDataValue) return 0;
  const RasterValues values = ZoneValues(state);
  return values ? StatisticsOf(values.Rows, values.NoDataCells).NoDataCells : 0;
}

std::int64_t ZoneNoDataReliefCells(const AppState& state) {
  const ByteGrid& mask = state.ExtractNoData;
  // The mask is empty while the relief is still to be shaded, and the answer is then 0;
  // ShadeZoneGray has to run first for a real count.
  if (!mask.HasSize(state.ExtractSize)) return 0;
  std::int64_t cells = 0;
  // Adding up the mask counts cells only because a no-data cell holds 1 and any other 0.
  for (int line = 0; line < mask.Lines(); ++line)
    for (int column = 0; column < mask.Columns(); ++column) cells += mask[line][column];
  return cells;
}

void CautionOneCellSizeWritten(platform::Ui& ui, const std::string& target, const ZoneGeoreference& place) {
  const double width = place.PixelSize;
  const double height = place.CellHeight();
  // The tolerance is relative, so rounding raises no caution: for cells 30 wide the height must
  // differ by more than 0.00000003. The negated test also returns quietly when either size is NaN.
  if (!(std::abs(height - width) > 1e-9 * std::abs(width))) return;
  ui.ShowMessage(target + " has one cell size, " + text::FormatExact(width) + ", the width of the zone's cells, " +
                     "which are " + text::FormatExact(height) + " high: readers of the file take them as " +
                     "square; save the zone as GeoTIFF to keep both sizes",
                 platform::MessageSeverity::Caution, platform::MessageIcon::Warning);
}

void CautionNoDataWritten(platform::Ui& ui, const std::string& target, std::int64_t cells,
                          const std::string& writtenAs) {
  if (cells == 0) return;
  ui.ShowMessage(target + " holds " + text::FormatInt(cells) + " no-data cells, written as " +
                     writtenAs + ": this form has no value that marks cells without data",
                 platform::MessageSeverity::Caution, platform::MessageIcon::Warning);
}

void ShowError(platform::Ui& ui, const std::string& text) {
  ui.ShowMessage(text, platform::MessageSeverity::Error, platform::MessageIcon::Warning);
}

void ShowCancelled(platform::Ui& ui, const std::string& command, const std::string& leftAsItWas) {
  ui.SetStatusText(status_panel::Position, command + " was cancelled: " + leftAsItWas);
}

ProgressFn ProgressOf(platform::Ui& ui, std::string what) {
  // The function returned outlives this call, so it owns the text; it keeps only a reference to
  // ui, which must outlive it.
  return [&ui, what = std::move(what)](double fraction) { return ui.Progress(what, fraction); };
}

ProgressFn WriteProgress(platform::Ui& ui, const std::string& target) {
  return ProgressOf(ui, "Saving " + target);
}

// ExtractDemRows and ZoneRange are not touched: the caller replaces or clears the altitudes, and
// PutZoneAltitudes does it for a DEM zone.
void PutZone(AppState& state, const ZoneFrame& frame, ByteGrid gray, bool dem) {
  state.ExtractSize = FrameSize(frame);
  state.ExtractRows = std::move(gray);
  state.ExtractNoData = {};
  state.ExtractReliefMethod = ReliefMethod::Standard;
  state.ExtractReliefSource = {};
  state.ExtractLostCells = false;
  state.ExtractIsDem = dem;
  state.ExtractFrame = frame;
  const std::int32_t storedBytes = StoredBytesOf(state);
  // The values are given by position and must follow the order of the fields in ZoneGeoreference;
  // the two set by name below are not part of this list. The unit divisor is 0 for a raster that
  // was not read from integers.
  state.ExtractGeoreference = {state.Size.Lines,     state.XMin,        state.YMin,
                               state.PixelSize,      state.DemFileType, state.NoDataValue,
                               state.HasNoDataValue, state.Crs,         storedBytes,
                               storedBytes != 0 ? state.UnitDivisor : 0};
  state.ExtractGeoreference.CrsFromProjectionFile = state.CrsFromProjectionFile;
  state.ExtractGeoreference.PixelSizeY = state.PixelSizeY;
}

void PutZoneAltitudes(AppState& state, AltitudeRows altitudes) {
  // PutZone must have run before, since the no-data value comes from the zone's georeference. The
  // altitudes are stored first because the range is made from ExtractDemRows.
  state.ExtractDemRows = std::move(altitudes);
  const ZoneGeoreference& place = state.ExtractGeoreference;
  state.ZoneRange = {state.ExtractDemRows, NoData{place.HasNoDataValue, place.NoDataValue}};
}
