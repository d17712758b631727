/*
 * Turns the text of a colour table into a list of entries, each tying an altitude, a percentage or
 * the no-data mark to an RGBA colour. ReadColourFile loads the file and hands its text to
 * ParseColourText, which cuts it into lines, splits each into fields and has ParseEntry check and
 * fill one entry. Problems travel back as text, empty meaning success, and the first bad line ends
 * the parse with no entries kept.
 */
#include "formats/ColourFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/RasterFormats.h"
#include "formats/TextNumbers.h"

namespace {

// A word of the file in double quotes, as the messages name it. Built by appending: GCC 12
// warns falsely of an overlapping copy when a string is put after a literal.
std::string Quoted(std::string_view word) {
  std::string quoted = "\"";
  quoted.append(word);
  quoted += '"';
  return quoted;
}

// Far more than any colour table takes: a longer file is something else.
constexpr std::size_t LongestColourFile = 1 << 24;

struct NamedColour {
  const char* Name;
  Rgba Colour;
};

// The colours the terrain tools know by name.
constexpr std::array<NamedColour, 16> NamedColours = {{
    {"white", {255, 255, 255, 255}},  {"black", {0, 0, 0, 255}},
    {"red", {255, 0, 0, 255}},        {"green", {0, 255, 0, 255}},
    {"blue", {0, 0, 255, 255}},       {"yellow", {255, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}},  {"cyan", {0, 255, 255, 255}},
    {"aqua", {0, 191, 191, 255}},     {"grey", {191, 191, 191, 255}},
    {"gray", {191, 191, 191, 255}},   {"orange", {255, 127, 0, 255}},
    {"brown", {191, 127, 63, 255}},   {"purple", {127, 0, 255, 255}},
    {"violet", {127, 0, 255, 255}},   {"indigo", {0, 127, 255, 255}},
}};

// Carriage return counts as a separator, so lines ended CR LF leave no stray character on their
// last field.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ':' || c == '\r'; }

// The fields are views into the line, valid only while the text behind it lives. Runs of
// separators count as one: "10, 255:0 0" gives four fields, and a blank line gives none.
std::vector<std::string_view> FieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    // Separators at the end of the line leave i equal to start, and no empty field is added;
    // callers may thus read the first character of any field.
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// A number that is the whole field.
bool WholeReal(std::string_view field, double& value) {
  const text::ParsedReal parsed = text::ParseDecimal(field);
  value = parsed.Value;
  return parsed.Ok && parsed.End == field.size();
}

bool Component(std::string_view field, std::uint8_t& value) {
  const text::ParsedInt parsed = text::ParseInt(field);
  // The range is checked before the narrowing cast, which would turn 256 into 0.
  if (!parsed.Ok || parsed.End != field.size() || parsed.Value < 0 || parsed.Value > 255) return false;
  value = static_cast<std::uint8_t>(parsed.Value);
  return true;
}

// The entry of one line's fields (at least one); "" or what is wrong with them.
std::string ParseEntry(const std::vector<std::string_view>& fields, ColourEntry& entry) {
  const std::string_view first = fields[0];
  if (text::SameIgnoringCase(first, "nv")) {
    entry.Kind = ColourEntryKind::NoData;
  } else if (first.size() > 1 && first.back() == '%') {
    entry.Kind = ColourEntryKind::Percent;
    // The negated comparison also turns away a NaN, which a plain test for below 0 would let
    // through.
    if (!WholeReal(first.substr(0, first.size() - 1), entry.Value) || !(entry.Value >= 0) ||
        entry.Value > 100)
      return Quoted(first) + " is not a percentage from 0% to 100%";
  } else if (!WholeReal(first, entry.Value)) {
    return Quoted(first) + " is not an altitude, a percentage or nv";
  }
  if (fields.size() < 2) return "the altitude has no colour";
  if (fields.size() > 5) return "more fields than an altitude and R G B A";
  // Names are tried before numbers, and a third field replaces only the alpha: "100 red 128" gives
  // 255, 0, 0, 128.
  for (const NamedColour& named : NamedColours) {
    if (!text::SameIgnoringCase(fields[1], named.Name)) continue;
    if (fields.size() > 3) return "a named colour takes one more field at most, its alpha";
    entry.Colour = named.Colour;
    if (fields.size() == 3 && !Component(fields[2], entry.Colour.A)) {
      std::string why = "the alpha ";
      why += Quoted(fields[2]);
      why += " is not a whole number from 0 to 255";
      return why;
    }
    return "";
  }
  if (fields.size() < 4) return Quoted(fields[1]) + " is not a colour: give R G B [A] or a colour's name";
  entry.Colour.A = 255;
  // Field k fills component k - 1. The limit of five fields above keeps the index within these
  // four, and without a fifth field the alpha stays 255.
  std::uint8_t* components[] = {&entry.Colour.R, &entry.Colour.G, &entry.Colour.B, &entry.Colour.A};
  for (std::size_t k = 1; k < fields.size(); ++k)
    if (!Component(fields[k], *components[k - 1]))
      return Quoted(fields[k]) + " is not a whole number from 0 to 255";
  return "";
}

}  // namespace

ColourFileRead ParseColourText(std::string_view text, const std::string& name) {
  ColourFileRead read;
  int lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    ++lineNumber;
    const std::vector<std::string_view> fields = FieldsOf(line);
    // A comment must start its line: in "100 red # x" the mark is an ordinary field, and the entry
    // is refused for having too many.
    if (fields.empty() || fields[0][0] == '#' || fields[0][0] == '/') continue;
    ColourEntry entry;
    const std::string problem = ParseEntry(fields, entry);
    if (!problem.empty()) {
      read.Error = name + ", line " + text::FormatInt(lineNumber) + ": " + problem;
      read.Entries.clear();
      return read;
    }
    read.Entries.push_back(entry);
  }
  if (read.Entries.empty()) read.Error = name + " has no entry of an altitude and a colour";
  return read;
}

ColourFileRead ReadColourFile(const std::string& path) {
  TextFileRead file = ReadSmallTextFile(path, LongestColourFile, "a colour file");
  if (!file.Error.empty()) return {{}, file.Error};
  return ParseColourText(file.Text, path);
}
