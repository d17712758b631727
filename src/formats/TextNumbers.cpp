#include "formats/TextNumbers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace text {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }


bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (LowerAscii(text[at + i]) != word[i]) return false;
  return true;
}

// "00" to "99": the digits of a number are written two at a time.
constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t PowersOfTen[] = {1,
                                         10,
                                         100,
                                         1000,
                                         10000,
                                         100000,
                                         1000000,
                                         10000000,
                                         100000000,
                                         1000000000,
                                         10000000000,
                                         100000000000,
                                         1000000000000,
                                         10000000000000,
                                         100000000000000,
                                         1000000000000000,
                                         10000000000000000,
                                         100000000000000000,
                                         1000000000000000000,
                                         10000000000000000000u};

int DigitCount(std::uint64_t value) {
  int count = 1;
  while (count < 20 && value >= PowersOfTen[count]) ++count;
  return count;
}

// The last `count` digits of `value`, with leading zeros, at [first, first + count).
inline void WriteDigits(char* first, std::uint64_t value, int count) {
  char* end = first + count;
  for (; count >= 2; count -= 2, value /= 100) {
    end -= 2;
    std::memcpy(end, DigitPairs + 2 * (value % 100), 2);
  }
  if (count == 1) end[-1] = static_cast<char>('0' + value % 10);
}

// A sign when negative, then the digits of `magnitude`; nullptr when there is no room.
char* WriteInteger(char* first, char* last, std::uint64_t magnitude, bool negative) {
  const int digits = DigitCount(magnitude);
  if (last - first < digits + (negative ? 1 : 0)) return nullptr;
  if (negative) *first++ = '-';
  WriteDigits(first, magnitude, digits);
  return first + digits;
}

// The eight decimal digits of `value` < 10^8 as characters, the first in the lowest byte, so
// that the eight bytes in memory read in order. Two groups of four digits side by side are cut
// in groups of two, then of one, each step one multiplication for all of them.
inline std::uint64_t EightDigitChars(std::uint32_t value) {
  const std::uint64_t fours = value / 10000 | std::uint64_t{value % 10000} << 32;
  const std::uint64_t hundreds = ((fours * 10486) >> 20) & 0x0000007F0000007Full;
  const std::uint64_t twos = ((fours - 100 * hundreds) << 16) + hundreds;
  const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000Full;
  return tens + ((twos - 10 * tens) << 8) + 0x3030303030303030ull;
}

// A sign when negative, the digits of `integer` < 10^8, then a full stop and the `Decimals`
// digits of `fraction`, written a word at a time: up to 18 bytes at `first` are changed.
template <int Decimals>
char* WriteFixedWords(char* first, bool negative, std::uint64_t integer, std::uint64_t fraction) {
  static_assert(Decimals >= 1 && Decimals <= 8);
  *first = '-';
  first += negative ? 1 : 0;
  const std::uint64_t integerChars = EightDigitChars(static_cast<std::uint32_t>(integer));
  // the leading zeros, all but the last when the integer is 0
  const int zeros = std::min(std::countr_zero(integerChars - 0x3030303030303030ull) / 8, 7);
  const std::uint64_t kept = integerChars >> (8 * zeros);
  std::memcpy(first, &kept, sizeof kept);
  first += 8 - zeros;
  *first++ = '.';
  const std::uint64_t fractionChars =
      EightDigitChars(static_cast<std::uint32_t>(fraction)) >> (8 * (8 - Decimals));
  std::memcpy(first, &fractionChars, sizeof fractionChars);
  return first + Decimals;
}

template <std::uint64_t PerWhole>
char* FixedOfUnits(char* first, char* last, std::int64_t units) {
  const bool negative = units < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  const std::uint64_t whole = magnitude / PerWhole;
  if constexpr (std::endian::native == std::endian::little) {
    if (whole < 100000000 && last - first >= 18)
      return WriteFixedWords<6>(first, negative, whole, magnitude % PerWhole * (1000000 / PerWhole));
  }
  return nullptr;
}

#if defined(__SIZEOF_INT128__)
__extension__ using UInt128 = unsigned __int128;

constexpr int MaxQuickDecimals = 9;

