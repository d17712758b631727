// Zones saved as GeoTIFF, read back by GDAL's own tools: the same values, corner, cell size,
// CRS and no-data value, tiled and DEFLATE-compressed; integers in their unit when the DEM
// came from integers. Runs in a build with GDAL when GDAL's tools (gdal-bin) are installed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "batch/BatchTestSupport.h"
#include "formats/AsciiGrid.h"
#include "formats/GdalRaster.h"
#include "support/GdalTools.h"

using namespace batch_test;

namespace {

#ifndef _WIN32
using gdal_tools::JsonNumber;
using gdal_tools::JsonNumbers;
using gdal_tools::JsonText;
using gdal_tools::OutputOf;

class BatchGeoTiff : public BatchRoad {
 protected:
  void SetUp() override {
    if (!GdalBuiltIn()) GTEST_SKIP() << "this build does not write GeoTIFF";
    if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  }
  std::string Info(const std::string& path) const {
    return OutputOf("gdalinfo -json '" + path + "' 2>/dev/null");
  }
  // Every cell as GDAL gives it, through an ASCII grid that gdal_translate writes into the
  // scratch folder: in meters (its scale applied) or as the stored values; `window` picks a part
  // ("-srcwin X Y W H").
  std::vector<double> CellsOf(const std::string& path, bool meters, const std::string& window = "") {
    const std::string grid = File(meters ? "gdal.meters.asc" : "gdal.stored.asc");
    OutputOf("gdal_translate -q -of AAIGrid " + window +
             (meters ? " -ot Float64 -unscale '" : " '") + path + "' '" + grid + "'");
    const AsciiDemRead read = ReadAsciiDem(grid);
    EXPECT_TRUE(read.Ok) << read.Error;
    std::vector<double> cells;
    for (int line = 0; line < read.Grid.Lines(); ++line)
      for (int column = 0; column < read.Grid.Columns(); ++column)
        cells.push_back(read.Grid[line][column]);
    return cells;
  }
  // The CRS as a PROJ string.
  static std::string ProjString(const std::string& path) {
    std::string proj = OutputOf("gdalsrsinfo -o proj4 '" + path + "' 2>/dev/null");
    while (!proj.empty() && std::isspace(static_cast<unsigned char>(proj.back()))) proj.pop_back();
    while (!proj.empty() && std::isspace(static_cast<unsigned char>(proj.front()))) proj.erase(0, 1);
    return proj;
  }
  // The type of band 1's values.
  static std::string BandType(const std::string& info) {
    const std::size_t bands = info.find("\"bands\"");
    return bands == std::string::npos ? "" : JsonText(info.substr(bands), "type");
  }
  void ExpectTiledAndDeflated(const std::string& info) const {
    EXPECT_EQ(JsonText(info, "COMPRESSION"), "DEFLATE");
    EXPECT_EQ(JsonNumbers(info, "block"), (std::vector<double>{256, 256}));
  }
};
#endif

}  // namespace

#ifndef _WIN32
TEST_F(BatchGeoTiff, ZonesOfGeoTiffsAndOfAnAsciiGridWithItsProjectionFileKeepEverything) {
  const std::string asciiGrid = Copy(TestData("real-dem/olinda_dem_utm25s.asc"), "olinda.asc");
  Copy(TestData("real-dem/olinda_dem_utm25s.prj"), "olinda.prj");
  struct Case {
    std::string Source;
    const char* Kind;
    const char* ValueType;
  };
  // Integers without a scale stay integers (16-bit ones in the signed 32-bit form).
  for (const Case& c : {Case{TestData("real-dem/elev.tif"), "gdal", "Int32"},
                        Case{TestData("real-dem/olinda_dem_utm25s.tif"), "gdal", "Float64"},
                        Case{asciiGrid, "asc", "Float64"}}) {
    SCOPED_TRACE(c.Source);
    const BatchOutcome outcome =
        Run({"open-dem", c.Source, "--as", c.Kind, "extract", "10,20,59,79", "save-dem",
             File("zone"), "--as", "tif", "--unit", "m"});
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    const std::string source = Info(c.Source);
    const std::string zone = Info(File("zone.tif"));
    EXPECT_EQ(JsonNumbers(zone, "size"), (std::vector<double>{60, 50}));
    EXPECT_EQ(BandType(zone), c.ValueType);
    ExpectTiledAndDeflated(zone);
    // 20 columns in and 10 lines down from the source's top-left corner.
    const std::vector<double> from = JsonNumbers(source, "geoTransform");
    ASSERT_EQ(from.size(), 6u);
    const std::vector<double> to = JsonNumbers(zone, "geoTransform");
    ASSERT_EQ(to.size(), 6u);
    EXPECT_NEAR(to[0], from[0] + 20 * from[1], 1e-9 * std::abs(from[0]));
    EXPECT_NEAR(to[3], from[3] + 10 * from[5], 1e-9 * std::abs(from[3]));
    EXPECT_EQ(to[1], from[1]);
    EXPECT_EQ(to[5], from[5]);
    // The same CRS: a GeoTIFF keeps it as keys, which need not give the names of the WKT.
    EXPECT_NE(ProjString(File("zone.tif")), "");
    EXPECT_EQ(ProjString(File("zone.tif")), ProjString(c.Source));
    EXPECT_EQ(JsonNumber(zone, "noDataValue"), JsonNumber(source, "noDataValue"));
    EXPECT_EQ(CellsOf(File("zone.tif"), true),
              CellsOf(c.Source, true, "-srcwin 20 10 60 50"));
  }
  // Nothing is left beside the files: no temporary file, no sidecar of GDAL's.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename().string().rfind(".quarrix-", 0), std::string::npos)
        << entry.path();
  EXPECT_FALSE(std::filesystem::exists(File("zone.tif.aux.xml")));
}

