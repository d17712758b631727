#pragma once
// The working state of the program: the one raster that is open, the zone last extracted
// from it, the file names in use and two mode values. Commands, dialogs and windows read and
// write these fields in place. Texts are of any length.

#include <cstdint>
#include <string>

#include "raster/RowGrid.h"
#include "raster/ZoneFrame.h"

struct AppState {
  // Texts.
  std::string FileName;       // path from the last confirmed open or save dialog
  std::string DescFileName;   // descriptive file of the opened raw raster
  std::string WindowCaption;  // " 1.- " + path: base caption of the image window
  std::string SourceDir;      // folder of the raw raster opened last
  std::string SourcePath;     // file the open raster's data are read from
  std::string ResultCaption;  // " EXTRACTED ZONE ": base caption of the result window
  std::string OutputName;     // file being written by a save command

  // Grids, indexed [line][column].
  ByteGrid GrayRows;         // NumLines × NumColumns: gray tones, or the relief of a DEM
  Int16Grid Dem16Rows;       // values of a raw DEM of 2 bytes per value, as stored
  Int32Grid Dem32Rows;       // values of a raw DEM of 4 bytes per value, as stored
  DoubleGrid DemRows;        // altitudes in meters
  ByteGrid ExtractRows;      // ExtractLines × ExtractColumns: the zone of GrayRows
  DoubleGrid ExtractDemRows; // the zone of DemRows, in meters

  // Numbers and flags.
  std::int32_t NumLines = 0;
  std::int32_t NumColumns = 0;
  std::int32_t ExtractLines = 0;
  std::int32_t ExtractColumns = 0;
  double PixelSize = 0;
  double XMin = 0;
  double YMin = 0;
  double NoDataValue = 0;
  double MinAltitude = 0;
  double MaxAltitude = 0;
  std::int32_t UnitDivisor = 0;  // 1 m, 10 dm, 100 cm, 1000 mm; 0 no unit chosen yet
  std::int32_t NumBytes = 0;     // 2 or 4 for a DEM opened as "DEM Raster"
  std::int32_t DemFileType = 0;  // filter index of OPEN DEM: 1 _m2, 2 _m4, 3 raw, 4 ASCII
  std::int32_t SourceKind = 0;   // 0 nothing, 1 gray-tone image, 2 DEM
  bool TransferMode = false;     // opens load without showing
  // The zone grids hold a DEM zone (ExtractDemRows of ExtractLines × ExtractColumns that
  // belongs with ExtractRows); an image extraction or transfer clears it.
  bool ExtractIsDem = false;
  // The frame the zone grids were cut with, in the raster they came from: the extraction
  // dialog's frame at the extraction, or the whole raster after a transfer. The saves write
  // it, so that a frame typed afterwards (and cancelled or refused) never describes the zone.
  ZoneFrame ExtractFrame;
};