// Fixed notation of the common case, exactly as the general conversion gives it but several
// times faster: |value| below 2^52 whose product with 10^Decimals, rounded half to even from
// its exact binary value, fits 64 bits. The digits go straight to `first`. Gives nullptr when
// the case is not one of these, or there is no room.
template <int Decimals>
char* FormatFixedQuickly(char* first, char* last, double value) {
  constexpr std::uint64_t scale = PowersOfTen[Decimals];
  constexpr double limit = std::min(4503599627370496.0, 1e19 / static_cast<double>(scale));
  if (!(std::fabs(value) < limit)) return nullptr;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) mantissa |= std::uint64_t{1} << 52;
  // |value| = mantissa × 2^-shift, where shift > 0 since |value| < 2^52
  const int shift = 1075 - (biased == 0 ? 1 : biased);
  // |value| × 10^Decimals, rounded; below 2^-128 the product of at most 83 bits rounds to 0
  std::uint64_t scaled = 0;
  if (shift < 128) {
    const UInt128 product = static_cast<UInt128>(mantissa) * scale;
    auto quotient = static_cast<std::uint64_t>(product >> shift);
    const UInt128 remainder = product & ((static_cast<UInt128>(1) << shift) - 1);
    const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
    if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
    scaled = quotient;
  }
  const std::uint64_t integer = scaled / scale;
  const bool negative = std::signbit(value);
  if constexpr (Decimals >= 1 && Decimals <= 8 && std::endian::native == std::endian::little) {
    if (integer < 100000000 && last - first >= 18)
      return WriteFixedWords<Decimals>(first, negative, integer, scaled % scale);
  }
  const int integerDigits = DigitCount(integer);
  const int length = (negative ? 1 : 0) + integerDigits + (Decimals > 0 ? 1 + Decimals : 0);
  if (last - first < length) return nullptr;
  if (negative) *first++ = '-';
  WriteDigits(first, integer, integerDigits);
  first += integerDigits;
  if constexpr (Decimals > 0) {
    *first++ = '.';
    WriteDigits(first, scaled % scale, Decimals);
    first += Decimals;
  }
  return first;
}

template <std::size_t... Decimals>
constexpr auto QuickFormats(std::index_sequence<Decimals...>) {
  using Format = char* (*)(char*, char*, double);
  return std::array<Format, sizeof...(Decimals)>{&FormatFixedQuickly<Decimals>...};
}

char* FormatFixedQuickly(char* first, char* last, double value, int decimals) {
  // "%lf", the one that writers of many numbers use, without a call through the table
  if (decimals == 6) return FormatFixedQuickly<6>(first, last, value);
  static constexpr auto formats = QuickFormats(std::make_index_sequence<MaxQuickDecimals + 1>());
  if (decimals > MaxQuickDecimals) return nullptr;
  return formats[static_cast<std::size_t>(decimals)](first, last, value);
}
#else
char* FormatFixedQuickly(char*, char*, double, int) { return nullptr; }
#endif

}  // namespace

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

ParsedInt ParseInt(std::string_view text, std::size_t from) {
  ParsedInt result;
  result.End = from;
  std::size_t i = SkipSpace(text, from);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size() || !IsDigit(text[i])) return result;
  std::uint64_t magnitude = 0;
  const std::uint64_t limit =
      negative ? static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1
               : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    const unsigned digit = static_cast<unsigned>(text[i] - '0');
    if (magnitude > (limit - digit) / 10) {
      result.Overflow = true;
      magnitude = limit;
    } else if (!result.Overflow) {
      magnitude = magnitude * 10 + digit;
    }
  }
  result.Value = negative ? static_cast<std::int64_t>(0 - magnitude)
                          : static_cast<std::int64_t>(magnitude);
  result.End = i;
  result.Ok = true;
  return result;
}

namespace {

// Of a decimal number whose conversion is out of range: true when it is too large (it then
// reads as infinity), false when too small (it reads as 0). Decided by the power of ten of
// its first significant digit.
bool TooLarge(std::string_view number) {
  std::size_t i = 0;
  std::int64_t power = -1;  // of the first significant digit, once found
  bool found = false, pointSeen = false;
  std::int64_t integerDigits = 0, zerosAfterPoint = 0;
  for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
    const char c = number[i];
    if (c == '.') {
      pointSeen = true;
      continue;
    }
    if (!found && c == '0') {
      if (pointSeen) ++zerosAfterPoint;
      continue;
    }
    if (!found) {
      found = true;
      if (pointSeen) power = -(zerosAfterPoint + 1);
    }
    if (!pointSeen) ++integerDigits;
  }
  if (found && power == -1 && integerDigits > 0) power = integerDigits - 1;
  const ParsedInt exponent = i < number.size() ? ParseInt(number, i + 1) : ParsedInt{};
  const std::int64_t e = exponent.Ok ? exponent.Value : 0;
  // Saturating: a huge exponent decides alone.
  if (e > 100000) return true;
  if (e < -100000) return false;
  return power + e >= 0;
}