TEST_F(BatchGeoTiff, ADemReadFromIntegersKeepsThemWithItsUnitAsTheScale) {
  WriteAll(File("dm_m2.raw"), Le16({100, 250, 12345, 7, 0, 9999, 65535, 42, 500, 600, 700, 800}));
  WriteDescriptive("dm_m2.raw", 3, 4);
  WriteAll(File("cm_m4.raw"), Le32({100, -250, 12345, 7, 0, 9999, 65535, 42, 500, 600, 700, -800}));
  WriteDescriptive("cm_m4.raw", 3, 4);
  struct Case {
    const char* Name;
    const char* Kind;
    const char* Unit;
    const char* ValueType;
    double Scale;
    std::vector<double> Stored;  // of the zone: lines 0 to 2, columns 1 to 3
  };
  for (const Case& c : {Case{"dm_m2.raw", "m2", "dm", "UInt16", 0.1, {250, 12345, 7, 9999, 65535, 42, 600, 700, 800}},
                        Case{"cm_m4.raw", "m4", "cm", "Int32", 0.01, {-250, 12345, 7, 9999, 65535, 42, 600, 700, -800}}}) {
    SCOPED_TRACE(c.Name);
    // Through the transfer too: the zone is the whole DEM, then a part of it.
    const BatchOutcome outcome =
        Run({"transfer", "dem", File(c.Name), "--as", c.Kind, "--unit", c.Unit, "--pixel-size", "25",
             File("whole"), "--to", "tif", "--xmin", "500000", "--ymin", "4100000",
             "extract", "0,1,2,3", "save-dem", File("zone"), "--as", "tif",
             "--xmin", "500000", "--ymin", "4100000"});
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    const std::string zone = Info(File("zone.tif"));
    EXPECT_EQ(BandType(zone), c.ValueType);
    EXPECT_EQ(JsonNumber(zone, "scale"), std::vector<double>{c.Scale});
    ExpectTiledAndDeflated(zone);
    EXPECT_EQ(JsonNumbers(zone, "geoTransform"),
              (std::vector<double>{500025, 25, 0, 4100075, 0, -25}));
    EXPECT_EQ(JsonText(zone, "wkt"), "");
    EXPECT_EQ(JsonNumber(zone, "noDataValue"), std::vector<double>{});
    EXPECT_EQ(CellsOf(File("zone.tif"), false), c.Stored);
    std::vector<double> meters;
    for (const double stored : c.Stored) meters.push_back(stored * c.Scale);
    const std::vector<double> read = CellsOf(File("zone.tif"), true);
    ASSERT_EQ(read.size(), meters.size());
    for (std::size_t i = 0; i < meters.size(); ++i) EXPECT_NEAR(read[i], meters[i], 1e-9) << i;
    EXPECT_EQ(JsonNumbers(Info(File("whole.tif")), "size"), (std::vector<double>{4, 3}));
  }
}

TEST_F(BatchGeoTiff, TheIntegersOfARasterReadThroughGdalAreStoredAgainAsTheyWere) {
  const std::string source = TestData("real-dem/elev.tif");  // Int16, no-data -32768
  const BatchOutcome outcome = Run({"open-dem", source, "--as", "gdal", "info", "extract",
                                    "10,20,59,79", "save-dem", File("zone"), "--as", "m4"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  // A raw DEM has no no-data value: its no-data cells are told of.
  EXPECT_NE(outcome.Err.find("zone_m4.raw holds 875 no-data cells"), std::string::npos) << outcome.Err;
  EXPECT_EQ(InfoOf(outcome.Out)["unit_divisor"], "1");
  const std::string raw = ReadAll(File("zone_m4.raw"));
  ASSERT_EQ(raw.size(), 60u * 50u * 4u);
  std::vector<double> stored;
  for (std::size_t at = 0; at < raw.size(); at += 4) {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<std::uint8_t>(raw[at + i]);
    stored.push_back(static_cast<std::int32_t>(bits));
  }
  const std::vector<double> expected = CellsOf(source, false, "-srcwin 20 10 60 50");
  EXPECT_EQ(stored, expected);
  EXPECT_NE(std::count(expected.begin(), expected.end(), -32768.0), 0);
}
#endif

TEST_F(BatchRoad, TheGeoTiffFormIsWrittenOnlyByABuildWithGdal) {
  WriteAll(File("m_m4.raw"), Le32({1, 2, 3, 4}));
  WriteDescriptive("m_m4.raw", 2, 2);
  const BatchOutcome outcome =
      Run({"transfer", "dem", File("m_m4.raw"), "--as", "m4", "--unit", "m", "--pixel-size", "1",
           File("whole"), "--to", "tif", "--xmin", "0", "--ymin", "0"});
  if (GdalBuiltIn()) {
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
    EXPECT_TRUE(std::filesystem::exists(File("whole.tif")));
    return;
  }
  EXPECT_EQ(outcome.ExitCode, 1);
  EXPECT_NE(outcome.Err.find("whole.tif: this build of the program does not write GeoTIFF"),
            std::string::npos)
      << outcome.Err;
  EXPECT_FALSE(std::filesystem::exists(File("whole.tif")));
}
