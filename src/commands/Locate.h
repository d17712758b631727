#pragma once
// Finding places of the open raster by coordinates: the cell under a map point, and the zone
// that a map extent covers, each given in the raster's own map coordinates or in any CRS that
// GDAL reads ("EPSG:4326" takes longitude, then latitude).

#include <optional>
#include <string>
#include <vector>

#include "raster/RasterSize.h"
#include "platform/Ui.h"
#include "raster/ZoneFrame.h"
#include "state/AppState.h"
#include "state/Georeference.h"

// What the user gives as a CRS: "" for the raster's own map coordinates; the path of a
// projection file (read as the one beside an ASCII grid is read); or any other text that GDAL
// takes for a CRS (WKT, "EPSG:n", a PROJ string).
CrsText GivenCrs(const std::string& crs);

struct Location {
  std::string Error;  // why there is no cell; "" when found
  CellPosition Cell;
  double X = 0;  // the point in the raster's map coordinates
  double Y = 0;
  bool HasLongitudeLatitude = false;
  double Longitude = 0;  // WGS 84, degrees
  double Latitude = 0;
  std::string NoLongitudeLatitude;  // why not, when there are none
  bool HasAltitude = false;         // a DEM, and its cell holds data
  double Altitude = 0;
};

// The cell of the open raster that holds the point (x, y) given in `crs` (GivenCrs); an
// Error when no raster is open, the point cannot be carried into the raster's CRS, or it lies
// outside the raster (saying where).
Location LocatePoint(const AppState& state, double x, double y, const std::string& crs);

struct ExtentZone {
  std::string Error;    // why there is no zone; "" when there is one
  std::string Caution;  // the extent reaches beyond the raster and the zone is cut to it
  ZoneFrame Frame;
};

// The zone of the open raster that the extent covers. In the raster's own CRS (crs "") its
// edges are rounded to the nearest edges of cells, as gdal_translate -projwin rounds them; in
// another, it is carried into the raster's CRS along its edges and the zone is the smallest
// that holds it.
ExtentZone ZoneOfExtent(const AppState& state, const MapExtent& extent, const std::string& crs);

// The zone of the extent, as ZoneOfExtent finds it, its CAUTION shown; none after its ERROR.
// The batch's extent and the extraction dialog's alike.
std::optional<ZoneFrame> ShowZoneOfExtent(const AppState& state, platform::Ui& ui,
                                          const MapExtent& extent, const std::string& crs);

// The numbers of a point or an extent typed in a dialog, "X, Y" or "X,Y,X,Y": `count`
// decimal numbers separated by commas, spaces allowed around each; none when the text is not
// that.
std::optional<std::vector<double>> TypedCoordinates(const std::string& typed, std::size_t count);

// The centre of the open raster in longitude and latitude; false (with `why`) where its CRS is
// unknown or cannot be used.
bool RasterCentre(const AppState& state, double& longitude, double& latitude, std::string& why);
