#pragma once
// A zone of a raster: its first and last line and column.

#include <cstdint>

// The zone of an extraction, as the extraction dialog holds it: 0-based, both ends inclusive.
struct ZoneFrame {
  std::int32_t FirstLine = 0;
  std::int32_t LastLine = 0;
  std::int32_t FirstColumn = 0;
  std::int32_t LastColumn = 0;
};
