#pragma once
// What the extraction, the saves and the transfer share about a zone: its frame and size,
// copying it out of a raster, its altitude range, its lower-left corner in an ASCII grid,
// and the texts and boxes that tell the user what cannot be done.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "state/AppState.h"
#include "formats/RasterFormats.h"
#include "platform/Ui.h"
#include "raster/Parallel.h"
#include "raster/RasterSize.h"
#include "raster/RowGrid.h"
#include "raster/ZoneFrame.h"

// The whole raster of `size`: first 0, 0; last size − 1 each way.
ZoneFrame WholeFrame(RasterSize size);

// Lines and columns of a frame that fits a raster (last − first + 1 each way).
RasterSize FrameSize(const ZoneFrame& frame);

// "" when 0 ≤ first ≤ last < size in both directions; otherwise every bound that fails.
std::string FrameMisfitText(const ZoneFrame& frame, RasterSize size);
// The refusal of a zone for a raster of `size`, followed by `misfits` (each on a line of its own,
// which begins with "\n").
std::string ZoneMisfitText(RasterSize size, const std::string& misfits);

// A new grid holding the frame's cells of `source`, one row copy per line, on row bands; no
// grid when memory runs out. The frame must fit the source.
template <typename T>
RowGrid<T> CopyZone(const RowGrid<T>& source, const ZoneFrame& frame) {
  RowGrid<T> zone = RowGrid<T>::Allocate(FrameSize(frame));
  if (!zone) return zone;
  const auto rowBytes = static_cast<std::size_t>(zone.Columns()) * sizeof(T);
  ForEachRowBand(zone.Lines(), [&](int first, int end) {
    for (int line = first; line < end; ++line)
      std::memcpy(zone[line],
                  source[static_cast<std::size_t>(frame.FirstLine) + line] + frame.FirstColumn,
                  rowBytes);
  });
  return zone;
}

// Puts the frame of the open raster (which must fit) in place of the last zone, as PutZone:
// its gray tones out of GrayRows for an image (shared for a zone of at least half the raster,
// copied for a smaller one); for a DEM, its relief, out of GrayRows in the same way, or shaded
// from DemRows (for a DEM of stored integers, only once it is needed:
// ShadeZoneGray), and with `dem` its altitudes too. False, with nothing changed, when memory
// runs out.
bool CutZoneOfRaster(AppState& state, const ZoneFrame& frame, bool dem);
// ExtractRows holds the zone's gray tones, its relief shaded now if it was left for later, as
// `progress` is told. Each band of lines shaded is handed to linesDone(gray, first, end) in
// the order of the lines (all the lines at once when they were held already), so that a
// writer writes them while the next are shaded; when it answers false the shading stops there
// (Stopped).
enum class ZoneShading { Shaded, NoMemory, Stopped };
using ZoneLinesDone = std::function<bool(const ByteGrid& gray, int first, int end)>;
ZoneShading ShadeZoneGray(AppState& state, const ProgressFn& progress = {},
                          const ZoneLinesDone& linesDone = {});

// The colours of a DEM zone in the tint of the state (its percentages of the zone's range),
// darkened by the zone's relief (shaded first when it was left for later) with OverRelief:
// Channels() bytes a cell, a grid of the zone's lines and columns × channels. Computed when
// asked, never kept: only a picture shown or saved needs them.
struct ZoneTint {
  ZoneShading Status = ZoneShading::Shaded;
  ByteGrid Colours;
};
ZoneTint TintZone(AppState& state, const ProgressFn& progress = {});
// The tint's colour table for the zone, its percentages of the zone's range.
ColourRamp ZoneTintRamp(const AppState& state);
// The same for the open DEM, its percentages of the DEM's range.
ColourRamp RasterTintRamp(const AppState& state);

// Puts a new zone in place of the last one: its size, gray tones and frame, the georeference
// of the open raster it is cut from, and whether it is a DEM zone. The altitudes are left as
// they were.
void PutZone(AppState& state, const ZoneFrame& frame, ByteGrid gray, bool dem);
// The altitudes of a DEM zone, and its lowest and highest altitude.
void PutZoneAltitudes(AppState& state, AltitudeRows altitudes);

// The lower-left corner of the frame's zone in an ASCII grid, from the corner, cell size and
// lines of the raster it was cut from: the zone's last line lies SourceLines − 1 − LastLine
// lines above the raster's lowest line.
struct Corner {
  double X = 0;
  double Y = 0;
};
Corner LowerLeftCorner(const ZoneGeoreference& place, const ZoneFrame& frame);

// The zone grids hold a zone of ExtractSize (at least 1 × 1) with its gray tones;
// HoldsDemZone: its altitudes too.
bool HoldsImageZone(const AppState& state);
bool HoldsDemZone(const AppState& state);

// Whether the file the open raster is mapped from has been shortened while it was open, so
// that the cells past its new end read 0; the same for the zone, which may read from it.
bool RasterLostCells(const AppState& state);
bool ZoneLostCells(const AppState& state);
// A CAUTION that says so, when the open raster's file has been shortened.
void CautionIfRasterLostCells(AppState& state, platform::Ui& ui);

// The no-data cells of the zone: of its altitudes (by the no-data value of the raster it was
// cut from, and those that are not a number), and of its relief (ExtractNoData).
std::int64_t ZoneNoDataAltitudes(const AppState& state);
std::int64_t ZoneNoDataReliefCells(const AppState& state);
// A CAUTION that `target`, a form with one cell size, gives the zone's cells their width as
// their side where their height differs from it by more than rounding; nothing otherwise.
void CautionOneCellSizeWritten(platform::Ui& ui, const std::string& target, const ZoneGeoreference& place);
// A CAUTION that `target`, a form without a no-data value, holds `cells` no-data cells, written
// as `writtenAs` says; nothing when there are none.
void CautionNoDataWritten(platform::Ui& ui, const std::string& target, std::int64_t cells,
                          const std::string& writtenAs);

// A box with the caption "ERROR" and the warning icon.
void ShowError(platform::Ui& ui, const std::string& text);

// Reports long work through the front end's progress display, `what` saying what it does to
// which file ("Shading /data/a_m4.raw").
ProgressFn ProgressOf(platform::Ui& ui, std::string what);
// The same for a long write of `target`.
ProgressFn WriteProgress(platform::Ui& ui, const std::string& target);
