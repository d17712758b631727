/*
 * Checks the conversions between text and numbers against fixed tables and against the standard
 * library. A parse starts at an offset and returns the offset where it ended, so reads can be
 * chained. ParseReal must match from_chars bit for bit, and ParseReals, which reads many numbers
 * in one call, must match ParseReal called again and again. Written numbers are compared with the
 * text of snprintf. The random tests use fixed seeds, so a failure can be repeated. The last test
 * changes the locale of the whole process and has to set it back.
 */
#include "formats/TextNumbers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The field end is the offset just past the number, with white space before it counted: five such
// characters and the twelve of "0.100000E+06" make 17. Where no number is found it is 0, even
// after white space that could be skipped.
struct RealCase {
  const char* text;
  bool ok;
  double value;
  std::size_t end;
};

TEST(TextNumbers, ParseRealTakesTheLongestNumberAsScanfDoes) {
  const RealCase cases[] = {
      {".500E+02", true, 50.0, 8},
      {"1e5", true, 1e5, 3},
      {"-3", true, -3.0, 2},
      {"+4", true, 4.0, 2},
      {"12.5", true, 12.5, 4},
      {"5.", true, 5.0, 2},
      {"-.25", true, -0.25, 4},
      {" \t\r\n 0.100000E+06", true, 100000.0, 17},
      {"-99999.", true, -99999.0, 7},
      {"1e", true, 1.0, 1},           // an exponent without digits is not part of it
      {"2E+x", true, 2.0, 1},
      {"7,5", true, 7.0, 1},           // a decimal comma ends the number
      {"1e400", true, HUGE_VAL, 5},    // too large: infinity, as strtod gives
      {"1e-400", true, 0.0, 6},
      {"abc", false, 0, 0},
      {",500E+02", false, 0, 0},
      {"-", false, 0, 0},
      {".", false, 0, 0},
      {"", false, 0, 0},
      {"   ", false, 0, 0},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.text);
    const text::ParsedReal parsed = text::ParseReal(c.text);
    EXPECT_EQ(parsed.Ok, c.ok);
    EXPECT_EQ(parsed.End, c.end);
    if (c.ok) {
      EXPECT_EQ(parsed.Value, c.value);
    }
  }
  // NaN is unequal to itself, so EXPECT_EQ could not be used here.
  EXPECT_TRUE(std::isnan(text::ParseReal("nan").Value));
  EXPECT_TRUE(std::isnan(text::ParseReal("NaN(1)").Value));
  EXPECT_EQ(text::ParseReal("NaN(1)").End, 6u);
  EXPECT_EQ(text::ParseReal("-Infinity").Value, -HUGE_VAL);
  // Just the word is taken; the 5 is left for the next read.
  EXPECT_EQ(text::ParseReal("inf5").End, 3u);
  // Out of range, decided by where the first significant digit stands.
  EXPECT_EQ(text::ParseReal("0." + std::string(400, '0') + "1").Value, 0.0);
  // The digits alone are 1e400 and the exponent brings them to 1e390, still beyond the largest
  // double of about 1.8e308. Neither part may be judged without the other.
  EXPECT_EQ(text::ParseReal("1" + std::string(400, '0') + "e-10").Value, HUGE_VAL);
  // This is -1e-402, which goes to zero. EXPECT_EQ takes -0 and 0 as equal, so the sign is not
  // tested here.
  EXPECT_EQ(text::ParseReal("-0.01e-400").Value, 0.0);
  EXPECT_EQ(text::ParseReal("0.01e400").Value, HUGE_VAL);
}

