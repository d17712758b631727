#pragma once
// The ASCII grid: six header entries, each a keyword and a value, then the values of the
// raster line after line, line 0 first.
//
// Reading takes the header entries by their keywords, in any order and any case: ncols,
// nrows, xllcorner or xllcenter, yllcorner or yllcenter, cellsize, and nodata_value, which
// may be left out (GDAL writes no nodata_value when there is none). A centre keyword gives the
// centre of the lower-left cell rather than its corner. The header ends at the first word that
// is a number, or once all six entries are given. ncols and nrows are whole numbers; the
// corner coordinates are finite, and the cell size is finite and above 0. Body values are read
// one after the other wherever the line breaks fall: value k goes to line k / ncols, column
// k % ncols. An image value is read as an integer, the way "%d" reads it ("12.5" gives 12 and
// stops the body at ".5"); negative values become 255 and the others keep their low 8 bits
// (300 gives 44). A DEM value is read as a real, in meters, as it is. Once the body runs out
// or meets a word that is not a number, every remaining cell takes the last value read (0
// when there was none); the result counts these cells so that the caller can warn.
//
// Writing gives "ncols", "nrows", "xllcorner", "yllcorner", "cellsize" with their values (the
// corner and the cell size with six decimals, or with every digit they need to read back the
// same: text::FormatExact) and the fixed line "nodata_value -9999.9999" (or, for altitudes that
// hold cells of a no-data value, "nodata_value" and that value, with the six decimals of the
// cells, so that the cells written read back as it), each line ended CR LF, then every value
// followed by one tab and no line break at all: the file ends with a tab.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "formats/AltitudeRows.h"
#include "formats/OutputFile.h"
#include "formats/RasterFormats.h"
#include "raster/RasterSize.h"
#include "raster/RowGrid.h"

struct AsciiGridHeader {
  RasterSize Size;           // nrows and ncols
  double XMin = 0;           // xllcorner (or xllcenter less half a cell)
  double YMin = 0;           // yllcorner (or yllcenter less half a cell)
  double PixelSize = 0;      // cellsize
  double NoDataValue = 0;    // nodata_value; 0 when the header has five entries
  bool FiveEntries = false;  // there was no nodata_value entry
};

struct AsciiGridRead {
  bool Ok = false;                 // header read, grid allocated, no read error (the body may
                                   // be short all the same)
  std::string Error;               // when not Ok: the file and what is wrong with it
  AsciiGridHeader Header;
  std::int64_t MissingValues = 0;  // cells that took the last value read, or stayed 0
  bool NonNumber = false;          // the body ended at a word that is not a number
  bool Cancelled = false;          // the user stopped the read: not Ok, no grid and no Error
};

struct AsciiImageRead : AsciiGridRead {
  ByteGrid Grid;
};

struct AsciiDemRead : AsciiGridRead {
  DoubleGrid Grid;
};

// Told the size in the header before the grid is allocated: "" to go on, or why a raster of
// that size cannot be held. Without it, the memory of the grid alone is checked.
using AsciiMemoryCheck = std::function<std::string(RasterSize)>;

AsciiImageRead ReadAsciiImage(const std::string& path, const ProgressFn& progress = {},
                              const AsciiMemoryCheck& memoryCheck = {});
AsciiDemRead ReadAsciiDem(const std::string& path, const ProgressFn& progress = {},
                          const AsciiMemoryCheck& memoryCheck = {});

// "" for a complete body; otherwise a warning that names the file and says how many values
// were missing and why.
std::string ShortBodyText(const std::string& path, const AsciiGridRead& read);

// ncols and nrows are the grid's size (0 and 0 for no grid). The caller gives the lower-left
// corner and the cell size as they are to be written.
FileResult WriteAsciiImage(OutputFile file, const ByteGrid& grid, double xllCorner,
                           double yllCorner, double cellSize, const ProgressFn& progress = {});
// Altitudes in meters, six decimals each; `noDataValue`, when given, is the header's.
FileResult WriteAsciiDem(OutputFile file, const AltitudeRows& grid, double xllCorner,
                         double yllCorner, double cellSize, const ProgressFn& progress = {},
                         std::optional<double> noDataValue = std::nullopt);
