#pragma once
// Raw rasters: the values line after line, line 0 first, with no header, padding or row
// separator. 8-bit gray values, 16-bit unsigned and 32-bit signed DEM values, multi-byte
// values little-endian. The lines are read and written in large blocks of whole lines.

#include <cstdint>
#include <string>

#include "formats/AltitudeRows.h"
#include "formats/OutputFile.h"
#include "formats/RasterFormats.h"
#include "raster/RowGrid.h"

struct RawReadResult {
  bool Opened = false;              // the file could be opened for reading
  std::int64_t MissingValues = 0;   // cells past the end of the file, left at 0
  std::int64_t FileBytes = -1;      // the length of the file, -1 when it cannot be found
  std::string Error;                // why it did not open, or a read error met on the way (the
                                    // cells from there on are missing)
  bool Cancelled = false;           // the user stopped the read: the grid is not complete
};

// Fills an allocated grid, reading blocks of lines straight into it; the grid's own size
// says how much is read. A short file leaves the cells that it does not reach
// at 0 (the grid is zero-filled) and counts them in MissingValues; bytes beyond are ignored.
RawReadResult ReadRawRows(const std::string& path, ByteGrid& grid,
                          const ProgressFn& progress = {});
RawReadResult ReadRawRows(const std::string& path, Int16Grid& grid,
                          const ProgressFn& progress = {});
RawReadResult ReadRawRows(const std::string& path, Int32Grid& grid,
                          const ProgressFn& progress = {});

// "" when every value was read; otherwise a warning naming the file and saying how many of
// the grid's values it lacked.
std::string ShortRawText(const std::string& path, const RawReadResult& read,
                         std::int64_t totalValues);

// Writes the grid's rows, in blocks of lines; no grid writes an empty file.
FileResult WriteRawRows(OutputFile file, const ByteGrid& grid,
                        const ProgressFn& progress = {});
// Writes a grid's rows as its lines are made, in order, in blocks of lines straight from the
// grid: Made(grid, end) once the lines before `end` are in it (the last call with all its
// lines). False once the file has failed (its Close tells why).
class RawRowsWriter {
 public:
  explicit RawRowsWriter(OutputFile& file) : file_(file) {}
  bool Made(const ByteGrid& grid, int end);

 private:
  OutputFile& file_;
  int written_ = 0;  // the lines written
};
// Writes altitudes in meters as stored values of `bytesPerValue` (2 or 4) in the unit of
// `unitDivisor` (DemUnits.h): each block of lines is converted into a buffer on the workers,
// then written at once.
// The 16-bit form clamps to 0..65535: check with CountOutsideStoredRange before.
FileResult WriteDemRawRows(OutputFile file, const AltitudeRows& meters,
                           std::int32_t unitDivisor, int bytesPerValue,
                           const ProgressFn& progress = {});