TEST(TextNumbers, ParseRealAgreesWithStrtodOnRandomDecimals) {
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-300, 300);
  std::uniform_int_distribution<int> digits(1, 20);
  for (int i = 0; i < 20000; ++i) {
    char buffer[400];
    // The magnitude stays at or below 10 * 1e300, so the value is finite.
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    const int precision = digits(random);
    // both the exponent form and, for moderate values, the plain decimal form
    if (i % 2 == 0 || std::fabs(value) > 1e30 || std::fabs(value) < 1e-30)
      std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    else
      std::snprintf(buffer, sizeof buffer, "%.*f", precision, value);
    SCOPED_TRACE(buffer);
    const text::ParsedReal parsed = text::ParseReal(buffer);
    ASSERT_TRUE(parsed.Ok);
    EXPECT_EQ(parsed.End, std::strlen(buffer));
    EXPECT_EQ(parsed.Value, std::strtod(buffer, nullptr));
  }
}

// What the general conversion gives for the text of a number, its sign included; out of its
// range, what strtod gives (infinity or 0).
double FromChars(const std::string& number) {
  double value = 0;
  const auto converted = std::from_chars(number.data(), number.data() + number.size(), value,
                                         std::chars_format::general);
  // Out of range, from_chars leaves value at its initial 0, which would not tell 1e400 from
  // 1e-400; strtod returns infinity for the first and 0 for the second.
  return converted.ec == std::errc::result_out_of_range ? std::strtod(number.c_str(), nullptr)
                                                        : value;
}

// Compares bit for bit, so that -0 and 0 differ.
void ExpectSameAsFromChars(const std::string& number) {
  const text::ParsedReal parsed = text::ParseReal(number);
  // A failed ASSERT leaves this helper alone; the caller's loop goes on to its next number.
  ASSERT_TRUE(parsed.Ok) << number;
  ASSERT_EQ(parsed.End, number.size()) << number;
  const double expected = FromChars(number);
  ASSERT_EQ(std::memcmp(&parsed.Value, &expected, sizeof expected), 0)
      << number << " gives " << parsed.Value << ", not " << expected;
}

// The edges of the exact quick conversions, and the numbers either side of them.
const char* const EdgeNumbers[] = {
    "0", "-0", "0.0", "-0.000000", "0e999", "-0e-999", "000000000000000000000000000001.25",
    "9007199254740992", "9007199254740993", "9007199254740993e-5", "900719925474099.3",
    "900719925474099.2", "-9007199254740.992", "1234567890123456789", "12345678901234567890",
    "1234567890123456789e-22", "0.1234567890123456789", "0.123456789012345678",
    "0.00000000000000000000001234", "0000000000000001.5", "000000000000001.5", "1e22", "1e23",
    "1e-22", "1e-23", "9007199254740992e22", "9007199254740992e-22", "123456789012345678e3",
    "4.9406564584124654e-324", "2.4703282292062327e-324", "2.2250738585072011e-308",
    "1.7976931348623157e308", "1.7976931348623158e308", "0.1", "0.2", "0.3", ".5", "5.",
    "-99999.999999", "8848.860000", "-9999.9999", "1.0000000000000002", "0.9999995",
    "2.5e+0", "2.5E-0", "1e0000000000000000000000000000001", "7e-0000000000000000000000022",
    "12345678", "123456789", "1234567890123456", "12345678.12345678", "1.2345678901234567",
    "0.5000000000000000000001", "-1.5", "1e400", "-1e-400",
};

