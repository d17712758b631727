// The number parsing of every text reader, against the C library in the "C" locale: a
// decimal number is read as strtod and strtoll read it, up to the same character. Forms the
// parser leaves out on purpose (hexadecimal, and "inf" and "nan" for ParseDecimal) are not
// compared; the parsers must still stay inside the text.

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/TextNumbers.h"

namespace {

bool HasAny(const std::string& text, const char* letters) {
  return text.find_first_of(letters) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // strtod stops at a NUL: the text ends at the first one for both.
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  const text::ParsedInt integer = text::ParseInt(text);
  const text::ParsedReal real = text::ParseReal(text);
  const text::ParsedReal decimal = text::ParseDecimal(text);
  if (integer.End > text.size() || real.End > text.size() || decimal.End > text.size())
    std::abort();

  char* end = nullptr;
  errno = 0;
  const long long expectedInt = std::strtoll(text.c_str(), &end, 10);
  const bool intOverflow = errno == ERANGE;
  if (integer.Ok != (end != text.c_str())) std::abort();
  if (integer.Ok) {
    if (integer.End != static_cast<std::size_t>(end - text.c_str())) std::abort();
    if (integer.Overflow != intOverflow || integer.Value != expectedInt) std::abort();
  }

  if (HasAny(text, "xXiInN")) return 0;
  const double expected = std::strtod(text.c_str(), &end);
  const auto expectedEnd = static_cast<std::size_t>(end - text.c_str());
  if (decimal.Ok != (expectedEnd != 0)) std::abort();
  if (decimal.Ok) {
    if (decimal.End != expectedEnd) std::abort();
    if (std::memcmp(&decimal.Value, &expected, sizeof expected) != 0) std::abort();
  }
  if (real.Ok != decimal.Ok || real.End != decimal.End) std::abort();

  // Many numbers at once: the same as one after the other, bit for bit, stopping at the same
  // place.
  constexpr std::size_t most = 64;
  double values[most];
  const text::ParsedNumbers all = text::ParseReals(text, 0, values, most);
  std::size_t pos = 0;
  std::size_t count = 0;
  bool nonNumber = false;
  for (; count < most; ++count) {
    pos = text::SkipSpace(text, pos);
    if (pos == text.size()) break;
    const text::ParsedReal one = text::ParseReal(text, pos);
    if (!one.Ok) {
      nonNumber = true;
      break;
    }
    if (count >= all.Count || std::memcmp(&one.Value, &values[count], sizeof one.Value) != 0)
      std::abort();
    pos = one.End;
  }
  if (count != all.Count || pos != all.End || nonNumber != all.NonNumber) std::abort();
  return 0;
}
