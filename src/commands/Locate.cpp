/*
 * Parses typed coordinates, carries them into the raster's CRS and finds the cell or the zone
 * there. A point and an extent pass the same gates in the same order: an open raster, a
 * georeference, then the CRS when one is given. The first gate that fails leaves its text in Error
 * and ends the search, so that callers test Error before they use the cell or the frame. Nothing
 * here changes the state; ShowZoneOfExtent alone shows messages.
 */
#include "commands/Locate.h"

#include "commands/Zone.h"
#include "formats/ProjectionFile.h"
#include "formats/TextNumbers.h"
#include "platform/File.h"
#include "terrain/NoData.h"

namespace {

bool HasCells(const AppState& state) {
  return state.SourceKind != RasterKind::None && state.Size.HasCells();
}

// "" when the raster's cells have a place on the map; otherwise why coordinates find none.
std::string NoGeoreferenceText(const AppState& state) {
  // Zero and negative cell sizes count as no georeference.
  if (state.PixelSize > 0) return "";
  return "the raster has no georeference (no cell size), so map coordinates have no place in it";
}

// The point or the extent carried into the raster's map coordinates, when given in another
// CRS; "" or why not.
std::string ToRasterCrs(const AppState& state, const std::string& crs, CoordinateTransform& transform) {
  // Asked only when a CRS is given: a raster without one can still be searched in its own map
  // coordinates.
  if (state.Crs.empty())
    return "the raster has no coordinate reference system, so coordinates in " + crs +
           " have no place in it";
  transform = CoordinateTransform::Between(GivenCrs(crs), RasterCrs(state));
  return transform.Ok() ? "" : transform.Error();
}

}  // namespace

CrsText GivenCrs(const std::string& crs) {
  if (crs.empty()) return {};
  // A name on disk is tried first, so "EPSG:4326" is taken as text unless a file of that name
  // exists. A file that gives no CRS is no error here: its path goes on as text, and the
  // transformation made from it reports what is wrong.
  if (platform::NameExists(crs) && !platform::IsFolder(crs)) {
    const ProjectionFileRead read = ReadProjectionFile(crs);
    if (read.Error.empty() && !read.Crs.empty()) return {read.Crs, CrsText::Form::ProjectionFile};
  }
  return {crs, CrsText::Form::AnyText};
}

Location LocatePoint(const AppState& state, double x, double y, const std::string& crs) {
  Location location;
  if (!HasCells(state)) {
    location.Error = "No raster is open: open a gray-tone image or a DEM before locating a point";
    return location;
  }
  location.Error = NoGeoreferenceText(state);
  if (!location.Error.empty()) return location;
  if (!crs.empty()) {
    CoordinateTransform transform;
    if (std::string error = ToRasterCrs(state, crs, transform); !error.empty()) {
      location.Error = error;
      return location;
    }
    // x and y are this function's own copies and are transformed in place: from here on they are
    // in the raster's CRS, also in the message about a point outside.
    if (!transform.Transform(x, y)) {
      location.Error = "the point " + text::FormatExact(x) + ", " + text::FormatExact(y) +
                       " has no place in the raster's coordinate reference system";
      return location;
    }
  }
  // Set before the cell is looked for, so a point outside the raster still comes back with its map
  // coordinates beside the Error.
  location.X = x;
  location.Y = y;
  const GridPoint point = GridPointOf(state, x, y);
  if (!CellOf(point, state.Size, location.Cell)) {
    location.Error = "the point " + text::FormatExact(x) + ", " + text::FormatExact(y) +
                     " lies outside the raster, " + OutsideText(point, state.Size);
    return location;
  }
  // Having no longitude and latitude does not fail the search: the cell is still found, and the
  // reason goes to NoLongitudeLatitude.
  location.HasLongitudeLatitude = LongitudeLatitudeOf(state, x, y, location.Longitude,
                                                      location.Latitude, location.NoLongitudeLatitude);
  // The size test keeps At from reading altitudes that are not there or belong to a grid of
  // another size.
  if (state.SourceKind == RasterKind::Dem && state.DemRows.HasSize(state.Size)) {
    const double altitude = state.DemRows.At(location.Cell.Line, location.Cell.Column);
    const NoData noData{state.HasNoDataValue, state.NoDataValue};
    // Altitude is filled even from a no-data cell, so HasAltitude must be tested before it is
    // used.
    location.HasAltitude = !noData.Holds(altitude);
    location.Altitude = altitude;
  }
  return location;
}

