// Files written by other programs, and the sample rasters, opened as a person would.

#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "commands/OpenTestSupport.h"

using namespace open_test;

namespace {

// Opens an image; no message may come.
void OpenImage(Session& s, const std::string& path, int filter) {
  // The file dialog is answered in advance, since the open below asks for the file while it runs.
  s.user.AnswerFile("OPEN IMAGE", path, filter);
  s.main.LeaveTransferModeAndOpenGrayToneImage();
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(s.user.Messages.empty()) << s.user.Messages.front().Text;
}

// Opens a DEM, answering the dialogs of the raw kinds; no message may come.
// A DEM Raster is read `bytes` (2 or 4) bytes a value.
void OpenDemFile(Session& s, const std::string& path, int filter, Unit unit, int bytes = 0) {
  TNumBytesForm& width = s.main.NumBytesForm;
  s.user.AnswerFile("OPEN DEM", path, filter);
  // Any width other than 4 clicks two bytes, so a call with filter 3 should state its width; the
  // default 0 suits the other filters, which skip this form.
  if (filter == 3) s.user.Click(bytes == 4 ? width.FourBytes : width.TwoBytes).Click(width.Ok);
  // Filter 4, the ASCII grid, has no scale dialog to answer, which is why its callers pass
  // Unit::None.
  if (filter != 4) AnswerDynamicScale(s.user, s.main.DynamicScaleForm, unit);
  s.main.LeaveTransferModeAndOpenDem();
  EXPECT_TRUE(s.user.Messages.empty()) << s.user.Messages.front().Text;
}

// Adds the values up as doubles. The start value 0.0 sets the type of the running total; a plain 0
// would make it an int and drop the fraction of each altitude on the way.
template <typename T>
double Sum(const std::vector<T>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0);
}

// Checks that the window holds the pixels of GrayRows, for a DEM as well as for an image, and that
// the caption carries the name of the opened file.
void ExpectShown(const Session& s) {
  EXPECT_EQ(WindowPixels(s.main), Cells(s.main.GrayRows));
  EXPECT_EQ(s.host.CurrentCaption, " 1.- " + s.main.FileName);
}

// Widens each tone to a double without scaling it, so tone 94 becomes 94.0 and can be compared
// with an altitude of 94 m.
std::vector<double> AsMeters(const std::vector<std::uint8_t>& tones) {
  return std::vector<double>(tones.begin(), tones.end());
}

}  // namespace

// The grid is checked against known figures first, then its tones serve as the expected pixels of
// the bitmap. This also catches a bitmap read upside down or with its rows shifted, which a sum
// alone would miss.
TEST(OpenRealFiles, GdalGridAndBitmapOfTheSamePixelsOpenAlike) {
  Session grid;
  OpenImage(grid, TestData("gdal-aaigrid/byte.tif.grd"), 3);
  EXPECT_EQ(grid.main.Size.Columns, 20);
  EXPECT_EQ(grid.main.Size.Lines, 20);
  EXPECT_EQ(grid.main.XMin, 440720.0);
  EXPECT_EQ(grid.main.YMin, 3750120.0);
  EXPECT_EQ(grid.main.PixelSize, 60.0);
  const std::vector<std::uint8_t> tones = Cells(grid.main.GrayRows);
  // The sum of 400 small whole numbers is exact in a double, so plain equality is enough.
  EXPECT_EQ(Sum(tones), 50706.0);
  EXPECT_EQ(*std::min_element(tones.begin(), tones.end()), 74);
  ExpectShown(grid);

  Session bitmap;
  OpenImage(bitmap, TestData("gdal-bmp/8bit_pal.bmp"), 2);
  EXPECT_EQ(bitmap.main.Size.Columns, 20);
  EXPECT_EQ(bitmap.main.Size.Lines, 20);
  EXPECT_EQ(Cells(bitmap.main.GrayRows), tones);
  ExpectShown(bitmap);
}

