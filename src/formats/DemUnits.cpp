#include "formats/DemUnits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr long double RoundTripTolerance = 1e-6L;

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
  const long double towardZero = nearest - static_cast<long double>(awayUp - awayDown);
  return std::fabs(product - nearest) <= RoundTripTolerance ? nearest : towardZero;
}

template <typename Integer>
inline Integer Saturated(long double whole, long double lowest, long double highest) {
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

template <typename Stored>
void GridToMeters(const RowGrid<Stored>& stored, std::int32_t unitDivisor, DoubleGrid& meters) {
  const long double divisor = Divisor(unitDivisor);
  const int lines = std::min(stored.Lines(), meters.Lines());
  const int columns = std::min(stored.Columns(), meters.Columns());
  for (int line = 0; line < lines; ++line) {
    const Stored* in = stored[line];
    double* out = meters[line];
    for (int column = 0; column < columns; ++column)
      out[column] = static_cast<double>(static_cast<long double>(in[column]) / divisor);
  }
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

void MetersToStoredRow(const double* meters, std::size_t count, std::int32_t unitDivisor,
                       std::uint16_t* stored) {
  for (std::size_t i = 0; i < count; ++i) stored[i] = ToStored16(meters[i], unitDivisor);
}

void MetersToStoredRow(const double* meters, std::size_t count, std::int32_t unitDivisor,
                       std::int32_t* stored) {
  for (std::size_t i = 0; i < count; ++i) stored[i] = ToStored32(meters[i], unitDivisor);
}

std::int64_t CountOutsideStoredRange(const DoubleGrid& meters, std::int32_t unitDivisor,
                                     int bytesPerValue) {
  const long double lowest = bytesPerValue == 2 ? 0.0L : std::numeric_limits<std::int32_t>::min();
  const long double highest =
      bytesPerValue == 2 ? 65535.0L : std::numeric_limits<std::int32_t>::max();
  std::int64_t outside = 0;
  for (int line = 0; line < meters.Lines(); ++line) {
    const double* row = meters[line];
    for (int column = 0; column < meters.Columns(); ++column) {
      const long double whole = ScaledAltitude(row[column], unitDivisor);
      // NaN fails both comparisons and so counts as outside.
      if (!(whole >= lowest && whole <= highest)) ++outside;
    }
  }
  return outside;
}
