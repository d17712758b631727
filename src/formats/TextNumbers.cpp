#include "formats/TextNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace text {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }


bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (LowerAscii(text[at + i]) != word[i]) return false;
  return true;
}

#if defined(__SIZEOF_INT128__)
__extension__ using UInt128 = unsigned __int128;

constexpr std::uint64_t PowersOfTen[] = {1,      10,      100,      1000,      10000,
                                         100000, 1000000, 10000000, 100000000, 1000000000};

// Fixed notation of the common case, exactly as the general conversion gives it but several
// times faster: the value times 10^decimals, rounded half to even from its exact binary
// value, fits 64 bits. Gives nullptr when the case is not one of these, or there is no room.
char* FormatFixedQuickly(char* first, char* last, double value, int decimals) {
  constexpr int MaxQuickDecimals = 9;
  if (decimals > MaxQuickDecimals || !(std::fabs(value) < 1e9)) return nullptr;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) mantissa |= std::uint64_t{1} << 52;
  // |value| = mantissa × 2^-shift, where shift > 0 since |value| < 2^52
  const int shift = 1075 - (biased == 0 ? 1 : biased);
  const std::uint64_t scale = PowersOfTen[decimals];
  // |value| × 10^decimals, rounded; below 2^-128 the product of at most 83 bits rounds to 0
  std::uint64_t scaled = 0;
  if (shift < 128) {
    const UInt128 product = static_cast<UInt128>(mantissa) * scale;
    auto quotient = static_cast<std::uint64_t>(product >> shift);
    const UInt128 remainder = product & ((static_cast<UInt128>(1) << shift) - 1);
    const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
    if (remainder > half || (remainder == half && (quotient & 1) != 0)) ++quotient;
    scaled = quotient;
  }
  char digits[32];
  char* end = std::to_chars(digits, digits + sizeof digits, scaled / scale).ptr;
  if (decimals > 0) {
    *end++ = '.';
    std::uint64_t fraction = scaled % scale;
    for (int i = decimals - 1; i >= 0; --i, fraction /= 10)
      end[i] = static_cast<char>('0' + fraction % 10);
    end += decimals;
  }
  const bool negative = std::signbit(value);
  const auto length = static_cast<std::size_t>(end - digits) + (negative ? 1 : 0);
  if (static_cast<std::size_t>(last - first) < length) return nullptr;
  if (negative) *first++ = '-';
  return std::copy(digits, end, first);
}
#else
char* FormatFixedQuickly(char*, char*, double, int) { return nullptr; }
#endif

}  // namespace

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::size_t SkipSpace(std::string_view text, std::size_t from) {
  while (from < text.size() && IsSpace(text[from])) ++from;
  return from;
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
  const std::size_t body = i;
  if (takeWords && StartsWithNoCase(text, i, "nan")) {
    result.Value = std::numeric_limits<double>::quiet_NaN();
    i += 3;
    // "nan(chars)" as strtod takes it
    if (i < text.size() && text[i] == '(') {
      std::size_t j = i + 1;
      while (j < text.size() && (IsDigit(text[j]) || (LowerAscii(text[j]) >= 'a' && LowerAscii(text[j]) <= 'z') || text[j] == '_')) ++j;
      if (j < text.size() && text[j] == ')') i = j + 1;
    }
  } else if (takeWords && StartsWithNoCase(text, i, "inf")) {
    result.Value = std::numeric_limits<double>::infinity();
    i += StartsWithNoCase(text, i, "infinity") ? 8 : 3;
  } else {
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return result;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      std::size_t j = i + 1;
      if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
      if (j < text.size() && IsDigit(text[j])) {
        while (j < text.size() && IsDigit(text[j])) ++j;
        i = j;
      }
    }
    double value = 0;
    const auto converted = std::from_chars(text.data() + body, text.data() + i, value,
                                           std::chars_format::general);
    if (converted.ec == std::errc::result_out_of_range) {
      // Too large gives infinity and too small zero, as strtod does.
      value = TooLarge(text.substr(body, i - body)) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (converted.ec != std::errc()) {
      return result;
    }
    result.Value = value;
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
  const auto result = std::to_chars(first, last, value);
  return result.ec == std::errc() ? result.ptr : nullptr;
}

char* FormatFixedTo(char* first, char* last, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (std::isnan(value) || std::isinf(value)) {
    const std::string_view word = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan")
                                                    : (value < 0 ? "-inf" : "inf");
    if (static_cast<std::size_t>(last - first) < word.size()) return nullptr;
    return std::copy(word.begin(), word.end(), first);
  }
  if (char* end = FormatFixedQuickly(first, last, value, decimals)) return end;
  const auto result = std::to_chars(first, last, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? result.ptr : nullptr;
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

std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace text
