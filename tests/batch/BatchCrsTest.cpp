// The coordinate reference system of a raster, kept with it and with its zones: the
// projection file beside an ASCII grid read and written again, and printed by info.

#include <gtest/gtest.h>

#include <filesystem>

#include "batch/BatchTestSupport.h"

using namespace batch_test;

namespace {

class BatchCrs : public BatchRoad {
 protected:
  // The projection file of the real DEM, as its text is kept: without the white space around it.
  static std::string OlindaCrs() {
    std::string text = ReadAll(TestData("real-dem/olinda_dem_utm25s.prj"));
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
  }
};

}  // namespace

TEST_F(BatchCrs, AnAsciiGridsProjectionFileTravelsWithItsZonesAndComesBack) {
  const std::string dem = Copy(TestData("real-dem/olinda_dem_utm25s.asc"), "olinda.asc");
  Copy(TestData("real-dem/olinda_dem_utm25s.prj"), "olinda.prj");
  const std::string crs = OlindaCrs();
  ASSERT_NE(crs.find("PROJCS"), std::string::npos);

  // The zone's altitudes and its relief, and the zone read back.
  BatchOutcome outcome =
      Run({"open-dem", dem, "--as", "asc", "info", "extract", "10,20,59,79",
           "save-dem", File("zone"), "--as", "asc", "--unit", "cm",
           "save-image", File("tones"), "--as", "asc", "--xmin", "0", "--ymin", "0",
           "--pixel-size", "1",
           "open-dem", File("zone.asc"), "--as", "asc", "info"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_EQ(outcome.Err, "");
  EXPECT_EQ(InfoOf(outcome.Out)["crs"], crs);
  EXPECT_EQ(ReadAll(File("zone.prj")), crs + "\r\n");
  EXPECT_EQ(ReadAll(File("tones.prj")), crs + "\r\n");

  // A raster of a form without a CRS: none is printed, none written, and an old projection
  // file of that name stays as it was.
  WriteAll(File("plain.prj"), "left alone");
  outcome = Run({"open-image", WriteImage("gray.raw", 4, 5), "--as", "raw", "info",
                 "extract", "0,0,3,4", "save-image", File("plain"), "--as", "asc", "--xmin", "0",
                 "--ymin", "0", "--pixel-size", "1"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_EQ(InfoOf(outcome.Out)["crs"], "");
  EXPECT_EQ(ReadAll(File("plain.prj")), "left alone");
  EXPECT_FALSE(std::filesystem::exists(File("gray.prj")));
}

TEST_F(BatchCrs, AProjectionFileThatCannotBeReadIsACautionAndTheGridOpensWithoutACrs) {
  const std::string dem = Copy(TestData("real-dem/volcano.asc"), "volcano.asc");
  std::filesystem::create_directory(File("volcano.prj"));
  const BatchOutcome outcome = Run({"open-dem", dem, "--as", "asc", "info"});
  EXPECT_EQ(outcome.ExitCode, 0);
  EXPECT_NE(outcome.Err.find("volcano.prj is a folder, not a projection file; the grid opens "
                             "without a coordinate reference system"),
            std::string::npos)
      << outcome.Err;
  EXPECT_EQ(InfoOf(outcome.Out)["crs"], "");
  EXPECT_EQ(InfoOf(outcome.Out)["lines"], "87");
}

TEST_F(BatchCrs, AProjectionFileThatCannotBePutInPlaceLeavesTheGridAsItWas) {
  const std::string dem = Copy(TestData("real-dem/olinda_dem_utm25s.asc"), "olinda.asc");
  Copy(TestData("real-dem/olinda_dem_utm25s.prj"), "olinda.prj");
  WriteAll(File("zone.asc"), "the former grid");
  // A folder under the projection file's name cannot be replaced by a file.
  std::filesystem::create_directory(File("zone.prj"));
  const BatchOutcome outcome = Run({"open-dem", dem, "--as", "asc", "extract", "0,0,9,9",
                                    "save-dem", File("zone"), "--as", "asc", "--unit", "m"});
  EXPECT_EQ(outcome.ExitCode, 1);
  EXPECT_NE(outcome.Err.find("zone.prj"), std::string::npos) << outcome.Err;
  EXPECT_EQ(ReadAll(File("zone.asc")), "the former grid");
}
