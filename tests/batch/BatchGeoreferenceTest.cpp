// A georeference that survives the round trip: an ASCII grid's corner and cell size written
// with every digit they need, printed so by info, cells of two sizes kept by a GeoTIFF, and the
// projection file found whatever the case of its suffix.

#include <gtest/gtest.h>

#include <charconv>

#include "batch/BatchTestSupport.h"
#include "formats/AsciiGrid.h"
#include "formats/GdalRaster.h"
#include "support/GdalTools.h"

using namespace batch_test;

namespace {

class BatchGeoreference : public BatchRoad {};

// The value of a header line "keyword value" of an ASCII grid, as it is written.
std::string HeaderValue(const std::string& grid, const std::string& keyword) {
  const std::size_t at = grid.find(keyword + " ");
  if (at == std::string::npos) return {};
  const std::size_t start = at + keyword.size() + 1;
  return grid.substr(start, grid.find('\r', start) - start);
}

double Exactly(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

TEST_F(BatchGeoreference, AFineCellSizeAndItsCornerReadBackAsTheSameDoubles) {
  if (!GdalBuiltIn()) GTEST_SKIP() << "this build does not read GeoTIFF";
  // 30 arc-second cells: 0.008333 would move the far corner of a zone by many cells.
  const BatchOutcome outcome =
      Run({"open-dem", TestData("real-dem/elev.tif"), "--as", "gdal", "info", "extract",
           "10,20,59,79", "save-dem", File("zone"), "--as", "asc", "open-dem", File("zone.asc"),
           "--as", "asc", "info"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  const std::string source = outcome.Out.substr(0, outcome.Out.find("kind: ", 1));
  const auto raster = InfoOf(source);
  const auto zone = InfoOf(outcome.Out);
  const std::string grid = ReadAll(File("zone.asc"));
  EXPECT_GT(HeaderValue(grid, "cellsize").size(), 12u) << grid.substr(0, 200);
  EXPECT_EQ(HeaderValue(grid, "cellsize"), raster.at("pixel_size"));
  EXPECT_EQ(zone.at("pixel_size"), raster.at("pixel_size"));
  // The zone's corner is 20 cells right of the raster's and 90 − 60 = 30 cells above it.
  EXPECT_EQ(Exactly(zone.at("xmin")), Exactly(raster.at("xmin")) + 20 * Exactly(raster.at("pixel_size")));
  EXPECT_EQ(Exactly(HeaderValue(grid, "yllcorner")),
            Exactly(raster.at("ymin")) + (90 - 1 - 59) * Exactly(raster.at("pixel_size_y")));

  // A corner and a cell size that six decimals keep are written as ever.
  const BatchOutcome plain = Run({"open-dem", TestData("real-dem/volcano.asc"), "--as", "asc",
                                  "extract", "0,0,9,9", "save-dem", File("volcano"), "--as", "asc"});
  ASSERT_EQ(plain.ExitCode, 0) << plain.Err;
  const std::string header = "ncols 10\r\nnrows 10\r\nxllcorner 0.000000\r\nyllcorner 770.000000\r\n"
                             "cellsize 10.000000\r\n";
  EXPECT_EQ(ReadAll(File("volcano.asc")).substr(0, header.size()), header);
}

#ifndef _WIN32
TEST_F(BatchGeoreference, CellsOfTwoSizesAreKeptByAGeoTiffAndAFormOfOneSizeSaysWhatItWrote) {
  if (!GdalBuiltIn()) GTEST_SKIP() << "this build does not read GeoTIFF";
  if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  // The volcano's 87 lines and 61 columns, cells 0.001° wide and 0.002° high.
  gdal_tools::OutputOf("gdal_translate -q -a_srs EPSG:4326 -a_ullr 6 50 6.061 49.826 '" +
                       TestData("real-dem/volcano.asc") + "' '" + File("tall.tif") + "'");
  const BatchOutcome outcome =
      Run({"--quiet", "open-dem", File("tall.tif"), "--as", "gdal", "info", "extract", "10,20,59,49",
           "save-dem", File("zone"), "--as", "tif", "--unit", "m", "save-dem", File("zone"), "--as", "asc",
           "save-dem", File("zone"), "--as", "m4", "--unit", "cm", "open-dem", File("zone.tif"), "--as",
           "gdal", "info"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  const auto raster = InfoOf(outcome.Out.substr(0, outcome.Out.find("kind: ", 1)));
  const auto zone = InfoOf(outcome.Out.substr(outcome.Out.find("kind: ", 1)));
  EXPECT_EQ(raster.at("pixel_size").substr(0, 6), "0.0009");
  EXPECT_EQ(raster.at("pixel_size_y").substr(0, 6), "0.0019");
  EXPECT_EQ(zone.at("pixel_size"), raster.at("pixel_size"));
  EXPECT_EQ(zone.at("pixel_size_y"), raster.at("pixel_size_y"));
  EXPECT_EQ(zone.at("lines"), "50");
  EXPECT_EQ(zone.at("columns"), "30");
  // 20 cells of 0.001° right of the raster's corner, 87 − 1 − 59 = 27 cells of 0.002° above it.
  EXPECT_NEAR(Exactly(zone.at("xmin")), 6.02, 1e-12);
  EXPECT_NEAR(Exactly(zone.at("ymin")), 49.826 + 27 * 0.002, 1e-12);
  // The ASCII grid and the descriptive file hold the width alone, and say so.
  EXPECT_EQ(Exactly(HeaderValue(ReadAll(File("zone.asc")), "cellsize")), Exactly(raster.at("pixel_size")));
  for (const std::string& target : {File("zone.asc"), File("zone_m4.txt")})
    EXPECT_NE(outcome.Err.find("warning: " + target + " has one cell size, " + raster.at("pixel_size") +
                               ", the width of the zone's cells, which are " + raster.at("pixel_size_y") +
                               " high: readers of the file take them as square; save the zone as "
                               "GeoTIFF to keep both sizes"),
              std::string::npos)
        << outcome.Err;
  EXPECT_EQ(outcome.Err.find("zone.tif"), std::string::npos) << outcome.Err;

  // Cells square but for rounding, as the 30 arc-second ones of this GeoTIFF, are square.
  const BatchOutcome square = Run({"--strict", "open-dem", TestData("real-dem/elev.tif"), "--as", "gdal",
                                   "extract", "0,0,9,9", "save-dem", File("square"), "--as", "asc"});
  EXPECT_EQ(square.ExitCode, 0) << square.Err;
}
#endif

TEST_F(BatchGeoreference, TheProjectionFileIsFoundWhateverTheCaseOfItsSuffix) {
  const std::string grid = Copy(TestData("gdal-aaigrid/case_sensitive.ASC"), "case_sensitive.ASC");
  Copy(TestData("gdal-aaigrid/case_sensitive.PRJ"), "case_sensitive.PRJ");
  const BatchOutcome outcome = Run({"open-dem", grid, "--as", "asc", "info", "extract", "0,0,1,1",
                                    "save-dem", File("zone"), "--as", "asc"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  const std::string crs = InfoOf(outcome.Out).at("crs");
  EXPECT_NE(crs.find("ALBERS"), std::string::npos) << crs;
  // The zone's projection file is written as ever, with a lower-case suffix.
  EXPECT_NE(ReadAll(File("zone.prj")).find("ALBERS"), std::string::npos);
}
