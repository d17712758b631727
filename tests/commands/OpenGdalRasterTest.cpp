// Rasters opened through GDAL, made by GDAL's own tools from the real DEMs of the test data.
// Runs in a build with GDAL when its command-line tools (Debian gdal-bin) are installed.

#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commands/OpenTestSupport.h"
#include "formats/AsciiGrid.h"
#include "formats/GdalRaster.h"
#include "raster/Parallel.h"

using namespace open_test;

namespace {

#ifndef _WIN32
// Whether the command ran and ended well; its output is dropped.
bool Ran(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// GTEST_SKIP returns from SetUp and keeps the test body from running. What the tests share is the
// scratch folder, into which Translated writes the rasters that are then opened.
class OpenGdalRaster : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!GdalBuiltIn()) GTEST_SKIP() << "this build does not read rasters through GDAL";
    if (!Ran("gdal_translate --version")) GTEST_SKIP() << "GDAL's tools are not installed";
  }
  // The real DEM `name` of the test data written by gdal_translate with `options`.
  std::string Translated(const std::string& name, const std::string& options, const std::string& to) {
    const std::string path = folder.File(to);
    // EXPECT is used because gtest's ASSERT macros need a function that returns void. The single
    // quotes keep a path with spaces as one argument of the shell.
    EXPECT_TRUE(Ran("gdal_translate -q " + options + " '" + TestData("real-dem/" + name) + "' '" +
                    path + "'"));
    return path;
  }
  // Opens the DEM through the GDAL entry; the messages that come are dismissed.
  void Open(Session& s, const std::string& path, std::size_t messages = 0) {
    s.user.AnswerFile("OPEN DEM", path, static_cast<int>(DemFileKind::Gdal));
    // The dismissals are queued before the command runs, since its dialogs take their answers from
    // this script. The count is compared exactly, so with the default of 0 one unexpected message
    // fails the test.
    for (std::size_t i = 0; i < messages; ++i) s.user.Dismiss();
    s.main.LeaveTransferModeAndOpenDem();
    EXPECT_EQ(s.user.Messages.size(), messages);
  }
  ScratchFolder folder;
};

// The same DEM as its ASCII grid gives it: every cell, the corner, the cell size, no-data.
void ExpectSameAsGrid(const Session& s, const std::string& asciiName, double scale = 1, double offset = 0) {
  const AsciiDemRead grid = ReadAsciiDem(TestData("real-dem/" + asciiName));
  // An ASSERT here ends this helper but not the test that called it; it keeps the comparisons
  // below from using a grid that was not read.
  ASSERT_TRUE(grid.Ok) << grid.Error;
  EXPECT_EQ(s.main.Size, grid.Header.Size);
  EXPECT_DOUBLE_EQ(s.main.XMin, grid.Header.XMin);
  EXPECT_DOUBLE_EQ(s.main.YMin, grid.Header.YMin);
  EXPECT_DOUBLE_EQ(s.main.PixelSize, grid.Header.PixelSize);
  std::vector<double> expected = Cells(grid.Grid);
  for (double& value : expected) value = value * scale + offset;
  EXPECT_EQ(Cells(s.main.DemRows), expected);
  EXPECT_EQ(s.main.DemFileType, DemFileKind::Gdal);
  EXPECT_TRUE(s.main.GrayRows.HasSize(s.main.Size));
}

TEST_F(OpenGdalRaster, GeoTiffsOfEveryLayoutOpenWithTheCellsCornerAndCellSizeOfTheirGrid) {
  struct Case {
    const char* Source;
    const char* Options;
    double NoData;
  };
  for (const Case c : {
           Case{"elev_lux.asc", "-ot Int16 -co TILED=YES -co COMPRESS=DEFLATE", -32768},
           Case{"elev_lux.asc", "-ot Float32", -32768},
           Case{"volcano.asc", "-ot Int16 -a_nodata none -co TILED=YES -co BLOCKXSIZE=16 -co BLOCKYSIZE=16", 0},
           Case{"volcano.asc", "-ot Float32 -co COMPRESS=DEFLATE -co PREDICTOR=3", -9999},
           Case{"olinda_dem_utm25s.asc", "-ot Float32 -co TILED=YES", 0},
           Case{"volcano.asc", "-ot Float32 -a_nodata none -co TILED=YES -co BLOCKXSIZE=16 -co BLOCKYSIZE=32", 0},
           Case{"volcano.asc", "-ot Float32 -a_nodata none -co BLOCKYSIZE=1", 0},
       }) {
    // The blocks of a GeoTIFF are shared among the workers: any number of them reads the same.
    for (const int workers : {1, 3, 16}) {
      SCOPED_TRACE(std::string(c.Source) + " " + c.Options + ", workers " + std::to_string(workers));
      SetWorkerCount(workers);
      Session s;
      Open(s, Translated(c.Source, c.Options, "dem.tif"));
      ExpectSameAsGrid(s, c.Source);
      EXPECT_EQ(s.main.NoDataValue, c.NoData);
    }
  }
  SetWorkerCount(0);
}

