#pragma once
// GDAL's command-line tools (Debian gdal-bin) as an independent reader of the files the
// program writes: their output, and the numbers of gdalinfo's JSON. POSIX systems only: the
// tools are run through the shell.

#ifndef _WIN32

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/TextNumbers.h"

namespace gdal_tools {

// What the command writes on its standard output; its errors go to the test's own. GDAL's tools
// leave no ".aux.xml" beside the files they read (the test data stays as it came).
inline std::string OutputOf(const std::string& command) {
  std::string output;
  setenv("GDAL_PAM_ENABLED", "NO", 1);
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, got);
  pclose(pipe);
  return output;
}

inline bool Installed() { return OutputOf("gdalinfo --version 2>/dev/null").rfind("GDAL", 0) == 0; }

// The numbers of `text`, separated by white space, up to the first word that is not one.
inline std::vector<double> NumbersOf(const std::string& text) {
  std::vector<double> numbers;
  for (std::size_t from = 0;;) {
    const text::ParsedReal number = text::ParseReal(text, from);
    if (!number.Ok) break;
    numbers.push_back(number.Value);
    from = number.End;
  }
  return numbers;
}

// The numbers of the JSON array that follows "key": in gdalinfo's output.
inline std::vector<double> JsonNumbers(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\":[");
  if (at == std::string::npos) return {};
  const std::size_t end = json.find(']', at);
  std::string list = json.substr(at + key.size() + 4, end - at - key.size() - 4);
  for (char& c : list)
    if (c == ',') c = ' ';
  return NumbersOf(list);
}

// The text of the first "key":"..." in gdalinfo's output, as it stands there (escapes kept);
// "" when there is none.
inline std::string JsonText(const std::string& json, const std::string& key) {
  const std::string opening = "\"" + key + "\":\"";
  const std::size_t at = json.find(opening);
  if (at == std::string::npos) return {};
  std::string text;
  for (std::size_t i = at + opening.size(); i < json.size() && json[i] != '"'; ++i) {
    text += json[i];
    if (json[i] == '\\' && i + 1 < json.size()) text += json[++i];
  }
  return text;
}

// The number of the first "key":number in gdalinfo's output; empty when there is none.
inline std::vector<double> JsonNumber(const std::string& json, const std::string& key) {
  const std::string opening = "\"" + key + "\":";
  const std::size_t at = json.find(opening);
  if (at == std::string::npos) return {};
  const text::ParsedReal number = text::ParseReal(json, at + opening.size());
  if (!number.Ok) return {};
  return {number.Value};
}

}  // namespace gdal_tools

#endif
