// Tinted zones saved as PNG and GeoTIFF, against gdaldem color-relief of the same zone; the
// other saves stay the gray relief. Runs where GDAL's tools (gdal-bin) are installed.

#include <gtest/gtest.h>

#include "batch/BatchTestSupport.h"
#include "formats/GdalRaster.h"
#include "support/GdalTools.h"

using namespace batch_test;

namespace {

#ifndef _WIN32
using gdal_tools::OutputOf;

class BatchColors : public BatchRoad {
 protected:
  // A skip raised in SetUp also keeps the test body from running, so the tests below can call the
  // tools without checking for them again.
  void SetUp() override {
    if (!GdalBuiltIn()) GTEST_SKIP() << "this build does not read GeoTIFF";
    if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  }
  // The bytes of a picture's bands, interleaved by pixel, as GDAL reads them.
  std::string Bands(const std::string& path) const {
    // ENVI output puts its header in a separate file, which leaves only pixel bytes in this one.
    // With the bands interleaved, band b of pixel n is at n * bands + b.
    const std::string raw = path + ".bands";
    OutputOf("gdal_translate -q -of ENVI -co INTERLEAVE=BIP '" + path + "' '" + raw + "'");
    return ReadAll(raw);
  }
  std::string BandCount(const std::string& path) const {
    const std::string info = OutputOf("gdalinfo '" + path + "'");
    std::size_t bands = 0;
    // gdalinfo starts a line with "Band " for each band; the leading newline in the search keeps
    // the word from matching in the middle of a line.
    for (std::size_t at = info.find("\nBand "); at != std::string::npos; at = info.find("\nBand ", at + 1)) ++bands;
    return std::to_string(bands);
  }
};

const std::string Olinda = TestData("real-dem/olinda_dem_utm25s.tif");
// One ramp covers many forms the colour file may take: a comment, plain heights, percentages,
// spaces, commas and a tab as separators, an entry with its own alpha, and nv for cells without
// data.
const std::string Ramp = "# percentages of the zone's range, and the sea\n-1 0 0 128\n0 0 60 200\n"
                         "2 40 140 40\n25% 120 170 60\n60,200,200,100,50\n100%\t250 250 250\nnv 0 0 0 0\n";

TEST_F(BatchColors, ATintedZoneIsGdaldemsColourReliefOfTheSameZone) {
  WriteAll(File("ramp.txt"), Ramp);
  // -srcwin takes column, line, width and height, while extract below takes first line, first
  // column, last line and last column: 10 + 60 - 1 and 20 + 50 - 1 both give 69. Cutting the zone
  // first makes gdaldem take its percentages from the zone's range, not the whole raster's.
  OutputOf("gdal_translate -q -srcwin 10 20 60 50 '" + Olinda + "' '" + File("zone.tif") + "'");
  struct Case {
    std::vector<std::string> Options;
    const char* Gdaldem;
    const char* Kind;
    const char* Bands;
    int Tolerance;
  };
  // Nearest-entry colours are picked rather than computed, so they must match exactly; blended
  // ones may differ by one level.
  const Case cases[] = {
      {{"--nearest"}, "-nearest_color_entry", "png", "3", 0},
      {{"--nearest", "--alpha"}, "-nearest_color_entry -alpha", "tif", "4", 0},
      {{}, "", "tif", "3", 1},  // blended: gdaldem 3.6 rounds from 0.45
      {{"--alpha"}, "-alpha", "png", "4", 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"open-dem", Olinda, "--as", "gdal", "colors", "ramp.txt"};
    // The options belong to the colors command and so must follow its file name, before extract
    // begins.
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    for (const char* arg : {"extract", "20,10,69,69", "save-image", "tint", "--as", c.Kind})
      args.push_back(arg);
    const BatchOutcome outcome = Run(args);
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    const std::string ours = File(std::string("tint.") + c.Kind);
    OutputOf("gdaldem color-relief -q " + std::string(c.Gdaldem) + " '" + File("zone.tif") + "' '" +
             File("ramp.txt") + "' '" + File("theirs.tif") + "' 2>/dev/null");
    EXPECT_EQ(BandCount(ours), c.Bands) << c.Gdaldem;
    const std::string a = Bands(ours);
    const std::string b = Bands(File("theirs.tif"));
    // The loop below indexes both strings by the length of the first, so a size mismatch has to
    // end the test here.
    ASSERT_EQ(a.size(), b.size()) << c.Gdaldem;
    int largest = 0;
    // Without the casts a signed char would turn neighbouring levels 127 and 128 into 127 and
    // -128, a difference of 255.
    for (std::size_t i = 0; i < a.size(); ++i)
      largest = std::max(largest, std::abs(static_cast<std::uint8_t>(a[i]) - static_cast<std::uint8_t>(b[i])));
    EXPECT_LE(largest, c.Tolerance) << c.Gdaldem << " " << c.Kind;
  }
}

TEST_F(BatchColors, OverTheReliefTheColoursAreDarkenedAndABmpStaysTheGrayRelief) {
  // Both ends of the ramp have the same colour, so each tinted cell starts from 200 100 50
  // whatever its height, and only the shade can change it.
  WriteAll(File("ramp.txt"), "0% 200 100 50\n100% 200 100 50\n");
  const std::vector<std::string> zone = {"extract", "0,0,110,110"};
  // The four runs share the raster, relief method and zone, and differ only in the tint, the file
  // name and the format, so a difference between pictures comes from those alone.
  auto run = [&](std::vector<std::string> tint, const std::string& base, const std::string& kind) {
    std::vector<std::string> args = {"open-dem", Olinda, "--as", "gdal", "relief", "--method", "horn"};
    args.insert(args.end(), tint.begin(), tint.end());
    args.insert(args.end(), zone.begin(), zone.end());
    for (const std::string& arg : {std::string("save-image"), base, std::string("--as"), kind}) args.push_back(arg);
    const BatchOutcome outcome = Run(args);
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
  };
  run({}, "gray", "png");
  run({"colors", "ramp.txt", "--over-relief"}, "shaded", "png");
  run({}, "gray", "bmp");
  run({"colors", "ramp.txt"}, "tinted", "bmp");
  const std::string gray = Bands(File("gray.png"));
  const std::string shaded = Bands(File("shaded.png"));
  // The gray picture has one byte for each cell and the shaded one has three, which is why the
  // loop reads the red band at cell * 3.
  ASSERT_EQ(shaded.size(), gray.size() * 3);
  // Checks a sample of the cells, as a failure is reported for each one.
  for (std::size_t cell = 0; cell < gray.size(); cell += 97) {
    const int shade = static_cast<std::uint8_t>(gray[cell]);
    // 0 is no shade (the border of a horn relief): the colour stays.
    const int expected = shade == 0 ? 200 : (200 * shade + 127) / 255;
    EXPECT_EQ(static_cast<std::uint8_t>(shaded[cell * 3]), expected) << cell;
  }
  // The whole files are compared, so a tint must leave neither pixels nor header of a BMP changed.
  EXPECT_EQ(ReadAll(File("tinted.bmp")), ReadAll(File("gray.bmp")));
}

TEST_F(BatchColors, NoneGivesTheGrayReliefBack) {
  WriteAll(File("ramp.txt"), "0 0 0 0\n");
  ASSERT_EQ(Run({"open-dem", Olinda, "--as", "gdal", "extract", "0,0,9,9", "save-image", "a", "--as", "png"}).ExitCode, 0);
  // The ramp is loaded and then dropped within one run. A tint still in force would save three
  // bands instead of the gray picture, and the files would differ.
  ASSERT_EQ(Run({"colors", "ramp.txt", "colors", "none", "open-dem", Olinda, "--as", "gdal", "extract",
                 "0,0,9,9", "save-image", "b", "--as", "png"}).ExitCode, 0);
  EXPECT_EQ(ReadAll(File("a.png")), ReadAll(File("b.png")));
}
#endif

TEST(BatchColorsLine, AColourFileThatIsNotOneIsAnErrorNamingItsLineAndTheModesExcludeEachOther) {
  ScratchFolder folder;
  WriteAll(folder.File("bad.txt"), "0 0 0 255\n100 red\n50% 1 2 300\n");
  const BatchOutcome bad = RunQuarrixBatch({"colors", "bad.txt"}, folder.Path().string());
  EXPECT_EQ(bad.ExitCode, 1);
  EXPECT_NE(bad.Err.find("ERROR: bad.txt, line 3: \"300\" is not a whole number from 0 to 255"), std::string::npos)
      << bad.Err;
  const BatchOutcome both = RunQuarrixBatch({"colors", "bad.txt", "--nearest", "--exact"});
  // A contradictory command line exits with 2, a file with bad contents with 1.
  EXPECT_EQ(both.ExitCode, 2);
  EXPECT_NE(both.Err.find("--nearest and --exact cannot go together"), std::string::npos);
}

}  // namespace
