/*
 * Converts altitudes between integers in a stored unit and doubles in meters, and finds the range
 * of stored values. The public functions are thin overloads over templates in the unnamed
 * namespace, so the 16-bit and 32-bit forms follow the same arithmetic. Toward meters, grids are
 * cut into row bands that end in RowToMeters; toward stored units, every value passes through
 * ScaledAltitude and is then saturated. CountOutsideStoredRow shares that scaling step, so its
 * verdict agrees with what the conversion would clamp. No state is kept between calls.
 */
#include "formats/DemUnits.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "raster/Parallel.h"

namespace {

// An absolute distance in stored units, applied after scaling: with divisor 1000 it amounts to a
// billionth of a meter.
constexpr long double RoundTripTolerance = 1e-6L;

// Guards the divisions only. ScaledAltitude multiplies by the raw divisor, so 0 there gives 0, or
// NaN for an infinite altitude, which is then stored as 0 too.
long double Divisor(std::int32_t unitDivisor) {
  return unitDivisor == 0 ? 1.0L : static_cast<long double>(unitDivisor);
}

// altitude × divisor as a whole number (or NaN, or an infinity): the nearest integer when
// it lies within the tolerance, else the integer toward zero. Written without branches, as
// the cells of a DEM fall on either side at random.
inline long double ScaledAltitude(double meters, std::int32_t unitDivisor) {
  const long double product = static_cast<long double>(meters) * unitDivisor;
  const long double nearest = std::rint(product);
  // rounded away from zero: one step back toward it
  const int awayUp = (nearest > product) & (product > 0);
  const int awayDown = (nearest < product) & (product < 0);
  // For 28.6, nearest is 29 and awayUp is 1, giving 28; for -28.6, nearest is -29 and awayDown is
  // 1, giving -28.
  const long double towardZero = nearest - static_cast<long double>(awayUp - awayDown);
  // For an infinity the difference is NaN, the test fails, and towardZero still carries the
  // infinity on to be saturated.
  return std::fabs(product - nearest) <= RoundTripTolerance ? nearest : towardZero;
}

template <typename Integer>
inline Integer Saturated(long double whole, long double lowest, long double highest) {
  // NaN must go first: it fails both comparisons below and would reach a cast whose result is
  // undefined. The limits are likewise tested before casting, not after.
  if (std::isnan(whole)) return 0;
  if (whole <= lowest) return static_cast<Integer>(lowest);
  if (whole >= highest) return static_cast<Integer>(highest);
  return static_cast<Integer>(whole);
}

inline std::int32_t ToStored32(double meters, std::int32_t unitDivisor) {
  return Saturated<std::int32_t>(ScaledAltitude(meters, unitDivisor),
                                 std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
}

inline std::uint16_t ToStored16(double meters, std::int32_t unitDivisor) {
  return Saturated<std::uint16_t>(ScaledAltitude(meters, unitDivisor), 0.0L, 65535.0L);
}

// A stored integer divided by 10, 100 or 1000 in double is the quotient in long double
// rounded to double, for every 32-bit integer (and by 1 trivially); other divisors are
// divided in long double.
bool DividesExactlyInDouble(std::int32_t unitDivisor) {
  return unitDivisor == 0 || unitDivisor == 1 || unitDivisor == 10 || unitDivisor == 100 ||
         unitDivisor == 1000;
}

template <typename Stored>
void RowToMeters(const Stored* stored, std::size_t count, std::int32_t unitDivisor, double* meters) {
  if (DividesExactlyInDouble(unitDivisor)) {
    // Divisor turns 0 into 1 here, so the unset unit also takes this path.
    const auto divisor = static_cast<double>(Divisor(unitDivisor));
    VECTOR_LOOP
    for (std::size_t i = 0; i < count; ++i) meters[i] = static_cast<double>(stored[i]) / divisor;
    return;
  }
  const long double divisor = Divisor(unitDivisor);
  for (std::size_t i = 0; i < count; ++i)
    meters[i] = static_cast<double>(static_cast<long double>(stored[i]) / divisor);
}

template <typename Stored>
void GridToMeters(const RowGrid<Stored>& stored, std::int32_t unitDivisor, DoubleGrid& meters) {
  // Only the part common to both grids is converted; cells of meters beyond it keep their values.
  const int lines = std::min(stored.Lines(), meters.Lines());
  const auto columns = static_cast<std::size_t>(std::min(stored.Columns(), meters.Columns()));
  // Each line writes only its own row of meters, so the bands need no locking.
  ForEachRowBand(lines, [&](int first, int end) {
    for (int line = first; line < end; ++line)
      RowToMeters(stored[line], columns, unitDivisor, meters[line]);
  });
}

template <typename Stored>
void RowRange(const Stored* row, std::size_t count, Stored& low, Stored& high) {
  // Starting from the caller's values lets the range accumulate over successive rows, and an empty
  // row changes nothing. The locals also keep the loop from writing through references that might
  // alias the row.
  Stored smallest = low;
  Stored largest = high;
  VECTOR_MIN_MAX_LOOP(smallest, largest)
  for (std::size_t i = 0; i < count; ++i) {
    smallest = std::min(smallest, row[i]);
    largest = std::max(largest, row[i]);
  }
  low = smallest;
  high = largest;
}

template <typename Stored>
StoredRange RangeOf(const RowGrid<Stored>& grid) {
  // The shared template calls StoredRangeOfRow on each row, keeps a range per band and merges the
  // bands atomically.
  return StoredRangeOfRows<Stored>(grid.Lines(), static_cast<std::size_t>(grid.Columns()),
                                   [&](int line) { return grid[line]; });
}

}  // namespace

double StoredToMeters(std::int64_t stored, std::int32_t unitDivisor) {
  return static_cast<double>(static_cast<long double>(stored) / Divisor(unitDivisor));
}

std::int32_t MetersToStored32(double meters, std::int32_t unitDivisor) {
  return ToStored32(meters, unitDivisor);
}

std::uint16_t MetersToStored16(double meters, std::int32_t unitDivisor) {
  return ToStored16(meters, unitDivisor);
}

void StoredToMeters(const Int16Grid& stored, std::int32_t unitDivisor, DoubleGrid& meters) {
  GridToMeters(stored, unitDivisor, meters);
}

void StoredToMeters(const Int32Grid& stored, std::int32_t unitDivisor, DoubleGrid& meters) {
  GridToMeters(stored, unitDivisor, meters);
}

void StoredToMetersRow(const std::uint16_t* stored, std::size_t count, std::int32_t unitDivisor,
                       double* meters) {
  RowToMeters(stored, count, unitDivisor, meters);
}

void StoredToMetersRow(const std::int32_t* stored, std::size_t count, std::int32_t unitDivisor,
                       double* meters) {
  RowToMeters(stored, count, unitDivisor, meters);
}

void StoredRangeOfRow(const std::uint16_t* stored, std::size_t count, std::uint16_t& low,
                      std::uint16_t& high) {
  RowRange(stored, count, low, high);
}

void StoredRangeOfRow(const std::int32_t* stored, std::size_t count, std::int32_t& low,
                      std::int32_t& high) {
  RowRange(stored, count, low, high);
}

StoredRange StoredRangeOf(const Int16Grid& stored) { return RangeOf(stored); }

StoredRange StoredRangeOf(const Int32Grid& stored) { return RangeOf(stored); }

void MetersToStoredRow(const double* meters, std::size_t count, std::int32_t unitDivisor,
                       std::uint16_t* stored) {
  // Out-of-range values are clamped silently: 700 m with divisor 100 scales to 70000 and is stored
  // as 65535.
  for (std::size_t i = 0; i < count; ++i) stored[i] = ToStored16(meters[i], unitDivisor);
}

void MetersToStoredRow(const double* meters, std::size_t count, std::int32_t unitDivisor,
                       std::int32_t* stored) {
  for (std::size_t i = 0; i < count; ++i) stored[i] = ToStored32(meters[i], unitDivisor);
}

std::int64_t CountOutsideStoredRow(const double* meters, std::size_t count,
                                   std::int32_t unitDivisor, int bytesPerValue) {
  // These limits must match those of ToStored16 and ToStored32. Any size other than 2 is treated
  // as 32-bit.
  const long double lowest = bytesPerValue == 2 ? 0.0L : std::numeric_limits<std::int32_t>::min();
  const long double highest =
      bytesPerValue == 2 ? 65535.0L : std::numeric_limits<std::int32_t>::max();
  std::int64_t outside = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The test applies to the whole number, not the raw product: with divisor 1 and two bytes,
    // 65535.9 and -0.5 count as inside, while -1 is outside.
    const long double whole = ScaledAltitude(meters[i], unitDivisor);
    // NaN fails both comparisons and so counts as outside.
    outside += !(whole >= lowest && whole <= highest);
  }
  return outside;
}
