#pragma once
// The working state of the program: the one raster that is open, the zone last extracted
// from it, the file names in use and two mode values. Commands, dialogs and windows read and
// write these fields in place. Texts are of any length.

#include <cstdint>
#include <string>

#include "formats/AltitudeRows.h"
#include "raster/RasterSize.h"
#include "raster/RowGrid.h"
#include "raster/ZoneFrame.h"
#include "terrain/ColourRamp.h"
#include "terrain/ReliefOptions.h"
#include "terrain/ReliefShading.h"

// What kind of raster is open; also the transfer dialog's choice of what to transfer.
enum class RasterKind : std::int32_t {
  None = 0,
  GrayToneImage = 1,
  Dem = 2,
};

// The kinds of DEM file, numbered as the filters of the OPEN DEM dialog.
enum class DemFileKind : std::int32_t {
  None = 0,      // no DEM opened yet
  Integer2 = 1,  // "DEM integer 2": _m2.raw, 16-bit values
  Integer4 = 2,  // "DEM integer 4": _m4.raw, 32-bit values
  Raster = 3,    // "DEM Raster": raw values of the width the bytes dialog gives
  Ascii = 4,     // "DEM Ascii": an ASCII grid in meters
  Gdal = 5,      // "GeoTIFF and other rasters": band 1 through GDAL, in meters
};

// What an open changes before the raster's grids are in place: the names of its file, its
// size, its georeference and its kind. An open that fails puts all of it back at once.
struct OpenedRaster {
  // Texts.
  std::string FileName;       // path from the last confirmed open or save dialog
  std::string DescFileName;   // descriptive file of the opened raw raster
  std::string WindowCaption;  // " 1.- " + path: base caption of the image window
  std::string SourceDir;      // folder of the raw raster opened last
  std::string SourcePath;     // file the open raster's data are read from
  std::string Crs;            // coordinate reference system (WKT); "" when none is known
  // Crs is the text of a projection file beside an ASCII grid (ESRI's WKT or older layout).
  bool CrsFromProjectionFile = false;

  // Numbers and codes.
  RasterSize Size;  // lines and columns of the open raster
  double PixelSize = 0;  // the width of a cell: its side where cells are square
  // The height of a cell where the file gives it apart from the width; 0: PixelSize.
  double PixelSizeY = 0;
  double XMin = 0;
  double YMin = 0;
  double NoDataValue = 0;
  bool HasNoDataValue = false;  // the file names a value that marks cells without data
  DemFileKind DemFileType = DemFileKind::None;
  RasterKind SourceKind = RasterKind::None;
  // A DEM read through GDAL from integers in meters: the width (2 or 4) of the stored form
  // that holds them; 0 when its values are reals.
  std::int32_t GdalStoredBytes = 0;

  double CellHeight() const { return CellHeightOf(PixelSize, PixelSizeY); }

  bool operator==(const OpenedRaster&) const = default;
};

// Where a zone lies on the ground, as the raster it was cut from placed it: that raster's
// lines (a zone's lower-left corner counts from its lowest line), corner, cell sizes and
// coordinate reference system, and the kind of DEM file it came from. A raster opened
// afterwards leaves it as it is.
struct ZoneGeoreference {
  std::int32_t SourceLines = 0;
  double XMin = 0;
  double YMin = 0;
  double PixelSize = 0;
  DemFileKind DemFileType = DemFileKind::None;
  double NoDataValue = 0;
  bool HasNoDataValue = false;
  std::string Crs;
  // The width (2 or 4 bytes) and unit (stored units per meter) of the integers the zone's
  // altitudes were read from; 0 and 0 when they were not read from integers.
  std::int32_t StoredBytes = 0;
  std::int32_t UnitDivisor = 0;
  bool CrsFromProjectionFile = false;  // as OpenedRaster's
  double PixelSizeY = 0;               // as OpenedRaster's

  double CellHeight() const { return CellHeightOf(PixelSize, PixelSizeY); }
};

