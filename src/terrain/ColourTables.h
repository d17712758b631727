#pragma once
// The colour tables that come with the program, in shares of the range of a DEM's altitudes.

#include <vector>

#include "terrain/ColourRamp.h"

// Lowlands green through browns to white summits.
std::vector<ColourEntry> TerrainColours();
// The depths of a sea floor: dark blue in the deep to pale green on the shelf.
std::vector<ColourEntry> BathymetryColours();