// A number of every kind by turns: digits of any count with a full stop anywhere, with or
// without an exponent about the exact range; an altitude as writers give it; a double
// printed in full. Empty for the few patterns that are no finite double.
std::string RandomNumber(std::mt19937_64& random, int i) {
  std::uniform_int_distribution<int> digitCount(1, 24);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-40, 40);
  std::uniform_real_distribution<double> altitude(-500.0, 9000.0);
  // Without bounds the distribution covers 0 to the largest 64-bit value, so any bit pattern of a
  // double can come up.
  std::uniform_int_distribution<std::uint64_t> bits;
  std::string number;
  char printed[64];
  // The kind follows from i, so over a run each of the four remainders comes up equally often.
  switch (i % 4) {
    case 0:
    case 1: {
      if (random() % 2) number += '-';
      const int count = digitCount(random);
      // At 0 the text begins with the stop, as in ".25"; at count the loop below ends before
      // reaching it, and the number has no stop at all.
      const int point = static_cast<int>(random() % static_cast<unsigned>(count + 1));
      for (int k = 0; k < count; ++k) {
        if (k == point) number += '.';
        number += static_cast<char>('0' + digit(random));
      }
      // Of the two cases that share this code, 1 is the odd one and gets the exponent; 0 stays
      // plain decimal.
      if (i % 2) {
        number += 'e';
        number += std::to_string(exponent(random));
      }
      break;
    }
    case 2:
      std::snprintf(printed, sizeof printed, "%.6f", altitude(random));
      number = printed;
      break;
    default: {
      double value = 0;
      const std::uint64_t pattern = bits(random);
      std::memcpy(&value, &pattern, sizeof value);
      // Infinities and NaNs have all 11 exponent bits set, about one pattern in 2048. The caller
      // skips the empty string.
      if (!std::isfinite(value)) return {};
      // The precision runs from 1 to 17 significant digits; 17 are enough to tell any two doubles
      // apart.
      std::snprintf(printed, sizeof printed, "%.*g", 1 + i % 17, value);
      number = printed;
    }
  }
  return number;
}

TEST(TextNumbers, ParseRealAgreesWithFromCharsBitForBit) {
  for (const char* number : EdgeNumbers) ExpectSameAsFromChars(number);
  std::mt19937_64 random(2024);
  for (int i = 0; i < 1000000; ++i) {
    const std::string number = RandomNumber(random, i);
    if (!number.empty()) ExpectSameAsFromChars(number);
  }
}

// The numbers that ParseReal reads one after the other from `from` on, at most `most`.
text::ParsedNumbers ParseOneByOne(std::string_view text, std::size_t from,
                                  std::vector<double>& values, std::size_t most) {
  text::ParsedNumbers read;
  read.End = from;
  values.clear();
  while (values.size() < most) {
    // Space is skipped before the end is tested, so End stands at the end of the text or on the
    // word that is no number. When the limit stops the loop instead, End stays right behind the
    // last number.
    const std::size_t start = text::SkipSpace(text, read.End);
    if (start == text.size()) {
      read.End = start;
      break;
    }
    const text::ParsedReal number = text::ParseReal(text, start);
    if (!number.Ok) {
      read.End = start;
      read.NonNumber = true;
      break;
    }
    values.push_back(number.Value);
    read.End = number.End;
  }
  read.Count = values.size();
  return read;
}

void ExpectSameAsOneByOne(std::string_view text, std::size_t from, std::size_t most) {
  std::vector<double> expected;
  const text::ParsedNumbers one = ParseOneByOne(text, from, expected, most);
  // One slot more than can be read, filled with 7.0, so that values[one.Count] exists even when
  // the limit is reached and shows whether ParseReals wrote one value too many.
  std::vector<double> values(most + 1, 7.0);
  const text::ParsedNumbers all = text::ParseReals(text, from, values.data(), most);
  // The counts have to agree first, since the loop below goes by one.Count.
  ASSERT_EQ(all.Count, one.Count);
  ASSERT_EQ(all.End, one.End);
  ASSERT_EQ(all.NonNumber, one.NonNumber);
  for (std::size_t i = 0; i < one.Count; ++i)
    ASSERT_EQ(std::memcmp(&values[i], &expected[i], sizeof(double)), 0)
        << "number " << i << " gives " << values[i] << ", not " << expected[i];
  EXPECT_EQ(values[one.Count], 7.0) << "a value written after the last";
}