TEST(OpenRealFiles, TheBmpSuitesEightBitPicturesOpenItsColourOnesAreRefusedAndItsBadOnesSayWhy) {
  // This picture is the reference for the loop below, so its size is pinned down before others are
  // compared with it.
  Session first;
  OpenImage(first, TestData("bmpsuite/g/pal8-0.bmp"), 2);
  EXPECT_EQ(first.main.Size.Columns, 127);
  EXPECT_EQ(first.main.Size.Lines, 64);
  // Grid sizes are given as lines, then columns: 64 lines of 127.
  EXPECT_TRUE(first.main.GrayRows.HasSize({64, 127}));
  ExpectShown(first);
  // Short palettes, the core and the longer headers, top-down and RLE8 rows: the same indices.
  for (const char* same : {"pal8.bmp", "pal8os2.bmp", "pal8v4.bmp", "pal8v5.bmp", "pal8topdown.bmp",
                           "pal8rle.bmp"}) {
    SCOPED_TRACE(same);
    Session s;
    OpenImage(s, TestData(std::string("bmpsuite/g/") + same), 2);
    EXPECT_EQ(Cells(s.main.GrayRows), Cells(first.main.GrayRows));
    ExpectShown(s);
  }

  for (const char* colour : {"bmpsuite/g/rgb24.bmp", "bmpsuite/g/rgb24pal.bmp", "gdal-bmp/24bit.bmp",
                             "real-dem/volcano_rgb24.bmp"}) {
    SCOPED_TRACE(colour);
    Session refused;
    // After refusing a colour bitmap the program shows the file dialog again, so the script needs
    // a cancel to end the command.
    refused.user.AnswerFile("OPEN IMAGE", TestData(colour), 2)
        .Dismiss("This program does not take into account RBV Bitmap")
        .CancelFile("OPEN IMAGE");
    refused.main.LeaveTransferModeAndOpenGrayToneImage();
    // An ASSERT, because the next line indexes the first message and must not run when there is
    // none.
    ASSERT_EQ(refused.user.Messages.size(), 1u);
    EXPECT_EQ(refused.user.Messages[0].Caption, "CAUTION");
    EXPECT_EQ(refused.main.ImageForm.Bitmap(), nullptr);
  }

  for (const auto& bad : std::filesystem::directory_iterator(TestData("bmpsuite/b"))) {
    const std::string path = bad.path().string();
    SCOPED_TRACE(path);
    Session refused;
    // A damaged file ends the command after its message, so no second file dialog is scripted
    // here, unlike for the colour bitmaps.
    refused.user.AnswerFile("OPEN IMAGE", path, 2).Dismiss(path + ": ");
    refused.main.LeaveTransferModeAndOpenGrayToneImage();
    ASSERT_EQ(refused.user.Messages.size(), 1u);
    EXPECT_EQ(refused.user.Messages[0].Caption, "ERROR");
    // The path and ": " take path.size() + 2 characters; anything longer means that a reason
    // follows them.
    EXPECT_GT(refused.user.Messages[0].Text.size(), path.size() + 2);
    EXPECT_EQ(refused.main.ImageForm.Bitmap(), nullptr);
  }
}

TEST(OpenRealFiles, TheVolcanoOpensAlikeFromItsGridItsRawFilesAndItsBitmap) {
  Session ascii;
  OpenDemFile(ascii, TestData("real-dem/volcano.asc"), 4, Unit::None);
  EXPECT_EQ(ascii.main.Size.Columns, 61);
  EXPECT_EQ(ascii.main.Size.Lines, 87);
  EXPECT_EQ(ascii.main.PixelSize, 10.0);
  EXPECT_EQ(ascii.main.XMin, 0.0);
  EXPECT_EQ(ascii.main.YMin, 0.0);
  EXPECT_EQ(ascii.main.NoDataValue, -9999.0);
  const std::vector<double> meters = Cells(ascii.main.DemRows);
  // The altitudes are whole meters, so their sum is exact and needs no tolerance. They are the
  // reference for each of the other forms below.
  EXPECT_EQ(Sum(meters), 690907.0);
  EXPECT_EQ(*std::min_element(meters.begin(), meters.end()), 94.0);
  EXPECT_EQ(*std::max_element(meters.begin(), meters.end()), 195.0);
  // The last line, right to left, begins 100 100 101 101 101.
  const AltitudeRows& dem = ascii.main.DemRows;
  EXPECT_EQ((std::vector<double>{dem.At(86, 60), dem.At(86, 59), dem.At(86, 58), dem.At(86, 57),
                                 dem.At(86, 56)}),
            (std::vector<double>{100, 100, 101, 101, 101}));
  ExpectShown(ascii);

  // The raw files with a descriptive file of our own beside copies of them.
  ScratchFolder folder;
  // The size of a raw file is read from a text file of the same base name, so each copy gets a
  // ".txt" beside it, lines before columns: 87, then 61.
  const std::string centimeters = folder.File("volcano_cm_int32.raw");
  std::filesystem::copy_file(TestData("real-dem/volcano_cm_int32.raw"), centimeters);
  WriteDescription(folder.File("volcano_cm_int32.txt"), 87, 61);
  const std::string bytes = folder.File("volcano_m_uint8.raw");
  std::filesystem::copy_file(TestData("real-dem/volcano_m_uint8.raw"), bytes);
  WriteDescription(folder.File("volcano_m_uint8.txt"), 87, 61);

  Session integer4;
  OpenDemFile(integer4, centimeters, 2, Unit::Centimeters);
  // The scale form shows the range in the unit of the file: 94 m is 9400 and 195 m is 19500 in
  // centimeters.
  EXPECT_EQ(integer4.main.DynamicScaleForm.MinEdit.Text, "9400");
  EXPECT_EQ(integer4.main.DynamicScaleForm.MaxEdit.Text, "19500");
  EXPECT_EQ(Cells(integer4.main.DemRows), meters);
  ExpectShown(integer4);

  Session raster4;
  OpenDemFile(raster4, centimeters, 3, Unit::Centimeters, 4);
  EXPECT_EQ(Cells(raster4.main.DemRows), meters);
  // The stored integers are compared too, since equal meters alone would not show that both ways
  // of opening keep the same raw values.
  EXPECT_EQ(StoredCells<std::int32_t>(raster4.main.DemRows), StoredCells<std::int32_t>(integer4.main.DemRows));

  Session rawImage;
  OpenImage(rawImage, bytes, 1);
  // The altitudes run from 94 to 195, so each fits in one byte and the image tones equal the
  // meters.
  EXPECT_EQ(AsMeters(Cells(rawImage.main.GrayRows)), meters);

  Session bitmap;
  OpenImage(bitmap, TestData("real-dem/volcano_8bit.bmp"), 2);
  EXPECT_EQ(AsMeters(Cells(bitmap.main.GrayRows)), meters);
  ExpectShown(bitmap);
}

