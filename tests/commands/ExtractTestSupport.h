#pragma once
// The road through the extraction and save commands for the tests: a main form driven by a
// scripted user, with the result window on a recording host and a scratch folder for the
// files written; an open raster put into the state as an open leaves it; the bytes that the
// files are expected to hold, built independently of the writers.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/MainForm.h"
#include "commands/Commands.h"
#include "terrain/ShadeRelief.h"
#include "formats/GdalRaster.h"
#include "support/Altitudes.h"
#include "support/RecordingWindowHost.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedUser.h"

namespace extract_test {

constexpr const char* SaveResult = "SAVE RESULT";
constexpr const char* SaveDemTitle = "SAVE DEM [registration without any extension]";

// A gray tone that differs between neighbouring pixels.
inline std::uint8_t Tone(int column, int line) {
  return static_cast<std::uint8_t>((column * 7 + line * 13) % 256);
}

// The rows of Tone within the frame, for expected bytes, and their bytes one row after the other.
inline std::vector<std::vector<std::uint8_t>> ToneRows(int firstLine, int firstColumn,
                                                       int lastLine, int lastColumn) {
  std::vector<std::vector<std::uint8_t>> rows;
  for (int line = firstLine; line <= lastLine; ++line) {
    rows.emplace_back();
    for (int column = firstColumn; column <= lastColumn; ++column)
      rows.back().push_back(Tone(column, line));
  }
  return rows;
}
inline std::string Bytes(const std::vector<std::vector<std::uint8_t>>& rows) {
  std::string out;
  for (const auto& row : rows) out.append(row.begin(), row.end());
  return out;
}

// Scripts the extraction dialog: its edits cleared, the frame typed, OK pressed.
inline void ScriptExtraction(ScriptedUser& user, TExtractForm& form, int firstLine,
                             int firstColumn, int lastLine, int lastColumn) {
  for (platform::Edit* edit :
       {&form.FirstLineEdit, &form.FirstColumnEdit, &form.LastLineEdit, &form.LastColumnEdit})
    user.Clear(*edit);
  user.Type(form.FirstLineEdit, std::to_string(firstLine))
      .Type(form.FirstColumnEdit, std::to_string(firstColumn))
      .Type(form.LastLineEdit, std::to_string(lastLine))
      .Type(form.LastColumnEdit, std::to_string(lastColumn))
      .Click(form.Ok);
}

// A text as written to disk: every "\n" as CR LF.
inline std::string Crlf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Little-endian bytes of each value, in order.
inline std::string Le16(const std::vector<std::uint16_t>& values) {
  std::string out;
  for (const std::uint16_t v : values) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  }
  return out;
}
inline std::string Le32(const std::vector<std::int32_t>& values) {
  std::string out;
  for (const std::int32_t value : values) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
  }
  return out;
}

// The zone report that ends a descriptive file of an image or of a "_m2" DEM.
inline std::string ZoneReport(int firstLine, int firstColumn, int lastLine, int lastColumn) {
  return "\n\nExtracted Zone:\n\tFirst Line : " + std::to_string(firstLine) +
         " First Column : " + std::to_string(firstColumn) + " \n\tLast Line  : " +
         std::to_string(lastLine) + " Last Column  : " + std::to_string(lastColumn) + "\n";
}

// An 8-bit BMP of the rows (line 0 the top line), gray palette, rows bottom-up, each padded
// to a multiple of 4 bytes: what any BMP reader expects.
inline std::string Bmp8(const std::vector<std::vector<std::uint8_t>>& rows) {
  const auto height = static_cast<std::uint32_t>(rows.size());
  const auto width = static_cast<std::uint32_t>(rows.empty() ? 0 : rows[0].size());
  const std::uint32_t stride = (width + 3) / 4 * 4;
  const std::uint32_t pixelOffset = 14 + 40 + 1024;
  auto put16 = [](std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
  };
  std::string bmp = "BM";
  put32(bmp, pixelOffset + stride * height);
  put32(bmp, 0);
  put32(bmp, pixelOffset);
  put32(bmp, 40);
  put32(bmp, width);
  put32(bmp, height);
  put16(bmp, 1);
  put16(bmp, 8);
  put32(bmp, 0);
  put32(bmp, stride * height);
  put32(bmp, 10000);  // 10000 pixels per meter, both ways
  put32(bmp, 10000);
  put32(bmp, 0);  // every palette entry used
  put32(bmp, 0);
  for (int i = 0; i < 256; ++i) {
    bmp += std::string(3, static_cast<char>(i));
    bmp += '\0';
  }
  for (std::uint32_t line = height; line-- > 0;) {
    for (const std::uint8_t v : rows[line]) bmp += static_cast<char>(v);
    bmp += std::string(stride - width, '\0');
  }
  return bmp;
}