// How the readout writes longitude and latitude.
enum class AngleNotation : std::int32_t {
  DecimalDegrees = 0,          // -8.020034
  DegreesMinutesSeconds = 1,   // 8°01'12.12" S
};

struct AppState : OpenedRaster {
  // Texts.
  std::string ResultCaption;  // " EXTRACTED ZONE ": base caption of the result window
  std::string OutputName;     // file being written by a save command

  // Grids, indexed [line][column].
  // Size: the gray tones of an image; the relief of a DEM once it is shown or transferred as
  // an image (until then no grid: the relief of a zone is shaded from DemRows).
  ByteGrid GrayRows;
  // Size: 1 where the relief of the DEM in GrayRows is no-data (0 there); no grid when none
  // is, and for an image.
  ByteGrid GrayNoData;
  AltitudeRows DemRows;        // Size: altitudes in meters, however the file stores them
  ByteGrid ExtractRows;        // ExtractSize: the zone's gray tones or relief
  // ExtractSize: 1 where the zone's relief is no-data (0 in ExtractRows); no grid when none is.
  ByteGrid ExtractNoData;
  // The method the zone's relief is shaded with (a zone of an image: Standard).
  ReliefMethod ExtractReliefMethod = ReliefMethod::Standard;
  AltitudeRows ExtractDemRows; // the zone of DemRows
  // The relief of a zone cut from a DEM of stored integers is shaded into ExtractRows only
  // once it is needed, from what the zone was cut with: the DEM's altitudes, where the zone
  // lies in them, and how they were to be shaded.
  struct ZoneReliefSource {
    AltitudeRows Altitudes;  // none once ExtractRows holds the relief
    ZoneFrame Frame;
    ReliefShading Shading;
  } ExtractReliefSource;
  // The zone was cut from a raster whose file had been shortened while it was open: the cells
  // past its new end read 0.
  bool ExtractLostCells = false;

  // Numbers and flags.
  RasterSize ExtractSize;  // lines and columns of the zone
  // The lowest and highest altitude of the last DEM zone (PutZoneAltitudes), computed once an
  // `info`, a tint or a saved DEM's descriptive file asks for it.
  LazyAltitudeRange ZoneRange;
  std::int32_t UnitDivisor = 0;  // 1 m, 10 dm, 100 cm, 1000 mm; 0 no unit chosen yet
  std::int32_t NumBytes = 0;     // 2 or 4 for a DEM opened as "DEM Raster"
  bool TransferMode = false;     // opens load without showing
  // A GeoTIFF DEM may be read from its file where its altitudes are used (GdalRaster.h's
  // OpenGdalDem), rather than read whole at the open, which the window shows as it goes and
  // lets the user stop.
  bool ReadGeoTiffWhereUsed = false;
  // How the relief of the DEM open, and of those opened after, is shaded.
  ReliefOptions Relief;
  // How the DEM open, and those opened after, are tinted (not at all when it has no entry).
  TintOptions Tint;
  // The readout's longitude and latitude; the front end keeps the choice between runs.
  AngleNotation Angles = AngleNotation::DecimalDegrees;
  // The image windows show a scale bar where their cells have a size; the front end keeps the
  // choice between runs.
  bool ShowScaleBar = true;
  // The user was told once that the readout shows no longitude and latitude, and why.
  bool ToldNoLongitudeLatitude = false;
  // The zone grids hold a DEM zone (ExtractDemRows of ExtractSize that belongs with
  // ExtractRows); an image extraction or transfer clears it.
  bool ExtractIsDem = false;
  // The frame the zone grids were cut with, in the raster they came from: the extraction
  // dialog's frame at the extraction, or the whole raster after a transfer. The saves write
  // it, so that a frame typed afterwards (and cancelled or refused) never describes the zone.
  ZoneFrame ExtractFrame;
  // The same for the zone's corner, cell size and kind of DEM file; a corner or cell size
  // typed for an ASCII save of the zone becomes its own.
  ZoneGeoreference ExtractGeoreference;
  // The zone grids hold the whole raster of the last transfer, until the next extraction.
  bool ExtractFromTransfer = false;
};