TEST(OpenRealFiles, AGdalGridOfOneValuePerLineOpensAsADem) {
  Session s;
  OpenDemFile(s, TestData("gdal-aaigrid/pixel_per_line.asc"), 4, Unit::None);
  EXPECT_EQ(s.main.Size.Columns, 15);
  EXPECT_EQ(s.main.Size.Lines, 12);
  EXPECT_EQ(s.main.XMin, 100000.0);
  EXPECT_EQ(s.main.YMin, 650000.0);
  EXPECT_EQ(s.main.PixelSize, 50.0);
  EXPECT_EQ(s.main.NoDataValue, -99999.0);
  const std::vector<double> meters = Cells(s.main.DemRows);
  // The sum has a fraction that binary cannot hold exactly, hence a tolerance here where the
  // volcano's whole meters needed none.
  EXPECT_NEAR(Sum(meters), 62487.71, 1e-6);
  EXPECT_EQ(*std::max_element(meters.begin(), meters.end()), 3450.0);
  ExpectShown(s);
}

TEST(OpenRealFiles, EverySampleOpensWithTheKindItsReadmeGives) {
  const std::string samples = std::string(QUARRIX_SOURCE_DIR) + "/samples/";
  constexpr int Lines = 240;
  constexpr int Columns = 320;

  Session gridDem;
  OpenDemFile(gridDem, samples + "hills_dem.asc", 4, Unit::None);
  const std::vector<double> meters = Cells(gridDem.main.DemRows);
  EXPECT_EQ(gridDem.main.XMin, 500000.0);
  EXPECT_EQ(gridDem.main.YMin, 4100000.0);
  EXPECT_EQ(gridDem.main.PixelSize, 25.0);
  struct RawDemCase {
    const char* file;
    int filter;
    Unit unit;
    int bytes;  // of a DEM Raster
    double tolerance;  // half the unit of the file
  };
  // Storing in a coarser unit moves a value by up to half of it, 0.05 m for decimeters and 0.5 m
  // for meters; the 1e-9 covers floating-point noise. The centimeter file gets the noise alone, so
  // it has to match the grid to the centimeter.
  const RawDemCase raws[] = {
      {"hills_dm_m2.raw", 1, Unit::Decimeters, 0, 0.05 + 1e-9},
      {"hills_cm_m4.raw", 2, Unit::Centimeters, 0, 1e-9},
      {"hills_m_raster.raw", 3, Unit::Meters, 2, 0.5 + 1e-9},
  };
  for (const RawDemCase& c : raws) {
    SCOPED_TRACE(c.file);
    Session s;
    OpenDemFile(s, samples + c.file, c.filter, c.unit, c.bytes);
    // The image size form must not have been shown: the size has to be found without asking the
    // user.
    EXPECT_TRUE(s.user.FormsShown.end() ==
                std::find(s.user.FormsShown.begin(), s.user.FormsShown.end(), "TImageSizeForm"));
    // Stops before the comparison below, which walks both lists of cells by one index and means
    // nothing if the shapes differ.
    ASSERT_TRUE(s.main.DemRows.HasSize({Lines, Columns}));
    const std::vector<double> read = Cells(s.main.DemRows);
    double worst = 0;
    // Keeps the largest difference, so a bad file gives one failure with its worst error and not
    // up to 76800 of them, one for each cell of 240 × 320.
    for (std::size_t i = 0; i < read.size(); ++i) worst = std::max(worst, std::fabs(read[i] - meters[i]));
    EXPECT_LE(worst, c.tolerance);
    ExpectShown(s);
  }

  Session rawImage;
  OpenImage(rawImage, samples + "hills_gray.raw", 1);
  ASSERT_TRUE(rawImage.main.GrayRows.HasSize({Lines, Columns}));
  ExpectShown(rawImage);
  // Both files are held against the raw image, so the three forms must agree tone for tone.
  for (const auto& [file, filter] : {std::pair{"hills_gray.bmp", 2}, std::pair{"hills_gray.asc", 3}}) {
    SCOPED_TRACE(file);
    Session s;
    OpenImage(s, samples + file, filter);
    EXPECT_EQ(Cells(s.main.GrayRows), Cells(rawImage.main.GrayRows));
    ExpectShown(s);
  }
}
