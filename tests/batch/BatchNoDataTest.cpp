// Cells without data, as DEMs written by other tools mark them: left out of the altitude
// range and of the relief, kept as they were read when the zone is saved, and told of when
// the form saved has no value to mark them.

#include <gtest/gtest.h>

#include <string>

#include "batch/BatchTestSupport.h"
#include "formats/GdalRaster.h"
#include "support/GdalTools.h"

using namespace batch_test;

namespace {

class BatchNoData : public BatchRoad {};

// The gray tone of BMP pixel (column, line) of an 8-bit BMP of `columns` (rows bottom-up,
// each padded to 4 bytes), from its bytes.
int BmpTone(const std::string& bmp, int lines, int columns, int line, int column) {
  const auto offset = static_cast<unsigned char>(bmp[10]) | static_cast<unsigned char>(bmp[11]) << 8;
  const int stride = (columns + 3) / 4 * 4;
  return static_cast<unsigned char>(bmp[static_cast<std::size_t>(offset + (lines - 1 - line) * stride + column)]);
}

}  // namespace

TEST_F(BatchNoData, AHoleInTheGridLeavesNoCliffAndIsZeroInTheRelief) {
  // A plane rising 1 m a line, with a hole of two cells of the file's no-data value.
  std::string grid = "ncols 6\nnrows 5\nxllcorner 500000\nyllcorner 4000000\ncellsize 10\nNODATA_value -9999\n";
  for (int line = 0; line < 5; ++line) {
    for (int column = 0; column < 6; ++column) {
      const bool hole = line == 2 && (column == 2 || column == 3);
      grid += hole ? "-9999 " : std::to_string(100 + line) + " ";
    }
    grid += "\n";
  }
  WriteAll(File("hole.asc"), grid);
  const BatchOutcome outcome = Run({"open-dem", File("hole.asc"), "--as", "asc", "extract", "0,0,4,5",
                                    "info", "save-image", File("relief"), "--as", "bmp"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  auto info = InfoOf(outcome.Out);
  EXPECT_EQ(info["min_altitude"], "100.000000");
  EXPECT_EQ(info["max_altitude"], "104.000000");
  // The hole and the cells whose next line or column is in it: 2 + 2 + 1.
  EXPECT_NE(outcome.Err.find("relief.bmp holds 5 no-data cells, written as 0"), std::string::npos)
      << outcome.Err;
  const std::string bmp = ReadAll(File("relief.bmp"));
  const int plane = BmpTone(bmp, 5, 6, 0, 0);
  EXPECT_GT(plane, 0);
  for (int line = 0; line < 4; ++line)
    for (int column = 0; column < 5; ++column) {
      const bool uses = (line == 1 || line == 2) && (column == 2 || column == 3);
      const bool beside = line == 2 && column == 1;
      EXPECT_EQ(BmpTone(bmp, 5, 6, line, column), uses || beside ? 0 : plane) << line << "," << column;
    }

  // A GeoTIFF of gdaldem's shadings marks them with its no-data value: nothing to tell.
  if (!GdalBuiltIn()) return;
  const BatchOutcome tiff = Run({"open-dem", File("hole.asc"), "--as", "asc", "relief", "--method", "horn",
                                 "extract", "0,0,4,5", "save-image", File("relief"), "--as", "tif"});
  ASSERT_EQ(tiff.ExitCode, 0) << tiff.Err;
  EXPECT_EQ(tiff.Err.find("no-data cells"), std::string::npos) << tiff.Err;
}

TEST_F(BatchNoData, RealGridsKeepTheirNoDataValueAndCells) {
  const std::string lux = Copy(TestData("real-dem/elev_lux.asc"), "lux.asc");
  Copy(TestData("real-dem/elev_lux.prj"), "lux.prj");
  // As GDAL's statistics: the lowest altitude is 141 m, not the no-data value.
  BatchOutcome outcome = Run({"open-dem", lux, "--as", "asc", "extract", "0,0,89,94", "info"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_EQ(InfoOf(outcome.Out)["min_altitude"], "141.000000");
  EXPECT_EQ(InfoOf(outcome.Out)["nodata_value"], "-32768.000000");

  // A zone of no-data cells only: the ASCII grid names the value, the raw DEM is told of.
  outcome = Run({"open-dem", lux, "--as", "asc", "extract", "0,59,35,94", "save-dem", File("zone"),
                 "--as", "asc", "save-dem", File("zone"), "--as", "m4", "--unit", "m"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_NE(ReadAll(File("zone.asc")).find("\r\nnodata_value -32768.000000\r\n"), std::string::npos);
  EXPECT_NE(outcome.Err.find("zone_m4.raw holds 1296 no-data cells"), std::string::npos) << outcome.Err;
  // A zone without them keeps the fixed line.
  outcome = Run({"open-dem", lux, "--as", "asc", "extract", "40,40,50,50", "save-dem", File("inner"),
                 "--as", "asc"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_NE(ReadAll(File("inner.asc")).find("\r\nnodata_value -9999.9999\r\n"), std::string::npos);
  EXPECT_EQ(outcome.Err, "");

#ifndef _WIN32
  if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  const std::string json = gdal_tools::OutputOf("gdalinfo -json -stats " + File("zone.asc") + " 2>/dev/null");
  EXPECT_NE(json.find("\"noDataValue\":-32768"), std::string::npos) << json;
  EXPECT_NE(json.find("\"STATISTICS_VALID_PERCENT\":\"0\""), std::string::npos) << json;
  // A file that names no no-data value has none: olinda's 0 m cells are sea level.
  outcome = Run({"open-dem", TestData("real-dem/olinda_dem_utm25s.tif"), "--as", "gdal", "info"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_NE(outcome.Out.find("\nnodata_value: \n"), std::string::npos) << outcome.Out;
#endif
}

TEST_F(BatchNoData, APixelSizeForAFileThatGivesItsOwnEndsTheRun) {
  for (const char* kind : {"asc", "gdal"}) {
    SCOPED_TRACE(kind);
    const BatchOutcome outcome = Run({"--strict", "open-dem", "dem.any", "--as", kind, "--pixel-size", "926"});
    EXPECT_EQ(outcome.ExitCode, 2);
    EXPECT_NE(outcome.Err.find("--pixel-size is not taken for"), std::string::npos) << outcome.Err;
    EXPECT_NE(outcome.Err.find("use relief --scale S"), std::string::npos) << outcome.Err;
  }
}
