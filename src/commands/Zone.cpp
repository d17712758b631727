#include "commands/Zone.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <utility>

#include "formats/TextNumbers.h"
#include "raster/Parallel.h"

namespace {

// "the first line (-3) is below 0" and the like, one per failing bound.
void AddMisfits(std::string& text, const char* name, std::int32_t first, std::int32_t last,
                std::int32_t size) {
  const std::string firstName = std::string("the first ") + name;
  const std::string lastName = std::string("the last ") + name;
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

// The width of the integers the open DEM was read from; 0 for reals.
std::int32_t StoredBytesOf(const AppState& state) {
  switch (state.DemFileType) {
    case DemFileKind::Integer2: return 2;
    case DemFileKind::Integer4: return 4;
    case DemFileKind::Raster: return state.NumBytes;
    case DemFileKind::Gdal: return state.GdalStoredBytes;
    default: return 0;
  }
}

}  // namespace

ZoneFrame WholeFrame(RasterSize size) {
  ZoneFrame frame;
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

namespace {

// The first cell, line after line, equal to `value` (0 or -0 for a zero of either sign).
double FirstEqualCell(const DoubleGrid& altitudes, double value) {
  for (int line = 0; line < altitudes.Lines(); ++line) {
    const double* row = altitudes[line];
    for (int column = 0; column < altitudes.Columns(); ++column)
      if (row[column] == value) return row[column];
  }
  return value;
}

}  // namespace

AltitudeRange AltitudeRangeOf(const DoubleGrid& altitudes) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  double lowest = infinity;
  double highest = -infinity;
  std::mutex combining;
  const int columns = altitudes.Columns();
  ForEachRowBand(altitudes.Lines(), [&](int first, int end) {
    double low = infinity;
    double high = -infinity;
    for (int line = first; line < end; ++line) {
      const double* row = altitudes[line];
      // a cell that is not a number fails both comparisons and changes nothing
      VECTOR_MIN_MAX_LOOP(low, high)
      for (int column = 0; column < columns; ++column) {
        low = row[column] < low ? row[column] : low;
        high = row[column] > high ? row[column] : high;
      }
    }
    const std::lock_guard<std::mutex> lock(combining);
    lowest = std::min(lowest, low);
    highest = std::max(highest, high);
  });
  // without a number the range stays empty
  if (!(lowest <= highest)) return {};
  // Of equal altitudes the first one counts, line after line: that decides the sign of a zero.
  if (lowest == 0) lowest = FirstEqualCell(altitudes, 0);
  if (highest == 0) highest = FirstEqualCell(altitudes, 0);
  return {lowest, highest};
}

Corner LowerLeftCorner(const ZoneGeoreference& place, const ZoneFrame& frame) {
  const std::int64_t linesBelow = static_cast<std::int64_t>(place.SourceLines) - 1 - frame.LastLine;
  return {place.XMin + static_cast<double>(frame.FirstColumn) * place.PixelSize,
          place.YMin + static_cast<double>(linesBelow) * place.PixelSize};
}

bool HoldsImageZone(const AppState& state) {
  return state.ExtractSize.HasCells() && state.ExtractRows.HasSize(state.ExtractSize);
}

bool HoldsDemZone(const AppState& state) {
  return state.ExtractIsDem && state.ExtractSize.HasCells() &&
         state.ExtractDemRows.HasSize(state.ExtractSize);
}

void ShowError(platform::Ui& ui, const std::string& text) {
  ui.ShowMessage(text, platform::MessageSeverity::Error, platform::MessageIcon::Warning, true);
}

ProgressFn WriteProgress(platform::Ui& ui, const std::string& target) {
  return [&ui, what = "Saving " + target](double fraction) { return ui.Progress(what, fraction); };
}

void PutZone(AppState& state, const ZoneFrame& frame, ByteGrid gray, bool dem) {
  state.ExtractSize = FrameSize(frame);
  state.ExtractRows = std::move(gray);
  state.ExtractIsDem = dem;
  state.ExtractFrame = frame;
  const std::int32_t storedBytes = StoredBytesOf(state);
  state.ExtractGeoreference = {state.Size.Lines,     state.XMin,        state.YMin,
                               state.PixelSize,      state.DemFileType, state.NoDataValue,
                               state.HasNoDataValue, state.Crs,         storedBytes,
                               storedBytes != 0 ? state.UnitDivisor : 0};
}

void PutZoneAltitudes(AppState& state, DoubleGrid altitudes) {
  state.ExtractDemRows = std::move(altitudes);
  const AltitudeRange range = AltitudeRangeOf(state.ExtractDemRows);
  state.MinAltitude = range.Min;
  state.MaxAltitude = range.Max;
}
