#pragma once
// A profile as CSV: the header "distance,x,y,line,column,altitude", then one line a sample, its
// distance along the line in meters, its map coordinates and altitude with six decimals, its
// cell's line and column; the altitude is empty where there is none.

#include <functional>
#include <string_view>
#include <vector>

#include "formats/RasterFormats.h"
#include "terrain/Profile.h"

class OutputFile;

// The CSV in pieces of a few dozen kilobytes, each line ended with "\n", handed to `write` in order.
void FormatProfileCsv(const std::vector<ProfileSample>& samples, const std::function<void(std::string_view)>& write);

// The CSV written into the file, its lines ended CR LF.
FileResult WriteProfileCsv(OutputFile& file, const std::vector<ProfileSample>& samples);
