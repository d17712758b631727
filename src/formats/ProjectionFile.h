#pragma once
// The projection file beside a raster (base.prj for base.asc): the raster's coordinate
// reference system as text, WKT as GIS programs write it. Read and written as text: the
// program keeps the text and hands it on, it does not interpret it.

#include <string>

#include "formats/OutputFile.h"
#include "formats/RasterFormats.h"

// The projection file of a raster: its path with the last suffix replaced by ".prj"
// ("dem.asc" gives "dem.prj", "dem" gives "dem.prj").
std::string ProjectionFilePath(const std::string& rasterPath);

// The projection file beside a raster as it is found: ProjectionFilePath, or a file whose name
// differs from it only in case ("DEM.PRJ" beside "DEM.ASC"); ProjectionFilePath when there is
// none.
std::string FoundProjectionFilePath(const std::string& rasterPath);

struct ProjectionFileRead {
  std::string Crs;    // the text without the white space around it; "" when there is no file
  std::string Error;  // names the file and what is wrong with it; empty when it was read
};

// Reads the projection file at `path`; no file there is no error, only no CRS.
ProjectionFileRead ReadProjectionFile(const std::string& path);

// The CRS followed by a line end, each of its own line ends written CR LF.
FileResult WriteProjectionFile(OutputFile file, const std::string& crs);