// A DEM read where it is used is mapped where its GeoTIFF lets it be (uncompressed blocks that
// lie in the file, in any cell type, tiles or strips) and read whole otherwise: either way its
// cells, corner and cell size are those of its grid, in the window's relief too.
TEST_F(OpenGdalRaster, ADemReadWhereUsedHasTheCellsOfItsGridWhetherMappedOrRead) {
  struct Case {
    const char* Source;
    const char* Options;
    double Scale;
    double Offset;
  };
  for (const Case c : {
           Case{"elev_lux.asc", "-ot Float32", 1, 0},
           Case{"elev_lux.asc", "-ot Int16 -a_scale 0.5 -a_offset 10 -co TILED=YES", 0.5, 10},
           Case{"volcano.asc", "-ot Float64 -co TILED=YES -co BLOCKXSIZE=16 -co BLOCKYSIZE=32", 1, 0},
           Case{"volcano.asc", "-ot UInt16 -co BLOCKYSIZE=7", 1, 0},
           Case{"volcano.asc", "-ot Int32 -a_nodata 100", 1, 0},
           Case{"volcano.asc", "-ot UInt32 -co TILED=YES -co BLOCKXSIZE=32 -co BLOCKYSIZE=16", 1, 0},
           Case{"volcano.asc", "-ot Byte", 1, 0},
           Case{"volcano.asc", "-ot Float32 -co COMPRESS=DEFLATE", 1, 0},
       }) {
    for (const int workers : {1, 16}) {
      SCOPED_TRACE(std::string(c.Source) + " " + c.Options + ", workers " + std::to_string(workers));
      SetWorkerCount(workers);
      const std::string path = Translated(c.Source, c.Options, "dem.tif");
      Session s;
      s.main.ReadGeoTiffWhereUsed = true;
      Open(s, path);
      ExpectSameAsGrid(s, c.Source, c.Scale, c.Offset);
      // A zone reads the cells of the raster, and a cell alone its own.
      const GdalRead<AltitudeRows> read = ReadGdalDem(path);
      ASSERT_TRUE(read) << read.Error;
      const ZoneFrame frame{3, s.main.Size.Lines - 2, 5, s.main.Size.Columns - 4};
      EXPECT_EQ(Cells(s.main.DemRows.Zone(frame)), Cells(read.Grid.Zone(frame)));
      EXPECT_EQ(s.main.DemRows.At(frame.LastLine, frame.FirstColumn), read.Grid.At(frame.LastLine, frame.FirstColumn));
      EXPECT_FALSE(s.main.DemRows.LostCells());
    }
  }
  SetWorkerCount(0);
}

// A mapped GeoTIFF shortened while it is open reads 0 past its new end, and says so.
TEST_F(OpenGdalRaster, AMappedGeoTiffShortenedWhileOpenSaysItLostCells) {
  const std::string path = Translated("volcano.asc", "-ot Float32", "dem.tif");
  const std::string whole = ReadAll(path);
  const GdalRead<AltitudeRows> read = OpenGdalDem(path);
  ASSERT_TRUE(read) << read.Error;
  WriteAll(path, whole.substr(0, whole.size() / 2));
  EXPECT_EQ(read.Grid.At(read.Grid.Lines() - 1, 0), 0);
  EXPECT_TRUE(read.Grid.LostCells());
}

// A GeoTIFF cut short names the first line that cannot be read, whichever worker meets it, and
// whether it is to be read where it is used or whole.
TEST_F(OpenGdalRaster, ATruncatedGeoTiffNamesItsFirstLineThatCannotBeRead) {
  for (const char* options : {"-co TILED=YES -co BLOCKXSIZE=16 -co BLOCKYSIZE=16",
                              "-co TILED=YES -co BLOCKXSIZE=16 -co BLOCKYSIZE=16 -co COMPRESS=DEFLATE"}) {
    for (const bool whereUsed : {false, true})
      for (const int workers : {1, 16}) {
      SCOPED_TRACE(std::string(options) + ", workers " + std::to_string(workers) + (whereUsed ? ", where used" : ""));
      SetWorkerCount(workers);
      const std::string whole = ReadAll(Translated("volcano.asc", std::string("-ot Float32 ") + options, "whole.tif"));
      const std::string cut = folder.File("cut.tif");
      WriteAll(cut, whole.substr(0, whole.size() * 6 / 10));
      Session s;
      s.main.ReadGeoTiffWhereUsed = whereUsed;
      s.user.AnswerFile("OPEN DEM", cut, static_cast<int>(DemFileKind::Gdal)).Dismiss("cannot read");
      s.main.LeaveTransferModeAndOpenDem();
      ASSERT_EQ(s.user.Messages.size(), 1u);
      // the fourth row of tiles, from line 49, is beyond the end
      const std::string& told = s.user.Messages[0].Text;
      EXPECT_EQ(told.rfind("cannot read " + cut + ": the file is damaged or ends early (line 49)\nGDAL: ", 0), 0u)
          << told;
      EXPECT_NE(told.find("TIFFReadEncodedTile"), std::string::npos) << told;
      EXPECT_FALSE(s.main.DemRows);
    }
  }
  SetWorkerCount(0);
}