// A main form with the result window on a recording host and a scratch folder.
class ExtractRoad : public ::testing::Test {
 protected:
  ExtractRoad() { main.ResultImageForm.SetHost(&resultHost); }

  // A gray-tone image of Tone(column, line), as an open leaves the state.
  void OpenImage(int lines, int columns, const std::string& sourceDir = "") {
    main.Size = {lines, columns};
    main.GrayRows = NewByteGrid(main.Size);
    for (int line = 0; line < lines; ++line)
      for (int column = 0; column < columns; ++column)
        main.GrayRows[line][column] = Tone(column, line);
    main.SourceKind = RasterKind::GrayToneImage;
    main.SourceDir = sourceDir;
  }

  // A DEM of these altitudes (rows of equal length), with its relief, as an open of the
  // given kind leaves the state.
  void OpenDem(const std::vector<std::vector<double>>& altitudes, double pixelSize,
               DemFileKind demFileType, int unitDivisor = 1, double xMin = 0, double yMin = 0) {
    main.Size = {static_cast<int>(altitudes.size()), static_cast<int>(altitudes[0].size())};
    DoubleGrid meters = NewDoubleGrid(main.Size);
    for (int line = 0; line < main.Size.Lines; ++line)
      for (int column = 0; column < main.Size.Columns; ++column)
        meters[line][column] = altitudes[line][column];
    main.GrayRows = NewByteGrid(main.Size);
    main.PixelSize = pixelSize;
    ShadeRelief(meters, pixelSize, main.Size, main.GrayRows);
    main.DemRows = AltitudeRows(std::move(meters));
    main.DemFileType = demFileType;
    main.UnitDivisor = unitDivisor;
    main.XMin = xMin;
    main.YMin = yMin;
    main.SourceKind = RasterKind::Dem;
  }

  // Types the frame into the extraction dialog, presses OK and runs the command; a message
  // that the command is expected to show (its text contains `dismiss`) is dismissed.
  void Extract(int firstLine, int firstColumn, int lastLine, int lastColumn,
               const char* dismiss = nullptr) {
    ScriptExtraction(user, main.ExtractForm, firstLine, firstColumn, lastLine, lastColumn);
    if (dismiss) user.Dismiss(dismiss);
    main.ExtractZone();
  }

  // Runs Save Extracted Image answering SAVE RESULT with the base and filter index, then the
  // dialogs that `thenAnswer` scripts.
  void SaveImage(const std::string& base, int filterIndex,
                 const std::function<void()>& thenAnswer = {}) {
    user.AnswerFile(SaveResult, base, filterIndex);
    if (thenAnswer) thenAnswer();
    main.SaveExtractedImage();
  }
  void SaveDem(const std::string& base, int filterIndex,
               const std::function<void()>& thenAnswer = {}) {
    user.AnswerFile(SaveDemTitle, base, filterIndex);
    if (thenAnswer) thenAnswer();
    main.SaveDem();
  }

  // The rows of GrayRows within the frame.
  std::vector<std::vector<std::uint8_t>> GrayZone(int firstLine, int firstColumn, int lastLine,
                                                  int lastColumn) const {
    std::vector<std::vector<std::uint8_t>> rows;
    for (int line = firstLine; line <= lastLine; ++line)
      rows.emplace_back(main.GrayRows[line] + firstColumn, main.GrayRows[line] + lastColumn + 1);
    return rows;
  }

  // The messages shown, as "caption: text".
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : user.Messages) texts.push_back(message.Caption + ": " + message.Text);
    return texts;
  }

  ScriptedUser user;
  TMainForm main{user};
  RecordingWindowHost resultHost;
  ScratchFolder folder;
};

// A form of Save Extracted Image or Save DEM: its filter and the files it writes.
struct SaveFormCase {
  const char* name;
  bool dem;
  int filterIndex;
  std::vector<std::string> suffixes;  // the files written, each a target
  bool asksCorner;                    // the UTM dialog (and, for an image, the pixel size)
};

// Every form a zone is saved in; GeoTIFF too, when asked, in a build with GDAL.
inline std::vector<SaveFormCase> EverySaveForm(bool withGeoTiff = true) {
  std::vector<SaveFormCase> forms = {
      {"raw image", false, 1, {".raw", ".txt"}, false},
      {"BMP", false, 2, {".bmp"}, false},
      {"ASCII image", false, 3, {".asc"}, true},
      {"integer 2", true, 1, {"_m2.raw", "_m2.txt"}, false},
      {"integer 4", true, 2, {"_m4.raw", "_m4.txt"}, false},
      {"ASCII DEM", true, 3, {".asc"}, true},
  };
  if (withGeoTiff && GdalBuiltIn()) forms.push_back({"GeoTIFF", true, 4, {".tif"}, true});
  return forms;
}

}  // namespace extract_test
