#pragma once
// The texts of the pointer readout in the main window's status bar: panel 0 the line and
// column under the pointer, panel 1 the pixel's colour, panel 2 the altitude there, panel 3
// the size of the window's raster.

#include <cstdint>
#include <string>

#include "geo/CoordinateTransform.h"
#include "platform/Bitmap.h"
#include "raster/RasterSize.h"
#include "raster/ZoneFrame.h"
#include "state/AppState.h"
#include "state/Georeference.h"
#include "terrain/Profile.h"

// The panels of the main window's status bar, from the left: the four of the readout, the
// map position of the pointer, and what the transfer mode does to the opens.
namespace status_panel {
constexpr int Position = 0;
constexpr int Colour = 1;
constexpr int Altitude = 2;
constexpr int Size = 3;
constexpr int MapPosition = 4;
constexpr int TransferMode = 5;
constexpr int Count = 6;
}  // namespace status_panel

// A colour value split with signed arithmetic: red and green are signed remainders of 256,
// blue is what is left above them, unmasked. A real colour gives its three bytes; the
// invalid colour (all bits set) gives −1, −1, −1.
struct ColorParts {
  std::int32_t Red = 0;
  std::int32_t Green = 0;
  std::int32_t Blue = 0;
};
ColorParts SplitColor(platform::Color color);

// "Line: %5d  Column: %5d "
std::string PointerPositionText(CellPosition cell);
// "Gray Tone : %4d " when the three parts are equal, else "R:%4d G:%4d B:%4d  ".
std::string PointerColorText(platform::Color color);
// "Altitude: %5.3lf "
std::string PointerAltitudeText(double altitude);
// "Altitude: no data "
std::string NoDataAltitudeText();

// Where a raster lies on the ground: the map X of its left edge, the map Y of its top edge,
// the width and height of a cell, and the value that marks a cell without data, if any.
struct MapPlace {
  double Left = 0;
  double Top = 0;
  double CellWidth = 0;
  double CellHeight = 0;
  bool HasNoDataValue = false;
  double NoDataValue = 0;
  CrsText Crs;  // Text "" when the raster has none
};
// The map X and Y of the cell's centre.
MapPoint CellCentre(const MapPlace& place, CellPosition cell);
// "X: %.*f  Y: %.*f " with the map X and Y of the cell's centre, each written with as many
// decimals as half a cell needs that way (9 at most).
std::string MapPositionText(const MapPlace& place, CellPosition cell);
// "Lat: %.6f  Long: %.6f " in decimal degrees, or in degrees, minutes and seconds with two
// decimals, "Lat: 8°01'12.12\" S  Long: 34°54'19.42\" W ".
std::string LatitudeLongitudeText(double latitude, double longitude, AngleNotation notation);
// The extent in longitudes (X) and latitudes (Y) of a zone, "Lat: %.6f to %.6f  Long: %.6f to
// %.6f", south to north and west to east, or in degrees, minutes and seconds.
std::string ZoneLatitudeLongitudeText(const MapExtent& degrees, AngleNotation notation);
// "Lat/Long: " and why they cannot be had.
std::string NoLatitudeLongitudeText(const std::string& why);
// The map extent of a zone of cells.
MapExtent ZoneExtent(const MapPlace& place, const ZoneFrame& zone);
// The same as "X: %.*f to %.*f  Y: %.*f to %.*f", with as many decimals as the cell's width
// (for X) and height (for Y) need (9 at most).
std::string ZoneExtentText(const MapPlace& place, const ZoneFrame& zone);
// "%d lines x %d columns"
std::string LinesAndColumnsText(RasterSize size);
// "Image Size: %d lines x %d columns  "
std::string RasterSizeText(RasterSize size);
