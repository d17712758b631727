#pragma once
// Numbers in text, independent of the process locale.
//
// Reading follows what the C library's scanf does with "%d" and "%lf": leading white space is
// skipped, then the longest prefix that forms a number is taken. Writing gives "%d" and
// "%.Nf" output, correctly rounded, always with a full stop.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

struct ParsedInt {
  std::int64_t Value = 0;
  std::size_t End = 0;  // index just past the number (the start when there was none)
  bool Ok = false;      // a number was found
  bool Overflow = false;
};

struct ParsedReal {
  double Value = 0;
  std::size_t End = 0;
  bool Ok = false;
};

// The white space of scanf: ' ', '\t', '\n', '\v', '\f' and '\r' (the last five follow one
// another).
inline bool IsSpace(char c) {
  return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}
// The ASCII letters in lower case; any other character as it is.
char LowerAscii(char c);
// Whether the two texts are the same but for the case of ASCII letters.
bool SameIgnoringCase(std::string_view a, std::string_view b);
inline std::size_t SkipSpace(std::string_view text, std::size_t from) {
  while (from < text.size() && IsSpace(text[from])) ++from;
  return from;
}

// "%d": optional sign, then decimal digits. Values beyond 64 bits saturate (Overflow set).
ParsedInt ParseInt(std::string_view text, std::size_t from = 0);
// "%lf": optional sign, digits with an optional full stop and digits, an optional exponent;
// also "inf", "infinity" and "nan" in any case. Hexadecimal forms are not taken ("0x1A" reads
// as 0), nor is a decimal comma ("7,5" reads as 7).
ParsedReal ParseReal(std::string_view text, std::size_t from = 0);
// The same without "inf" and "nan": a decimal number only.
ParsedReal ParseDecimal(std::string_view text, std::size_t from = 0);

struct ParsedNumbers {
  std::size_t Count = 0;   // numbers read
  std::size_t End = 0;     // index just past the last of them (or where reading stopped)
  bool NonNumber = false;  // reading stopped at a word that is not a number
};
// Up to `most` numbers of `text` from `from` on, into `values`: the numbers that ParseReal
// reads one after the other, bit for bit, until the text ends or a word is not a number.
// Reals of the form "[-]digits[.digits]" are read several times faster.
ParsedNumbers ParseReals(std::string_view text, std::size_t from, double* values, std::size_t most);

// The integer of an edit's text: the leading number, 0 when there is none. Values outside
// 32 bits are clamped.
std::int32_t EditInteger(std::string_view text);
// The real of an edit's text: the leading decimal number, 0 when there is none.
double EditReal(std::string_view text);

std::string FormatInt(std::int64_t value);
// Fixed notation with `decimals` digits after the full stop ("%.6f" for decimals 6).
std::string FormatFixed(double value, int decimals = 6);
// A number of a georeference (a corner, a cell size, a no-data value) that must read back as
// itself: "%.6f" where those six decimals give the same double again, otherwise the fewest
// digits that do (in fixed notation, with an exponent only for a tiny or huge value).
std::string FormatExact(double value);

// The same texts written into a caller's buffer, for writers of many numbers. Each writes at
// `first` and gives the end of what it wrote, or nullptr when [first, last) is too small.
// MaxIntChars always suffices for an integer and MaxFixedChars(decimals) for a real.
inline constexpr std::size_t MaxIntChars = 20;
constexpr std::size_t MaxFixedChars(int decimals) {
  return 312 + static_cast<std::size_t>(decimals < 0 ? 0 : decimals);
}
char* FormatIntTo(char* first, char* last, std::int64_t value);
char* FormatFixedTo(char* first, char* last, double value, int decimals = 6);
// The six decimals of FormatFixedTo for the quotient `units` / `perWhole` (1, 10, 100 or 1000
// units to the whole, as centimeters to the meter), written from the whole number itself: the
// same text as that of the quotient in double, which is the exact quotient to six decimals.
// nullptr, so that the quotient is written as a real, for another `perWhole`, for a quotient
// of 10^8 or more, or when there is no room.
char* FormatFixedOfUnitsTo(char* first, char* last, std::int64_t units, std::int32_t perWhole);
// Right-aligns text in a field of `width` characters ("%5d" is PadLeft(FormatInt(v), 5)).
std::string PadLeft(std::string text, std::size_t width);

}  // namespace text
