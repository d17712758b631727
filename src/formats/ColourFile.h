#pragma once
// The colour file of a hypsometric tint, as the terrain tools read it (gdaldem color-relief):
// one entry a line, an altitude and a colour. The altitude is a number of meters, a share of
// the raster's range such as "50%" (0% its lowest altitude with data, 100% its highest), or
// "nv" for the cells without data. The colour is R G B with an optional alpha A, each from 0
// to 255 (255 when A is left out), or one of the names white, black, red, green, blue,
// yellow, magenta, cyan, aqua, grey, gray, orange, brown, purple, violet and indigo, with an
// optional alpha. Fields are separated by spaces, tabs, commas or colons; a line whose first
// field begins with "#" or "/" is a comment, and blank lines are passed over. The entries may
// come in any order.

#include <string>
#include <string_view>
#include <vector>

#include "terrain/ColourRamp.h"

struct ColourFileRead {
  std::vector<ColourEntry> Entries;
  std::string Error;  // names the file, the line and what is wrong; empty when it was read
};

// The entries of the text of a colour file; `name` names it in the errors.
ColourFileRead ParseColourText(std::string_view text, const std::string& name);
// The entries of the colour file at `path`.
ColourFileRead ReadColourFile(const std::string& path);
