// The files the saves write, read by GDAL: an independent reader of ASCII grids and BMPs.
// Runs when GDAL's command-line tools (Debian gdal-bin) are installed.

#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commands/ExtractTestSupport.h"
#include "support/GdalTools.h"

namespace {

using namespace extract_test;

#ifndef _WIN32
using gdal_tools::JsonNumbers;
using gdal_tools::OutputOf;

// Every cell of the raster as GDAL reads it (line 0 the top line), asked one by one of
// gdallocationinfo, ASCII grids in double precision.
std::vector<double> CellsReadByGdal(const std::string& path, int lines, int columns) {
  const std::string pairs = path + ".cells";
  std::string list;
  for (int line = 0; line < lines; ++line)
    for (int column = 0; column < columns; ++column)
      list += std::to_string(column) + " " + std::to_string(line) + "\n";
  WriteAll(pairs, list);
  const bool ascii = path.size() > 4 && path.compare(path.size() - 4, 4, ".asc") == 0;
  const std::string values = OutputOf(std::string("gdallocationinfo -valonly ") +
                                      (ascii ? "-oo DATATYPE=Float64 '" : "'") + path + "' < '" +
                                      pairs + "'");
  std::remove(pairs.c_str());
  return gdal_tools::NumbersOf(values);
}
#endif

class GdalReadsSaves : public ExtractRoad {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "GDAL's tools are run through a POSIX shell";
#else
    if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's command-line tools (gdal-bin) are not installed";
#endif
  }
};

TEST_F(GdalReadsSaves, AnImageZoneAsAsciiGridAndAsBmp) {
#ifndef _WIN32
  // 10 lines × 7 columns out of 30 × 20: a row of a BMP is padded to 8 bytes.
  OpenImage(30, 20);
  Extract(5, 2, 14, 8);
  SaveImage(folder.File("zone"), 3, [this] {
    user.Type(main.UTMCoordForm.XMinEdit, "1000").Type(main.UTMCoordForm.YMinEdit, "2000");
    user.Click(main.UTMCoordForm.Ok);
    user.Type(main.PixelSizeForm.PixelSizeEdit, "5").Click(main.PixelSizeForm.Ok);
  });
  SaveImage(folder.File("zone"), 2);
  std::vector<double> tones;
  for (const auto& row : ToneRows(5, 2, 14, 8))
    for (const std::uint8_t v : row) tones.push_back(v);

  const std::string info = OutputOf("gdalinfo -json '" + folder.File("zone.asc") + "'");
  EXPECT_EQ(JsonNumbers(info, "size"), (std::vector<double>{7, 10}));
  // Left edge 1000 + 2 × 5; 15 lines below the zone: lowest edge 2000 + 15 × 5, top 50 higher.
  EXPECT_EQ(JsonNumbers(info, "geoTransform"), (std::vector<double>{1010, 5, 0, 2125, 0, -5}));
  EXPECT_EQ(CellsReadByGdal(folder.File("zone.asc"), 10, 7), tones);

  const std::string bmpInfo = OutputOf("gdalinfo -json '" + folder.File("zone.bmp") + "'");
  EXPECT_EQ(JsonNumbers(bmpInfo, "size"), (std::vector<double>{7, 10}));
  EXPECT_NE(bmpInfo.find("\"type\":\"Byte\""), std::string::npos) << bmpInfo;
  EXPECT_EQ(CellsReadByGdal(folder.File("zone.bmp"), 10, 7), tones);
#endif
}

TEST_F(GdalReadsSaves, ADemZoneAsAsciiGrid) {
#ifndef _WIN32
  OpenDem({{1, 2, 3, 4}, {5, 12.5, -3.25, 6}, {7, 30.125, 1234.000001, 8}}, 2.5,
          DemFileKind::Ascii, 1, 500, 7000);
  Extract(1, 1, 2, 2);
  user.Click(main.FinalDynScaleForm.Ok);
  SaveDem(folder.File("dem"), 3);
  const std::string info = OutputOf("gdalinfo -json '" + folder.File("dem.asc") + "'");
  EXPECT_EQ(JsonNumbers(info, "size"), (std::vector<double>{2, 2}));
  // One column in; the zone reaches the lowest line, so its lower edge is the raster's.
  EXPECT_EQ(JsonNumbers(info, "geoTransform"), (std::vector<double>{502.5, 2.5, 0, 7005, 0, -2.5}));
  const std::vector<double> cells = CellsReadByGdal(folder.File("dem.asc"), 2, 2);
  ASSERT_EQ(cells.size(), 4u);
  const double expected[] = {12.5, -3.25, 30.125, 1234.000001};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(cells[i], expected[i], 1e-9) << i;
#endif
}

}  // namespace
