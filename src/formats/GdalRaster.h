#pragma once
// Rasters read through GDAL's library: GeoTIFF and the other forms its drivers read. Built in
// when the library was found at build time; without it every read says so.

#include <cstdint>
#include <string>

#include "formats/AltitudeRows.h"
#include "formats/AsciiGrid.h"
#include "formats/RasterFormats.h"
#include "raster/RasterSize.h"
#include "raster/RowGrid.h"

class PendingFile;

// Whether this build reads rasters (and writes GeoTIFF) through GDAL. Its library is loaded at
// the first read or write; where it cannot be, they fail and say so.
bool GdalBuiltIn();

// Where band 1 lies on the ground and what it holds besides its cells.
struct GdalRasterInfo {
  RasterSize Size;
  // The lower-left corner and the width and height of a cell, from a north-up geotransform;
  // all 0 when the raster has no geotransform.
  double XMin = 0;
  double YMin = 0;
  double PixelSize = 0;
  double PixelSizeY = 0;
  double NoDataValue = 0;  // scaled as the cells are; 0 when the band has none
  bool HasNoData = false;
  int BandCount = 0;
  std::string Crs;  // the coordinate reference system as WKT; "" when there is none
  // When band 1 holds integers with neither scale nor offset, the altitudes are those integers
  // in meters, and this is the width of the stored form that holds them all: 2 (unsigned
  // 16-bit) for bytes and unsigned 16-bit values, 4 (signed 32-bit) for signed 16-bit and
  // 32-bit ones. 0 when the altitudes are reals.
  int StoredBytes = 0;
};

template <typename Cells>
struct GdalRead {
  // Band 1, line 0 the top line; none when the raster is refused or cannot be read.
  Cells Grid;
  GdalRasterInfo Info;
  std::string Error;  // names the file and what is wrong; empty when the grid was read
  bool Cancelled = false;  // the user stopped the read: no grid and no Error

  explicit operator bool() const { return static_cast<bool>(Grid); }
};

// Band 1 of the raster as altitudes: its values with its scale and offset applied. A raster
// without a geotransform, or with one that is not north-up, is refused.
// `memoryCheck` is asked before the grid is allocated.
GdalRead<AltitudeRows> ReadGdalDem(const std::string& path, const ProgressFn& progress = {},
                             const AsciiMemoryCheck& memoryCheck = {});

// The same altitudes, but computed from the file mapped into memory where they are used, when
// the raster can be so read: a GeoTIFF whose blocks are stored uncompressed, in the machine's
// byte order, and all lie within the file. Nothing is read at the open and no grid is
// allocated: each row is gathered from the blocks it crosses when it is read. Other rasters
// are read whole, as ReadGdalDem reads them, with its messages.
GdalRead<AltitudeRows> OpenGdalDem(const std::string& path, const ProgressFn& progress = {},
                                   const AsciiMemoryCheck& memoryCheck = {});

// Band 1 of the raster as gray tones; the band must hold bytes. A geotransform is optional
// but, when there is one, must be north-up.
GdalRead<ByteGrid> ReadGdalImage(const std::string& path, const ProgressFn& progress = {},
                                 const AsciiMemoryCheck& memoryCheck = {});

// Where a raster written as GeoTIFF lies.
struct GeoTiffPlace {
  double XMin = 0;  // the lower-left corner
  double YMin = 0;
  double PixelSize = 0;   // the width of a cell
  double PixelSizeY = 0;  // its height; 0: PixelSize
  std::string Crs;       // WKT, or any other text GDAL takes for a CRS; "" for none
  // The CRS is the text of a projection file: it is taken as GDAL takes the projection file
  // beside an ASCII grid, so that the GeoTIFF and the grid have the same CRS in GDAL.
  bool CrsFromProjectionFile = false;
};

// Where a DEM written as GeoTIFF lies and how its cells are stored.
struct GeoTiffLayout : GeoTiffPlace {
  bool HasNoData = false;
  double NoDataValue = 0;  // in meters
  // Integers of 2 bytes (unsigned) or 4 bytes (signed) in units of 1 / UnitDivisor meter,
  // which is the band's scale, so that readers get meters; 0: 64-bit reals in meters.
  int StoredBytes = 0;
  std::int32_t UnitDivisor = 0;
};

// The altitudes (line 0 the top line) as a tiled, DEFLATE-compressed GeoTIFF, written into
// the save's temporary file. GDAL writes only by name: it is given the name under which that
// very file opens again (see WritableFile::NameToReopen), and the save's own check that the
// temporary name still leads to its file comes before the file is put in place. An error
// names the save's target.
FileResult WriteGeoTiffDem(PendingFile& file, const AltitudeRows& grid, const GeoTiffLayout& layout,
                           const ProgressFn& progress = {});

// An 8-bit picture of `size` pixels with `bands` bytes a pixel, interleaved in each line of
// the grid (1: gray; 3: red, green, blue; 4: red, green, blue, alpha), as a tiled,
// DEFLATE-compressed GeoTIFF, written into the save's temporary file as WriteGeoTiffDem
// writes. With `noDataZero`, 0 is the bands' no-data value.
FileResult WriteGeoTiffPicture(PendingFile& file, const ByteGrid& grid, RasterSize size, int bands,
                               const GeoTiffPlace& place, bool noDataZero,
                               const ProgressFn& progress = {});
