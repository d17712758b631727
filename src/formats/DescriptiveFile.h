#pragma once
// The descriptive file: the small text file beside a raw raster that gives its size.
//
// It is read as two integers, the number of lines then the number of columns, with any white
// space between them; nothing after them is read, so every variant written below reads back
// as its first two lines. Every line end is written CR LF.

#include <cstdint>
#include <string>

#include "formats/OutputFile.h"
#include "formats/RasterFormats.h"
#include "raster/RasterSize.h"
#include "raster/ZoneFrame.h"

struct DescriptiveFileRead {
  enum class Status {
    Absent,  // the file cannot be opened for reading
    Ok,      // Size holds the two numbers
    Bad,     // the file does not begin with two integers: Error says why
  };
  Status State = Status::Absent;
  RasterSize Size;
  std::string Error;
};

// The sizes are given as read, whatever their sign: CheckRasterSize (RasterFormats.h) judges them.
DescriptiveFileRead ReadDescriptiveFile(const std::string& path);

// The descriptive file beside a raw raster: its path with the extension of its last name
// replaced by ".txt", or ".txt" appended when that name has none ("a.raw" gives "a.txt",
// "dem_m2.raw" gives "dem_m2.txt", "images.v2/a" gives "images.v2/a.txt"). A slash and a backslash
// both separate folders; a name's leading dot (".hidden") does not begin an extension.
std::string DescriptiveFilePath(const std::string& rawPath);

// Lines, then columns, each on its own line.
FileResult WriteMinimalDescriptiveFile(OutputFile file, RasterSize size);
// Beside a raw 8-bit image: lines, columns, 1, 0, 255, then the zone report.
FileResult WriteImageDescriptiveFile(OutputFile file, RasterSize size,
                                     const ZoneFrame& zone);
// Beside a 16-bit DEM ("_m2.txt"): lines, columns, 2, the lowest and highest altitude and the
// pixel size with six decimals, then the zone report.
FileResult WriteDem16DescriptiveFile(OutputFile file, RasterSize size,
                                     double minAltitude, double maxAltitude, double pixelSize,
                                     const ZoneFrame& zone);
// Beside a 32-bit DEM ("_m4.txt"): the same six lines with 4, and no zone report.
FileResult WriteDem32DescriptiveFile(OutputFile file, RasterSize size,
                                     double minAltitude, double maxAltitude, double pixelSize);