TEST(TextNumbers, ParseRealsReadsAsParseRealOneAfterTheOther) {
  // the edges and random numbers between white space of every kind, near the end of the text
  // too, where the quick reading is not taken
  std::mt19937_64 random(77);
  const char* spaces[] = {" ", "\t", "\r\n", "\n", "  \t", "\v\f"};
  std::string text;
  for (int round = 0; round < 3; ++round) {
    for (const char* number : EdgeNumbers) (text += number) += spaces[random() % 6];
    for (int i = 0; i < 100000; ++i) {
      const std::string number = RandomNumber(random, i);
      if (!number.empty()) (text += number) += spaces[random() % 6];
    }
  }
  // The shorter ends drop the last separator or part of it, or cut wherever the text happens to
  // stand 20 characters back, perhaps inside a number. The limit of 2000000 lies far above the
  // roughly 300000 numbers, so the end of the text stops these reads.
  for (std::size_t end : {text.size(), text.size() - 1, text.size() - 20})
    ExpectSameAsOneByOne(std::string_view(text).substr(0, end), 0, 2000000);
  // Offset 100 need not be the start of a number; both readers begin at the same character all the
  // same. Here the limit ends the read, long before the text does.
  ExpectSameAsOneByOne(text, 100, 1000);

  // words that hold two numbers or none, forms the quick reading leaves out, and digits
  // running up to the end of the text
  const std::string padding(40, ' ');
  const char* words[] = {"12-5",  "1.5.3", "-.5",  "+1.5", "1e",    "1.5e+", "5.e3", "--1",
                         "-",     "0x1A",  "inf",  "-nan", "1,5",   "7e1x",  "8.25E2", "3.\t",
                         "abc",   "12abc", "1e-5", "1E5",  "-0",    "-0.0",  "0.000"};
  // Each word is tried with text and padding behind it and then as the very end of the text.
  // "12-5" reads as 12 and -5, "1.5.3" as 1.5 and .3, while "--1" stops the read.
  for (const char* word : words) {
    SCOPED_TRACE(word);
    ExpectSameAsOneByOne("1.25\t" + std::string(word) + "\t2.5" + padding, 0, 10);
    ExpectSameAsOneByOne("1.25\t" + std::string(word), 0, 10);
  }
  // With a limit of 0 nothing may be read or stored, although a number is there.
  ExpectSameAsOneByOne("123.456" + padding, 0, 0);
  ExpectSameAsOneByOne("1 2 3 4" + padding, 0, 2);
  ExpectSameAsOneByOne(padding, 0, 5);
  ExpectSameAsOneByOne("", 0, 5);
}

