/*
 * Checks the conversion between altitudes in meters and the integers a DEM file stores, where a
 * unit of 100 means hundredths of a meter and 0 means that no unit was chosen. Hand-worked values
 * pin the scalar conversions first; round trips, whole grids and rows, and the count of cells a
 * stored width cannot hold come after. The round trips start from the stored integer, since that
 * direction loses nothing, while going from meters to an integer drops fractions. The tests share
 * the unit list and the 32-bit limits and do not depend on each other.
 */
#include "formats/DemUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "support/Altitudes.h"

namespace {

// Steps per meter, from whole meters to millimeters; both round-trip tests run through the full
// list.
constexpr std::int32_t Units[] = {1, 10, 100, 1000};
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

TEST(DemUnits, AltitudesBecomeStoredIntegersTowardZeroUnlessWithinAMillionthOfOne) {
  struct Case {
    double meters;
    std::int32_t unit;
    std::int64_t stored;
  };
  // Most of these decimals have no exact double, so the product can land just under the intended
  // integer, and a plain cast would turn 0.29 m into 28. The cases near 1 and -2 fix how close
  // counts as equal, on both sides of zero.
  const Case cases[] = {
      {0.29, 100, 29},      // 28.999999999999996: an integer within 1e-6
      {-0.7, 10, -7},       // -6.9999999999999996
      {-0.7, 100, -70},
      {1.234, 1000, 1234},  // 1233.9999999999999
      {123.45, 100, 12345},
      {12.345, 100, 1234},  // 1234.4999999999999: truncated
      {-12.345, 100, -1234},
      {123.45, 10, 1234},   // 1234.5000000000000284
      {0.9999995, 1, 1},    // 5e-7 below 1
      {0.999998, 1, 0},     // 2e-6 below 1: truncated
      {-1.999998, 1, -1},
      {-1.9999991, 1, -2},
      {655.35, 100, 65535},
      {1500.0, 1, 1500},
      {12.5, 0, 0},         // no unit chosen: every value is 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.meters << " m in units of 1/" << c.unit);
    EXPECT_EQ(MetersToStored32(c.meters, c.unit), c.stored);
  }
}

TEST(DemUnits, OutOfRangeValuesSaturateAndNaNGivesZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(MetersToStored32(1e12, 1000), Int32Max);
  EXPECT_EQ(MetersToStored32(-1e12, 1000), Int32Min);
  // In millimeters this is 2147483648, one above the maximum, so it saturates. Its negative on the
  // next line is exactly the minimum and fits.
  EXPECT_EQ(MetersToStored32(2147483.648, 1000), Int32Max);
  EXPECT_EQ(MetersToStored32(-2147483.648, 1000), Int32Min);
  EXPECT_EQ(MetersToStored32(-2147483.649, 1000), Int32Min);
  EXPECT_EQ(MetersToStored32(inf, 1), Int32Max);
  EXPECT_EQ(MetersToStored32(nan, 100), 0);
  // -0.01 m is -1 in hundredths, below the unsigned range, and becomes 0; 655.36 m is 65536, one
  // above the top, and becomes 65535.
  EXPECT_EQ(MetersToStored16(-0.01, 100), 0);
  EXPECT_EQ(MetersToStored16(655.36, 100), 65535);
  EXPECT_EQ(MetersToStored16(nan, 1), 0);
  EXPECT_EQ(MetersToStored16(-0.0, 1), 0);
}

TEST(DemUnits, StoredValuesBecomeMetersAndNoUnitCountsAsMeters) {
  // EXPECT_EQ compares doubles exactly, so the result has to be the double nearest to the decimal,
  // as one division by the unit gives.
  EXPECT_EQ(StoredToMeters(65535, 100), 655.35);
  EXPECT_EQ(StoredToMeters(-125, 10), -12.5);
  EXPECT_EQ(StoredToMeters(1500, 100), 15.0);
  EXPECT_EQ(StoredToMeters(1234, 100), 12.34);
  EXPECT_EQ(StoredToMeters(Int32Min, 1000), -2147483.648);
  // Unit 0 passes the number through in this direction, whereas MetersToStored32 turns everything
  // into 0 for it.
  EXPECT_EQ(StoredToMeters(42, 0), 42.0);
}

TEST(DemUnits, Every16BitValueComesBackInEveryUnit) {
  // ASSERT_EQ ends the test at the first mismatch, which keeps a broken conversion from printing
  // up to 262144 failures.
  for (const std::int32_t unit : Units)
    for (std::int64_t value = 0; value <= 65535; ++value)
      ASSERT_EQ(MetersToStored16(StoredToMeters(value, unit), unit), value)
          << "unit " << unit;
}

TEST(DemUnits, A32BitSpreadComesBackInEveryUnit) {
  std::vector<std::int64_t> values = {Int32Min, Int32Min + 1, Int32Min + 2, -1000000007, -65536,
                                      -1, 0, 1, 65535, 65536, 999999999, 1000000000,
                                      Int32Max - 2, Int32Max - 1, Int32Max};
  // The counter needs 64 bits: the step after 1000000000 is 10000000000, which ends the loop but
  // would overflow 32 bits.
  for (std::int64_t power = 1; power < 2000000000; power *= 10)
    for (const std::int64_t near : {power - 1, power, power + 1}) {
      values.push_back(near);
      values.push_back(-near);
    }
  // The fixed seed makes a failing value come up again on the next run with the same standard
  // library.
  std::mt19937 random(2024);
  std::uniform_int_distribution<std::int32_t> any(Int32Min, Int32Max);
  for (int i = 0; i < 200000; ++i) values.push_back(any(random));
  for (const std::int32_t unit : Units)
    for (const std::int64_t value : values)
      ASSERT_EQ(MetersToStored32(StoredToMeters(value, unit), unit), value)
          << "unit " << unit;
}

TEST(DemUnits, GridsAndRowsConvertCellByCell) {
  Int16Grid stored16 = Int16Grid::Allocate({1, 2});
  stored16[0][0] = 65535;
  stored16[0][1] = 1500;
  Int32Grid stored32 = Int32Grid::Allocate({1, 2});
  stored32[0][0] = -125;
  stored32[0][1] = 2500;
  DoubleGrid meters = NewDoubleGrid({1, 2});
  StoredToMeters(stored16, 100, meters);
  EXPECT_EQ(meters[0][0], 655.35);
  EXPECT_EQ(meters[0][1], 15.0);
  StoredToMeters(stored32, 10, meters);
  EXPECT_EQ(meters[0][0], -12.5);
  EXPECT_EQ(meters[0][1], 250.0);

  // In hundredths these are about 1234.5, -70, 29 and 70000. The element type of the output row
  // picks the range, so the 32-bit row keeps -70 and 70000.
  const double altitudes[] = {12.345, -0.7, 0.29, 700.0};
  std::int32_t row32[4];
  MetersToStoredRow(altitudes, 4, 100, row32);
  EXPECT_EQ(row32[0], 1234);
  EXPECT_EQ(row32[1], -70);
  EXPECT_EQ(row32[2], 29);
  EXPECT_EQ(row32[3], 70000);
  std::uint16_t row16[4];
  MetersToStoredRow(altitudes, 4, 100, row16);
  EXPECT_EQ(row16[0], 1234);
  EXPECT_EQ(row16[1], 0);      // clamped
  EXPECT_EQ(row16[2], 29);
  EXPECT_EQ(row16[3], 65535);  // clamped
}

TEST(DemUnits, CountsTheAltitudesThatAStoredFormCannotHold) {
  DoubleGrid meters = NewDoubleGrid({2, 3});
  const double cells[2][3] = {{-0.01, 0.0, 655.35},
                              {655.36, std::numeric_limits<double>::quiet_NaN(), 3e7}};
  for (int line = 0; line < 2; ++line)
    for (int column = 0; column < 3; ++column) meters[line][column] = cells[line][column];
  // 16 bits: -1, 65536, NaN and 3e9 fall outside 0..65535
  EXPECT_EQ(CountOutsideStoredRange(AltitudesOf(meters), 100, 2), 4);
  // 32 bits: NaN and 3e9
  EXPECT_EQ(CountOutsideStoredRange(AltitudesOf(meters), 100, 4), 2);
  // In whole meters 3e7 fits in 32 bits, which leaves only the NaN outside.
  EXPECT_EQ(CountOutsideStoredRange(AltitudesOf(meters), 1, 4), 1);
  // -0.0000001 m in mm is -0.0001: truncated to 0, inside
  meters[0][0] = -0.0000001;
  // The four outside are 655350, 655360, NaN and 3e10; the first two cells both store 0.
  EXPECT_EQ(CountOutsideStoredRange(AltitudesOf(meters), 1000, 2), 4);
  EXPECT_EQ(CountOutsideStoredRange(AltitudesOf(DoubleGrid()), 100, 2), 0);
}

}  // namespace
