#pragma once
// The values of the open raster or of its zone, as the loops over cells read them: altitudes
// in meters for a DEM, gray levels for an image, with the cells that hold no data.

#include "state/AppState.h"
#include "terrain/NoData.h"
#include "terrain/Profile.h"
#include "terrain/ValueRows.h"

struct RasterValues {
  ValueRows Rows;          // none when there is no such raster
  NoData NoDataCells;      // an image has none
  bool Altitudes = false;  // meters of a DEM; otherwise gray levels
  GridPlace Place;         // where its cells lie on the map
  std::string Crs;         // the CRS of the map, as WKT; "" when none is known

  explicit operator bool() const { return static_cast<bool>(Rows); }
};

// The values of the raster open now; none when no raster is open. They share the raster's
// cells and stay valid when the state opens another.
RasterValues OpenRasterValues(const AppState& state);
// The values of the zone last extracted or transferred; none when there is none.
RasterValues ZoneValues(const AppState& state);

// Where the cells of the open raster lie on the map, and those of the zone, which lies where it
// lay in the raster it was cut from.
GridPlace OpenRasterPlace(const OpenedRaster& raster);
GridPlace ZonePlace(const AppState& state);

// Rows of doubles read from altitudes, from gray tones or from the stored integers of a raw
// DEM, sharing their cells.
ValueRows ValueRowsOf(const AltitudeRows& altitudes);
ValueRows ValueRowsOf(const ByteGrid& gray);
ValueRows ValueRowsOf(const Int16Grid& stored);
ValueRows ValueRowsOf(const Int32Grid& stored);
