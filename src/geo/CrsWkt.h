#pragma once
// What the well-known text of a coordinate reference system says about the cells of a raster
// placed in it: whether its coordinates are longitudes and latitudes, in which angular unit,
// and on which ellipsoid. Reads WKT 1 (GEOGCS, PROJCS, as GDAL writes it), the ESRI form of
// a .prj file (the same keywords, other names) and WKT 2 (GEOGCRS, PROJCRS, GEODCRS with an
// ellipsoidal coordinate system, BASEGEOGCRS); a compound or bound CRS is taken by its
// horizontal part.

#include <string_view>

#include "geo/Ellipsoid.h"

struct CrsWktFacts {
  bool Read = false;          // the text is WKT of a CRS this reader knows
  bool Geographic = false;    // coordinates are longitudes and latitudes
  double DegreesPerUnit = 1;  // of the angular unit of a geographic CRS (1 for degrees)
  // The ellipsoid the text names (with its axis in meters), WGS 84 when it names none.
  Ellipsoid Shape;
};

CrsWktFacts ReadCrsWkt(std::string_view wkt);