TEST_F(OpenGdalRaster, ScaleAndOffsetAreAppliedToTheCellsAndTheNoDataValue) {
  Session s;
  Open(s, Translated("elev_lux.asc", "-ot Int16 -a_scale 0.5 -a_offset 10", "scaled.tif"));
  ExpectSameAsGrid(s, "elev_lux.asc", 0.5, 10);
  // This is -16374, which a double holds exactly. The no-data value has to move with the cells, or
  // the scaled no-data cells would no longer match it.
  EXPECT_EQ(s.main.NoDataValue, -32768 * 0.5 + 10);
}

TEST_F(OpenGdalRaster, ARasterOfSeveralBandsSaysWhichOneWasRead) {
  Session s;
  // Repeating -b 1 writes the same band three times, so the cells alone could not tell which one
  // was read; the message does.
  const std::string path = Translated("volcano.asc", "-b 1 -b 1 -b 1", "three.tif");
  s.user.AnswerFile("OPEN DEM", path, static_cast<int>(DemFileKind::Gdal))
      .Dismiss(path + " has 3 bands; band 1 was read");
  s.main.LeaveTransferModeAndOpenDem();
  ASSERT_EQ(s.user.Messages.size(), 1u);
  EXPECT_EQ(s.user.Messages[0].Caption, "CAUTION");
  ExpectSameAsGrid(s, "volcano.asc");
}

TEST_F(OpenGdalRaster, RotatedOrSouthUpGeotransformsAndMissingGeoreferenceAreRefused) {
  // A VRT of the DEM with the geotransform given, or none.
  const std::string vrt = ReadAll(Translated("volcano.asc", "-of VRT", "volcano.vrt"));
  const std::size_t from = vrt.find("  <GeoTransform>");
  const std::size_t to = vrt.find('\n', from) + 1;
  ASSERT_NE(from, std::string::npos) << vrt;
  struct Case {
    const char* GeoTransform;
    const char* Says;
  };
  for (const Case c : {
           Case{"0, 10, 1, 870, 0, -10", "its geotransform is rotated; only north-up rasters are read"},
           Case{"0, 10, 0, 870, 1, -10", "its geotransform is rotated; only north-up rasters are read"},
           Case{"0, 10, 0, 0, 0, 10", "its geotransform is not north-up: its cells are 10.000000 wide and "
                                      "10.000000 high, where north-up cells have a width above 0 and a "
                                      "height below 0"},
           Case{"0, -10, 0, 870, 0, -10", "its geotransform is not north-up"},
           Case{nullptr, "it has no geotransform, so its corner and cell size are unknown"},
       }) {
    SCOPED_TRACE(c.GeoTransform ? c.GeoTransform : "none");
    const std::string path = folder.File("refused.vrt");
    WriteAll(path, vrt.substr(0, from) +
                       (c.GeoTransform ? std::string("<GeoTransform>") + c.GeoTransform + "</GeoTransform>\n" : "") +
                       vrt.substr(to));
    Session s;
    s.user.AnswerFile("OPEN DEM", path, static_cast<int>(DemFileKind::Gdal)).Dismiss(path + ": ");
    s.main.LeaveTransferModeAndOpenDem();
    ASSERT_EQ(s.user.Messages.size(), 1u);
    EXPECT_EQ(s.user.Messages[0].Caption, "ERROR");
    EXPECT_NE(s.user.Messages[0].Text.find(c.Says), std::string::npos) << s.user.Messages[0].Text;
    EXPECT_FALSE(s.main.DemRows);
  }
}

TEST_F(OpenGdalRaster, AnEightBitGeoTiffOpensAsAGrayToneImage) {
  Session s;
  s.user.AnswerFile("OPEN IMAGE", Translated("volcano.asc", "-ot Byte", "gray.tif"), 4);
  s.main.LeaveTransferModeAndOpenGrayToneImage();
  EXPECT_TRUE(s.user.Messages.empty());
  const AsciiImageRead grid = ReadAsciiImage(TestData("real-dem/volcano.asc"));
  EXPECT_EQ(Cells(s.main.GrayRows), Cells(grid.Grid));
  EXPECT_EQ(s.main.PixelSize, 10.0);

  Session wide;
  const std::string path = Translated("volcano.asc", "-ot Int16", "wide.tif");
  // The same DEM as Int16 is refused with a message naming the type, rather than being narrowed to
  // bytes.
  wide.user.AnswerFile("OPEN IMAGE", path, 4).Dismiss("band 1 holds Int16 values");
  wide.main.LeaveTransferModeAndOpenGrayToneImage();
  EXPECT_EQ(wide.user.Messages.size(), 1u);
}
#endif

TEST(OpenGdalRasterAbsent, ABuildWithoutGdalSaysSo) {
  if (GdalBuiltIn()) GTEST_SKIP() << "this build reads rasters through GDAL";
  const GdalRead<AltitudeRows> read = ReadGdalDem("a.tif");
  EXPECT_FALSE(read);
  EXPECT_EQ(read.Error, "a.tif: this build of the program does not read rasters through GDAL");
}

}  // namespace
