// The relief action's methods on real DEMs, saved as 8-bit GeoTIFF and PNG pictures, against
// gdaldem hillshade given the same spacing; the same bytes for any number of workers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "batch/BatchTestSupport.h"
#include "formats/GdalRaster.h"
#include "support/GdalTools.h"

using namespace batch_test;

namespace {

#ifndef _WIN32
class BatchRelief : public BatchRoad {
 protected:
  void SetUp() override {
    if (!GdalBuiltIn()) GTEST_SKIP() << "this build does not write GeoTIFF";
    if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  }
  // Band 1 of the file, through GDAL.
  static ByteGrid BandOf(const std::string& path) {
    GdalRead<ByteGrid> read = ReadGdalImage(path);
    EXPECT_TRUE(read) << read.Error;
    return std::move(read.Grid);
  }
  // `ours` is the zone of `theirs` whose first line and column are given: equal on 99.9 % of
  // its cells, never more than 1 apart, 0 exactly where theirs is.
  static void ExpectAsGdaldem(const ByteGrid& ours, const ByteGrid& theirs, int firstLine = 0,
                              int firstColumn = 0) {
    ASSERT_TRUE(ours && theirs);
    int equal = 0;
    for (int line = 0; line < ours.Lines(); ++line)
      for (int column = 0; column < ours.Columns(); ++column) {
        const int a = ours[line][column];
        const int b = theirs[line + firstLine][column + firstColumn];
        ASSERT_LE(std::abs(a - b), 1) << "line " << line << " column " << column;
        ASSERT_EQ(a == 0, b == 0) << "line " << line << " column " << column;
        equal += a == b;
      }
    EXPECT_GE(equal, 0.999 * ours.Lines() * ours.Columns());
  }
  std::string Gdaldem(const std::string& source, const std::string& options) const {
    const std::string out = File("gdaldem.tif");
    const std::string command = "gdaldem hillshade -q " + options + " '" + source + "' '" + out + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
  }
};

// The second command line of the issue: a geographic grid with no-data, given the scale.
TEST_F(BatchRelief, AGeographicGridWithTheScaleIsShadedAsGdaldemShadesIt) {
  const std::string lux = TestData("real-dem/elev_lux.asc");
  const BatchOutcome run = Run({"open-dem", lux, "--as", "asc", "relief", "--method", "horn", "--scale",
                                "111120", "extract", "0,0,89,94", "save-image", "lux_s", "--as", "tif"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  ExpectAsGdaldem(BandOf(File("lux_s.tif")), BandOf(Gdaldem(lux, "-s 111120")));
  const std::string info = gdal_tools::OutputOf("gdalinfo -json '" + File("lux_s.tif") + "'");
  EXPECT_EQ(gdal_tools::JsonNumber(info, "noDataValue"), std::vector<double>{0});
  const std::vector<double> transform = gdal_tools::JsonNumbers(info, "geoTransform");
  ASSERT_EQ(transform.size(), 6u);
  EXPECT_NEAR(transform[0], 5.741666666667, 1e-9);
  EXPECT_NEAR(transform[3], 49.441666666667 + 90 * 0.008333333333, 1e-9);
  EXPECT_NE(info.find("WGS 84"), std::string::npos);
}

// A zone's relief is the relief of the whole DEM cut to the zone: its border cells are shaded
// from the cells around it.
TEST_F(BatchRelief, EachMethodOfAZoneIsGdaldemsReliefOfTheWholeCutToTheZone) {
  const std::string olinda = TestData("real-dem/olinda_dem_utm25s.tif");
  const std::pair<std::vector<std::string>, std::string> methods[] = {
      {{"--method", "horn", "--azimuth", "200", "--altitude", "30", "--z-factor", "3"}, "-az 200 -alt 30 -z 3"},
      {{"--method", "zevenbergen-thorne", "--compute-edges"}, "-alg ZevenbergenThorne -compute_edges"},
      {{"--method", "multidirectional", "--compute-edges"}, "-multidirectional -compute_edges"},
      {{"--method", "combined"}, "-combined"},
      {{"--method", "igor", "--azimuth", "20"}, "-igor -az 20"},
  };
  for (const auto& [relief, gdaldem] : methods) {
    SCOPED_TRACE(gdaldem);
    std::vector<std::string> args = {"open-dem", olinda, "--as", "gdal", "relief"};
    args.insert(args.end(), relief.begin(), relief.end());
    for (const char* more : {"extract", "0,5,60,110", "save-image", "zone", "--as", "tif"}) args.push_back(more);
    const BatchOutcome run = Run(args);
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    ExpectAsGdaldem(BandOf(File("zone.tif")), BandOf(Gdaldem(olinda, gdaldem)), 0, 5);
  }
}

TEST_F(BatchRelief, EveryNumberOfWorkersWritesTheSameBytesAndThePngHoldsThemToo) {
  const std::string volcano = TestData("real-dem/volcano.asc");
  for (const char* threads : {"1", "3", "8"}) {
    const BatchOutcome run =
        Run({"--threads", threads, "open-dem", volcano, "--as", "asc", "relief", "--method", "combined",
             "--compute-edges", "extract", "3,0,86,60", "save-image", std::string("v") + threads, "--as", "png",
             "save-image", std::string("v") + threads, "--as", "bmp"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
  }
  EXPECT_EQ(ReadAll(File("v1.png")), ReadAll(File("v3.png")));
  EXPECT_EQ(ReadAll(File("v1.png")), ReadAll(File("v8.png")));
  ExpectAsGdaldem(BandOf(File("v1.png")), BandOf(Gdaldem(volcano, "-combined -compute_edges")), 3, 0);
  // the BMP holds the same picture, bottom-up
  const ByteGrid bmp = BandOf(File("v1.bmp"));
  const ByteGrid png = BandOf(File("v1.png"));
  ASSERT_TRUE(bmp && png);
  for (int line = 0; line < png.Lines(); ++line)
    for (int column = 0; column < png.Columns(); ++column)
      ASSERT_EQ(bmp[line][column], png[line][column]);
}
#endif

// The program's own shading gives today's bytes, named or not.
TEST_F(BatchRoad, TheStandardReliefIsTheProgramsOwnNamedOrNot) {
  const std::string hills = Sample("hills_dem.asc");
  ASSERT_EQ(Run({"open-dem", hills, "--as", "asc", "extract", "10,10,120,150", "save-image", "plain", "--as", "bmp"})
                .ExitCode,
            0);
  const BatchOutcome named = Run({"open-dem", hills, "--as", "asc", "relief", "--method", "standard", "extract",
                                  "10,10,120,150", "save-image", "named", "--as", "bmp"});
  ASSERT_EQ(named.ExitCode, 0) << named.Err;
  EXPECT_EQ(ReadAll(File("plain.bmp")), ReadAll(File("named.bmp")));
}

}  // namespace