TEST(TextNumbers, ParseIntReadsAsPercentDDoes) {
  const text::ParsedInt twelve = text::ParseInt("12.5");
  EXPECT_TRUE(twelve.Ok);
  EXPECT_EQ(twelve.Value, 12);
  EXPECT_EQ(twelve.End, 2u);
  // the next read starts at ".5", which is no integer
  EXPECT_FALSE(text::ParseInt("12.5", twelve.End).Ok);
  // A failed read returns the offset it began at, so the caller can try another kind of number
  // from the same place, as the next line does.
  EXPECT_EQ(text::ParseInt("12.5", twelve.End).End, twelve.End);
  EXPECT_EQ(text::ParseReal("12.5", twelve.End).Value, 0.5);

  EXPECT_EQ(text::ParseInt("-3").Value, -3);
  EXPECT_EQ(text::ParseInt("+4").Value, 4);
  EXPECT_EQ(text::ParseInt("\r\n\t 480 640").Value, 480);
  EXPECT_FALSE(text::ParseInt("abc").Ok);
  // The sign must stand directly before a digit.
  EXPECT_FALSE(text::ParseInt("- 3").Ok);
  EXPECT_FALSE(text::ParseInt(".5").Ok);

  // Too many digits still count as a number: the value is held at the limit, Overflow is set, and
  // End passes all 20 digits so that the next read does not start among them.
  const text::ParsedInt huge = text::ParseInt("99999999999999999999 1");
  EXPECT_TRUE(huge.Ok);
  EXPECT_TRUE(huge.Overflow);
  EXPECT_EQ(huge.Value, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(huge.End, 20u);
  // The lowest value has a magnitude one above the highest, so reading the digits as a positive
  // std::int64_t and negating them afterwards would overflow.
  EXPECT_EQ(text::ParseInt("-9223372036854775808").Value, std::numeric_limits<std::int64_t>::min());
  EXPECT_FALSE(text::ParseInt("-9223372036854775808").Overflow);
}

TEST(TextNumbers, EditValuesAreTheLeadingNumberOrZero) {
  EXPECT_EQ(text::EditInteger("2.5"), 2);
  EXPECT_EQ(text::EditInteger(""), 0);
  EXPECT_EQ(text::EditInteger("x1"), 0);
  // Values beyond 32 bits are held at the nearest limit and do not wrap round.
  EXPECT_EQ(text::EditInteger("99999999999"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(text::EditInteger("-99999999999"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(text::EditReal("100.5m"), 100.5);
  EXPECT_EQ(text::EditReal("-"), 0.0);
  // An edit takes a decimal number only: the words strtod knows give 0.
  EXPECT_EQ(text::EditReal("nan"), 0.0);
  EXPECT_EQ(text::EditReal("inf"), 0.0);
  EXPECT_EQ(text::EditReal("-Infinity"), 0.0);
}

TEST(TextNumbers, FormatFixedIsPercentLfCorrectlyRounded) {
  EXPECT_EQ(text::FormatFixed(12.5), "12.500000");
  EXPECT_EQ(text::FormatFixed(-3), "-3.000000");
  EXPECT_EQ(text::FormatFixed(0.0), "0.000000");
  EXPECT_EQ(text::FormatFixed(-0.0), "-0.000000");
  EXPECT_EQ(text::FormatFixed(655.35), "655.350000");
  EXPECT_EQ(text::FormatFixed(2.5, 0), "2");  // a tie goes to even, as printf does
  // 0.125 is exact in binary and lies midway between 0.12 and 0.13; the even last digit wins.
  EXPECT_EQ(text::FormatFixed(0.125, 2), "0.12");
  EXPECT_EQ(text::FormatFixed(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(text::FormatFixed(-HUGE_VAL), "-inf");
  // The largest double has 309 digits before the stop; the sign, the stop and six decimals are the
  // other 8.
  EXPECT_EQ(text::FormatFixed(-std::numeric_limits<double>::max()).size(), 309u + 8u);
  for (const std::int64_t value :
       {std::int64_t{0}, std::int64_t{9}, std::int64_t{10}, std::int64_t{-99}, std::int64_t{100},
        std::int64_t{255}, std::int64_t{-2147483648LL}, std::int64_t{999999999999999999},
        std::int64_t{1000000000000000000}, std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::int64_t>::min()})
    EXPECT_EQ(text::FormatInt(value), std::to_string(value));
  EXPECT_EQ(text::PadLeft("42", 5), "   42");
  // Text wider than the field is kept whole.
  EXPECT_EQ(text::PadLeft("123456", 5), "123456");

  char small[4];
  // "1.000000" needs 8 characters and 4 are given, so the answer is a null pointer.
  EXPECT_EQ(text::FormatFixedTo(small, small + sizeof small, 1.0), nullptr);
  // MaxFixedChars serves as an array bound, so it must stay a compile-time constant, and it must
  // cover the 317 characters of the lowest double.
  char room[text::MaxFixedChars(6)];
  EXPECT_NE(text::FormatFixedTo(room, room + sizeof room, -std::numeric_limits<double>::max()),
            nullptr);
}

TEST(TextNumbers, FormatFixedAgreesWithPrintfOnRandomValues) {
  std::mt19937_64 random(777);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-12, 18);
  std::uniform_int_distribution<int> decimals(0, 11);
  // Sixteenths divided by up to 2 to the 6 have at most 10 binary places, so the values are exact
  // in double and a tie such as 0.125 at two places is a true one.
  std::uniform_int_distribution<std::int64_t> sixteenths(-(std::int64_t{1} << 40),
                                                         std::int64_t{1} << 40);
  for (int i = 0; i < 100000; ++i) {
    // decimal magnitudes, and binary fractions that make exact ties
    const double value = i % 2 == 0 ? mantissa(random) * std::pow(10.0, exponent(random))
                                    : static_cast<double>(sixteenths(random)) / 16.0 /
                                          std::pow(2.0, i % 7);
    const int places = i % 3 == 0 ? 6 : decimals(random);
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.*f", places, value);
    ASSERT_EQ(text::FormatFixed(value, places), expected) << value << " " << places;
  }
  // values that round up through every digit, the limits of the quick conversion, the huge
  const double edges[] = {0.0, -0.0, 5e-324, -5e-324, 2.2250738585072014e-308, 5e-7,
                          4.9999999999999998e-7, 0.9999995, -0.9999995, 0.99999949999999994,
                          9.9999995, 99999.9999995, 9999999.99999949, 99999999.9999995,
                          -99999999.9999995, 99999999.999999, 1e8, 999999999.9999995,
                          999999999.99999952, 1e9,
                          -1e9, 0.5, 1.5, 2.5, 1e10, 9999999999999.999, 1e13, 1e13 + 0.5,
                          4503599627370495.5, 4503599627370496.0, 4503599627370497.0, 1e15,
                          1e15 + 0.25, 1e16, 1e19, 1.8446744073709552e19, 1e22, 1e23, 1e300,
                          -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  // Each edge is written with 0 to 12 places because what makes it hard depends on them: 2.5 is a
  // tie at 0 places only.
  for (const double value : edges)
    for (int places = 0; places <= 12; ++places) {
      // The longest text here is the lowest double at 12 places: 309 digits, sign, stop, decimals
      // and closing zero make 324 characters.
      char expected[400];
      std::snprintf(expected, sizeof expected, "%.*f", places, value);
      ASSERT_EQ(text::FormatFixed(value, places), expected) << value << " " << places;
    }
}

// A whole number of units written as the six decimals of its quotient: the text of "%lf" of
// the quotient in double, for every integer of 32 bits; nothing where the quotient is written
// as a real instead.
TEST(TextNumbers, FormatFixedOfUnitsIsPercentLfOfTheQuotient) {
  std::mt19937_64 random(31);
  std::uniform_int_distribution<std::int64_t> anyInt32(std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<std::int64_t> small(-100000, 100000);
  std::vector<std::int64_t> units = {0, 1, -1, 5, -5, 9, 10, 99, 100, 101, 999, 1000, 65535,
                                     -2147483648LL, 2147483647, 99999999, 100000000, -99999999,
                                     -100000000, 999999999, 1000000000, 99999999999LL};
  for (int i = 0; i < 20000; ++i) units.push_back(i % 2 == 0 ? anyInt32(random) : small(random));
  char text[64];
  for (const std::int32_t perWhole : {1, 10, 100, 1000})
    for (const std::int64_t value : units) {
      const double quotient = static_cast<double>(value) / perWhole;
      char* end = text::FormatFixedOfUnitsTo(text, text + sizeof text, value, perWhole);
      // The limit applies to the quotient, not to the units: 100000000 over 1 gives a null
      // pointer, while the same value over 10 is 1e7 and is written.
      if (std::fabs(quotient) >= 1e8) {
        EXPECT_EQ(end, nullptr) << value << " / " << perWhole;
        continue;
      }
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.6f", quotient);
      ASSERT_NE(end, nullptr) << value << " / " << perWhole;
      // The string is built from the two pointers, so it does not rely on a closing zero in the
      // buffer.
      ASSERT_EQ(std::string(text, end), expected) << value << " / " << perWhole;
    }
  // 12 / 7 has no finite decimal form, and a divisor of 7 gives a null pointer.
  EXPECT_EQ(text::FormatFixedOfUnitsTo(text, text + sizeof text, 12, 7), nullptr);
  // "0.120000" has 8 characters, yet room for 10 is refused: the function asks for more space than
  // this text takes.
  EXPECT_EQ(text::FormatFixedOfUnitsTo(text, text + 10, 12, 100), nullptr);  // no room
}

// A locale with a decimal comma: an installed one, or one made for the test with localedef
// into `madeFolder`.
const char* SetCommaLocale(std::string& madeFolder) {
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
  // The same locale goes by different names on different systems; setlocale returns null for one
  // it does not have and leaves the current locale as it was.
  for (const char* name : names)
    if (const char* set = std::setlocale(LC_ALL, name)) return set;
#ifndef _WIN32
  // The process id keeps test programs that run side by side out of each other's folder.
  static const std::string folder =
      (std::filesystem::temp_directory_path() / ("quarrix-locale-" + std::to_string(::getpid()))).string();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::string command =
      "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return nullptr;
  // Set only once the locale has been made; a name here tells the caller to remove the folder.
  madeFolder = folder;
  ::setenv("LOCPATH", folder.c_str(), 1);
  // The C library of GNU looks for locales in the folder that LOCPATH names, so the variable has
  // to be set before this call.
  return std::setlocale(LC_ALL, "de_DE.UTF-8");
#else
  (void)madeFolder;
  return nullptr;
#endif
}

TEST(TextNumbers, FormatExactKeepsSixDecimalsWhereTheyReadBackAndEveryDigitElsewhere) {
  // Six decimals are kept where they lose nothing: "288776.250000" reads back as the same double.
  // For 0.000052864631 they would give 0.000053, another number, so all its digits are written.
  const std::pair<double, const char*> cases[] = {
      {0.0, "0.000000"},
      {90, "90.000000"},
      {288776.25, "288776.250000"},
      {-9999.9999, "-9999.999900"},
      {0.000001, "0.000001"},
      {0.000052864631, "0.000052864631"},
      {1.0 / 120, "0.008333333333333333"},
      {89.994067349451, "89.994067349451"},
      {9120760.75 - 111 * 89.994067349451, "9110771.408524211"},
      {1e-40, "1e-40"},  // too long in fixed notation
  };
  for (const auto& [value, expected] : cases) {
    const std::string written = text::FormatExact(value);
    EXPECT_EQ(written, expected) << value;
    // This is the rule behind the table: whatever form is chosen, reading the text must return the
    // very same double.
    EXPECT_EQ(text::ParseReal(written).Value, value) << written;
  }
}

TEST(TextNumbers, DoNotDependOnTheProcessLocale) {
  std::string madeFolder;
  const char* set = SetCommaLocale(madeFolder);
  if (!set) GTEST_SKIP() << "no locale with a decimal comma can be had here";
  char printed[32];
  // snprintf follows the locale, so "1,5" proves that the comma is in force; without it the checks
  // below could pass and show nothing.
  std::snprintf(printed, sizeof printed, "%.1f", 1.5);
  const bool commaLocale = std::string(printed) == "1,5";
  // These are EXPECT and not ASSERT so that a failure still reaches the lines that restore the
  // locale and remove the folder.
  EXPECT_EQ(text::FormatFixed(12.5), "12.500000");
  EXPECT_EQ(text::ParseReal("12.5").Value, 12.5);
  EXPECT_EQ(text::ParseReal("12,5").End, 2u);
  EXPECT_EQ(text::EditReal("0.25"), 0.25);
  // Other tests in this process compare with snprintf and strtod, which would go on using the
  // comma.
  std::setlocale(LC_ALL, "C");
  if (!madeFolder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(madeFolder, ignored);
  }
  EXPECT_TRUE(commaLocale) << "the locale " << set << " prints " << printed;
}

}  // namespace