// A decimal number without its sign, as one scan over its characters finds it: digits with
// an optional full stop and digits, then an exponent when digits follow the "e". On the way
// the digits are gathered into one integer, so that most numbers need no second look.
struct DecimalScan {
  const char* End = nullptr;   // just past the number
  bool Found = false;          // there were digits
  bool Gathered = false;       // Mantissa × 10^Exponent is the number: at most 19 significant
                               // digits and a moderate exponent
  std::uint64_t Mantissa = 0;
  std::int64_t Exponent = 0;
};

DecimalScan ScanDecimal(const char* p, const char* end) {
  constexpr std::int64_t MostDigits = 19;  // 10^19 - 1 fits 64 bits
  constexpr std::int64_t LargestExponent = 1000000;
  DecimalScan scan;
  const char* start = p;
  // Zeros before the first significant digit add nothing to the mantissa.
  while (p < end && *p == '0') ++p;
  const char* significant = p;
  std::uint64_t mantissa = 0;
  for (; p < end && IsDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  std::int64_t digits = p - significant;
  scan.Found = p != start;
  if (p < end && *p == '.') {
    const char* fraction = ++p;
    if (digits == 0)
      while (p < end && *p == '0') ++p;
    significant = p;
    for (; p < end && IsDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    digits += p - significant;
    scan.Exponent = -(p - fraction);
    scan.Found = scan.Found || p != fraction;
  }
  scan.End = p;
  if (!scan.Found) return scan;
  // beyond 19 digits the mantissa has wrapped round: the general conversion takes the number
  scan.Gathered = digits <= MostDigits;
  scan.Mantissa = mantissa;
  // An exponent counts only when digits follow it.
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool negative = q < end && *q == '-';
    if (q < end && (*q == '+' || *q == '-')) ++q;
    if (q < end && IsDigit(*q)) {
      std::int64_t exponent = 0;
      for (; q < end && IsDigit(*q); ++q)
        if (exponent < LargestExponent) exponent = exponent * 10 + (*q - '0');
      if (exponent >= LargestExponent) scan.Gathered = false;
      scan.Exponent += negative ? -exponent : exponent;
      scan.End = q;
    }
  }
  return scan;
}

// The number of a scan when one correctly rounded multiplication or division gives it: the
// mantissa is at most 2^53 and the power of ten at most 10^22, so that both are exact doubles.
// That needs arithmetic in double precision itself, as SSE2 and every 64-bit target do it.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
#define QUARRIX_EXACT_DOUBLE_ARITHMETIC 1
#endif

constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t LargestExactMantissa = std::uint64_t{1} << 53;

bool ExactValue(const DecimalScan& scan, double& value) {
#ifdef QUARRIX_EXACT_DOUBLE_ARITHMETIC
  constexpr std::int64_t LargestPower = 22;
  if (!scan.Gathered || scan.Mantissa > LargestExactMantissa ||
      scan.Exponent < -LargestPower || scan.Exponent > LargestPower)
    return false;
  const auto mantissa = static_cast<double>(scan.Mantissa);
  value = scan.Exponent < 0 ? mantissa / ExactPowersOfTen[-scan.Exponent]
                            : mantissa * ExactPowersOfTen[scan.Exponent];
  return true;
#else
  (void)scan;
  (void)value;
  return false;
#endif
}

// The decimal number [first, last) by the general conversion; a number out of range gives
// infinity when too large and 0 when too small, as strtod does.
bool ConvertDecimal(const char* first, const char* last, double& value) {
  const auto converted = std::from_chars(first, last, value, std::chars_format::general);
  if (converted.ec == std::errc::result_out_of_range) {
    value = TooLarge(std::string_view(first, static_cast<std::size_t>(last - first)))
                ? std::numeric_limits<double>::infinity()
                : 0.0;
    return true;
  }
  return converted.ec == std::errc();
}

ParsedReal ParseNumber(std::string_view text, std::size_t from, bool takeWords) {
  ParsedReal result;
  result.End = from;
  const std::size_t start = SkipSpace(text, from);
  std::size_t i = start;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const bool word = takeWords && i < text.size() && !IsDigit(text[i]) && text[i] != '.';
  if (word && StartsWithNoCase(text, i, "nan")) {
    result.Value = std::numeric_limits<double>::quiet_NaN();
    i += 3;
    // "nan(chars)" as strtod takes it
    if (i < text.size() && text[i] == '(') {
      std::size_t j = i + 1;
      while (j < text.size() && (IsDigit(text[j]) || (LowerAscii(text[j]) >= 'a' && LowerAscii(text[j]) <= 'z') || text[j] == '_')) ++j;
      if (j < text.size() && text[j] == ')') i = j + 1;
    }
  } else if (word && StartsWithNoCase(text, i, "inf")) {
    result.Value = std::numeric_limits<double>::infinity();
    i += StartsWithNoCase(text, i, "infinity") ? 8 : 3;
  } else {
    const char* number = text.data() + i;
    const DecimalScan scan = ScanDecimal(number, text.data() + text.size());
    if (!scan.Found) return result;
    if (!ExactValue(scan, result.Value) && !ConvertDecimal(number, scan.End, result.Value))
      return result;
    i = static_cast<std::size_t>(scan.End - text.data());
  }
  if (negative) result.Value = -result.Value;
  result.End = i;
  result.Ok = true;
  return result;
}

}  // namespace

