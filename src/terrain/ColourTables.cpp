/*
 * Two fixed ramps of opaque colours, each placing its entries in ascending order from 0 to 100
 * percent and built anew, returned by value, at each call.
 */
#include "terrain/ColourTables.h"

namespace {

ColourEntry Share(double percent, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return {ColourEntryKind::Percent, percent, {r, g, b, 255}};
}

}  // namespace

std::vector<ColourEntry> TerrainColours() {
  return {Share(0, 0, 97, 71),     Share(15, 16, 122, 47),  Share(35, 232, 215, 125),
          Share(55, 161, 67, 0),   Share(75, 130, 30, 30),  Share(90, 110, 110, 110),
          Share(100, 255, 255, 255)};
}

std::vector<ColourEntry> BathymetryColours() {
  return {Share(0, 8, 29, 88), Share(30, 37, 52, 148), Share(60, 34, 94, 168),
          Share(85, 65, 182, 196), Share(100, 199, 233, 180)};
}