ExtentZone ZoneOfExtent(const AppState& state, const MapExtent& given, const std::string& crs) {
  ExtentZone zone;
  if (!HasCells(state)) {
    zone.Error = "No raster is open: open a gray-tone image or a DEM before the extraction";
    return zone;
  }
  zone.Error = NoGeoreferenceText(state);
  if (!zone.Error.empty()) return zone;
  // Written as a negation so that a NaN, for which each comparison is false, is refused along with
  // empty and reversed extents.
  if (!(given.XMin < given.XMax && given.YMin < given.YMax)) {
    zone.Error = "the extent must have XMIN below XMAX and YMIN below YMAX";
    return zone;
  }
  MapExtent extent = given;
  if (!crs.empty()) {
    CoordinateTransform transform;
    if (std::string error = ToRasterCrs(state, crs, transform); !error.empty()) {
      zone.Error = error;
      return zone;
    }
    if (!TransformExtent(transform, given, extent)) {
      zone.Error = "the extent has no place in the raster's coordinate reference system";
      return zone;
    }
  }
  const ExtentCells cells = CellsOfExtent(
      state, extent, crs.empty() ? ExtentRounding::NearestEdge : ExtentRounding::Holding);
  // Shows the extent after any transformation, so the messages give raster coordinates, which may
  // differ from those typed.
  auto extentText = [&] {
    return text::FormatExact(extent.XMin) + ", " + text::FormatExact(extent.YMin) + " to " +
           text::FormatExact(extent.XMax) + ", " + text::FormatExact(extent.YMax);
  };
  if (cells.Misses) {
    zone.Error = "the extent " + extentText() + " misses the raster";
    return zone;
  }
  if (cells.Cut)
    zone.Caution = "the extent " + extentText() +
                   " reaches beyond the raster: the zone is cut to the raster's edges";
  zone.Frame = cells.Frame;
  return zone;
}

std::optional<ZoneFrame> ShowZoneOfExtent(const AppState& state, platform::Ui& ui,
                                          const MapExtent& extent, const std::string& crs) {
  const ExtentZone zone = ZoneOfExtent(state, extent, crs);
  if (!zone.Error.empty()) {
    ShowError(ui, zone.Error);
    return std::nullopt;
  }
  if (!zone.Caution.empty())
    ui.ShowMessage(zone.Caution, platform::MessageSeverity::Caution, platform::MessageIcon::Warning);
  return zone.Frame;
}

std::optional<std::vector<double>> TypedCoordinates(const std::string& typed, std::size_t count) {
  std::vector<double> values;
  std::size_t at = 0;
  // With count 2, "2.5 , 48" gives 2.5 and leaves `at` on the comma at 4; the next round steps
  // over it, skips the space, reads 48 and ends at 8, the length of the text.
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) {
      if (at == typed.size() || typed[at] != ',') return std::nullopt;
      ++at;
    }
    const text::ParsedReal value = text::ParseDecimal(typed, text::SkipSpace(typed, at));
    if (!value.Ok) return std::nullopt;
    values.push_back(value.Value);
    at = text::SkipSpace(typed, value.End);
  }
  // Text left over is refused: "1, 2, 3" is no point when count is 2.
  if (at != typed.size()) return std::nullopt;
  return values;
}

bool RasterCentre(const AppState& state, double& longitude, double& latitude, std::string& why) {
  if (!HasCells(state) || state.PixelSize <= 0) {
    why = "no raster with a georeference is open";
    return false;
  }
  // Half the width from the left edge: 5 columns of 30 put the centre 75 beyond XMin, in the
  // middle of the third column. The height has its own cell size, as cells need not be square.
  const double x = state.XMin + state.Size.Columns * state.PixelSize / 2;
  const double y = state.YMin + state.Size.Lines * state.CellHeight() / 2;
  return LongitudeLatitudeOf(state, x, y, longitude, latitude, why);
}