ParsedReal ParseReal(std::string_view text, std::size_t from) {
  return ParseNumber(text, from, true);
}

ParsedReal ParseDecimal(std::string_view text, std::size_t from) {
  return ParseNumber(text, from, false);
}

namespace {

#if defined(QUARRIX_EXACT_DOUBLE_ARITHMETIC) && defined(__cpp_lib_endian)
constexpr bool QuickRealsRead = std::endian::native == std::endian::little;
#else
constexpr bool QuickRealsRead = false;
#endif

constexpr std::uint64_t EightZeros = 0x3030303030303030u;
constexpr std::uint64_t HighNibbles = 0xF0F0F0F0F0F0F0F0u;

// Eight characters as one word, the first in the lowest byte.
inline std::uint64_t EightChars(const char* at) {
  std::uint64_t chars = 0;
  std::memcpy(&chars, at, sizeof chars);
  return chars;
}

// How many decimal digits the eight characters begin with (8 when all are). A byte from
// 0xFA up carries into the next in the sum, but it is no digit itself, so the count stops
// before that.
inline int LeadingDigits(std::uint64_t chars) {
  const std::uint64_t notDigits =
      ((chars & HighNibbles) ^ EightZeros) | (((chars + 0x0606060606060606u) & HighNibbles) ^ EightZeros);
  return std::countr_zero(notDigits) / 8;
}

// The number that the first `count` (1 to 8) of the eight characters spell, all of them
// digits: the others are shifted out, zeros come in before, and the digits are joined in
// pairs, fours and eights, each step one multiplication for all of them.
inline std::uint64_t DigitsValue(std::uint64_t chars, int count) {
  std::uint64_t digits = (chars << (8 * (8 - count))) & 0x0F0F0F0F0F0F0F0Fu;
  digits = digits * 10 + (digits >> 8);
  constexpr std::uint64_t Pairs = 0x000000FF000000FFu;
  digits = ((digits & Pairs) * (100 + (std::uint64_t{1000000} << 32)) +
            ((digits >> 16) & Pairs) * (1 + (std::uint64_t{10000} << 32))) >> 32;
  return static_cast<std::uint32_t>(digits);
}

struct DigitRun {
  std::uint64_t Value = 0;
  int Count = 0;  // 16: perhaps more digits follow
};

// The digits at `at`, up to 16 of them.
inline DigitRun ReadDigits(const char* at) {
  std::uint64_t chars = EightChars(at);
  DigitRun run;
  run.Count = LeadingDigits(chars);
  if (run.Count == 0) return run;
  run.Value = DigitsValue(chars, run.Count);
  if (run.Count == 8) {
    chars = EightChars(at + 8);
    if (const int more = LeadingDigits(chars)) {
      run.Value = run.Value * PowersOfTen[more] + DigitsValue(chars, more);
      run.Count += more;
    }
  }
  return run;
}

// The characters that ReadCommonReal may look at.
constexpr std::ptrdiff_t CommonRealChars = 34;

// A real "[-]digits[.digits]" at `at`, not followed by an exponent, whose digits make an
// integer of at most 2^53: one correctly rounded division gives it, the one ParseReal makes
// of it. Gives the end of the number, or nullptr when it has another form. Reads at most
// CommonRealChars characters from `at`, whatever they are.
inline const char* ReadCommonReal(const char* at, double& value) {
  const bool negative = *at == '-';
  at += negative ? 1 : 0;
  const DigitRun whole = ReadDigits(at);
  if (whole.Count == 0 || whole.Count == 16) return nullptr;
  at += whole.Count;
  std::uint64_t mantissa = whole.Value;
  int decimals = 0;
  if (*at == '.') {
    const DigitRun fraction = ReadDigits(at + 1);
    if (fraction.Count == 0 || fraction.Count == 16 || whole.Count + fraction.Count > 19)
      return nullptr;
    mantissa = mantissa * PowersOfTen[fraction.Count] + fraction.Value;
    decimals = fraction.Count;
    at += 1 + fraction.Count;
  }
  if ((*at | 0x20) == 'e' || mantissa > LargestExactMantissa) return nullptr;
  const double magnitude = static_cast<double>(mantissa) / ExactPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return at;
}

}  // namespace

