#pragma once
// DEM values between their stored units and meters.
//
// A stored value is an integer in the unit given by the unit divisor: stored units per meter,
// 1 meters, 10 decimeters, 100 centimeters, 1000 millimeters. Both directions are computed
// in extended precision (long double), or in double where that gives the same result. The
// work on whole grids is spread over the processors in bands of rows.
//
// Meters to stored units: altitude × divisor, then an integer toward zero, except that a
// product within 1e-6 of an integer gives that integer. A double cannot hold most decimal
// altitudes exactly (0.29 is 0.28999999999999998), and plain truncation would turn 0.29 m into
// 28 cm; with the tolerance every value read from a file in a unit and saved in the same unit
// comes back as it was. Out of range: NaN gives 0; the 32-bit form saturates at its limits;
// the 16-bit form clamps to 0 and 65535 (callers check first with CountOutsideStoredRange).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "raster/Parallel.h"
#include "raster/RowGrid.h"

// Stored value ÷ divisor, as a double. A divisor of 0 (no unit chosen) counts as 1.
double StoredToMeters(std::int64_t stored, std::int32_t unitDivisor);

// Altitude × divisor as the stored integer (see above). A divisor of 0 (no unit chosen) gives
// 0 for every altitude.
std::int32_t MetersToStored32(double meters, std::int32_t unitDivisor);
std::uint16_t MetersToStored16(double meters, std::int32_t unitDivisor);

// One row of stored values to meters.
void StoredToMetersRow(const std::uint16_t* stored, std::size_t count, std::int32_t unitDivisor,
                       double* meters);
void StoredToMetersRow(const std::int32_t* stored, std::size_t count, std::int32_t unitDivisor,
                       double* meters);

// Whole grids of stored values to meters; `meters` must have the same size.
void StoredToMeters(const Int16Grid& stored, std::int32_t unitDivisor, DoubleGrid& meters);
void StoredToMeters(const Int32Grid& stored, std::int32_t unitDivisor, DoubleGrid& meters);

// The smallest and the largest stored value of a grid; with no cell, the largest value of
// the type and the lowest.
struct StoredRange {
  std::int64_t Smallest = 0;
  std::int64_t Largest = 0;
};
StoredRange StoredRangeOf(const Int16Grid& stored);
StoredRange StoredRangeOf(const Int32Grid& stored);
// Lowers `low` and raises `high` to the smallest and largest value of the row.
void StoredRangeOfRow(const std::uint16_t* stored, std::size_t count, std::uint16_t& low,
                      std::uint16_t& high);
void StoredRangeOfRow(const std::int32_t* stored, std::size_t count, std::int32_t& low,
                      std::int32_t& high);
// The same over `lines` rows of `columns` values, rowOf(line) giving each, on row bands.
template <typename Stored, typename RowOf>
StoredRange StoredRangeOfRows(int lines, std::size_t columns, RowOf rowOf) {
  std::atomic<Stored> smallest = std::numeric_limits<Stored>::max();
  std::atomic<Stored> largest = std::numeric_limits<Stored>::lowest();
  ForEachRowBand(lines, [&](int first, int end) {
    Stored low = std::numeric_limits<Stored>::max();
    Stored high = std::numeric_limits<Stored>::lowest();
    for (int line = first; line < end; ++line) StoredRangeOfRow(rowOf(line), columns, low, high);
    for (Stored seen = smallest.load(); low < seen && !smallest.compare_exchange_weak(seen, low);) {}
    for (Stored seen = largest.load(); high > seen && !largest.compare_exchange_weak(seen, high);) {}
  });
  return {smallest.load(), largest.load()};
}

// One row of altitudes to stored values.
void MetersToStoredRow(const double* meters, std::size_t count, std::int32_t unitDivisor,
                       std::uint16_t* stored);
void MetersToStoredRow(const double* meters, std::size_t count, std::int32_t unitDivisor,
                       std::int32_t* stored);

// How many altitudes of the row have no stored value of `bytesPerValue` (2: 0 to 65535, 4: a
// signed 32-bit integer) in that unit; NaN counts as outside.
std::int64_t CountOutsideStoredRow(const double* meters, std::size_t count,
                                   std::int32_t unitDivisor, int bytesPerValue);