ParsedNumbers ParseReals(std::string_view text, std::size_t from, double* values, std::size_t most) {
  ParsedNumbers result;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* at = begin + std::min(from, text.size());
  std::size_t count = 0;
  for (; count < most; ++count) {
    while (at < end && IsSpace(*at)) ++at;
    if (at == end) break;
    if constexpr (QuickRealsRead) {
      // the common form, read where all it may look at is text
      if (end - at >= CommonRealChars) {
        if (const char* numberEnd = ReadCommonReal(at, values[count])) {
          at = numberEnd;
          continue;
        }
      }
    }
    const ParsedReal number = ParseReal(text, static_cast<std::size_t>(at - begin));
    if (!number.Ok) {
      result.NonNumber = true;
      break;
    }
    values[count] = number.Value;
    at = begin + number.End;
  }
  result.Count = count;
  result.End = static_cast<std::size_t>(at - begin);
  return result;
}

std::int32_t EditInteger(std::string_view text) {
  const ParsedInt parsed = ParseInt(text);
  if (!parsed.Ok) return 0;
  if (parsed.Value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (parsed.Value < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(parsed.Value);
}

double EditReal(std::string_view text) {
  const ParsedReal parsed = ParseDecimal(text);
  return parsed.Ok ? parsed.Value : 0.0;
}

char* FormatIntTo(char* first, char* last, std::int64_t value) {
  const bool negative = value < 0;
  // the magnitude in unsigned arithmetic, which holds that of the lowest value too
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return WriteInteger(first, last, magnitude, negative);
}

char* FormatFixedTo(char* first, char* last, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (char* end = FormatFixedQuickly(first, last, value, decimals)) return end;
  if (std::isnan(value) || std::isinf(value)) {
    const std::string_view word = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan")
                                                    : (value < 0 ? "-inf" : "inf");
    if (static_cast<std::size_t>(last - first) < word.size()) return nullptr;
    return std::copy(word.begin(), word.end(), first);
  }
  const auto result = std::to_chars(first, last, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? result.ptr : nullptr;
}

char* FormatFixedOfUnitsTo(char* first, char* last, std::int64_t units, std::int32_t perWhole) {
  switch (perWhole) {
    case 1: return FixedOfUnits<1>(first, last, units);
    case 10: return FixedOfUnits<10>(first, last, units);
    case 100: return FixedOfUnits<100>(first, last, units);
    case 1000: return FixedOfUnits<1000>(first, last, units);
    default: return nullptr;
  }
}

std::string FormatInt(std::int64_t value) {
  char buffer[MaxIntChars];
  return std::string(buffer, FormatIntTo(buffer, buffer + sizeof buffer, value));
}

std::string FormatFixed(double value, int decimals) {
  std::string text(MaxFixedChars(decimals), '\0');
  char* end = FormatFixedTo(text.data(), text.data() + text.size(), value, decimals);
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}

std::string FormatExact(double value) {
  std::string sixDecimals = FormatFixed(value, 6);
  double readBack = 0;
  const char* end = sixDecimals.data() + sixDecimals.size();
  if (const auto [stop, error] = std::from_chars(sixDecimals.data(), end, readBack);
      error == std::errc() && stop == end && readBack == value)
    return sixDecimals;
  // Fixed notation, which every reader of a grid takes, unless a tiny or huge value makes it
  // long.
  constexpr std::ptrdiff_t LongestFixed = 32;
  char fixed[MaxFixedChars(0) + 32];
  const auto fixedEnd = std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed);
  if (fixedEnd.ec == std::errc() && fixedEnd.ptr - fixed <= LongestFixed)
    return std::string(fixed, fixedEnd.ptr);
  char general[64];
  const auto generalEnd = std::to_chars(general, general + sizeof general, value);
  return std::string(general, generalEnd.ptr);
}

std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace text
