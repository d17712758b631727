// Rasters opened by the program, extracted whole and saved in the form they were read in give
// back what was read.

#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/ExtractTestSupport.h"
#include "formats/AsciiGrid.h"

namespace {

using namespace extract_test;

// Runs the full road of a DEM: OpenDemFile reads it into main, ExtractWhole makes all of it the
// zone, and the tests then save that zone. The tests compare files or grids, so an error in any of
// the three steps shows up.
class RoundTrip : public ExtractRoad {
 protected:
  // The bytes and unit radio buttons are clicked when given.
  void OpenDemFile(const std::string& path, int filter, platform::RadioButton* bytes,
                   platform::RadioButton* unit) {
    TDynamicScaleForm& scale = main.DynamicScaleForm;
    user.AnswerFile("OPEN DEM", path, filter);
    // Only a DEM Raster asks for its width, so bytes is null for the other filters.
    if (bytes) user.Click(*bytes).Click(main.NumBytesForm.Ok);
    if (filter != 4) {
      // The form lives as long as main, which serves all the cases of a test, so the edit may
      // still hold the text of an earlier open and is cleared first.
      user.Clear(scale.PixelSizeEdit).Type(scale.PixelSizeEdit, "10");
      // The unit is dereferenced without a check: it may be null only with filter 4, which skips
      // this block.
      user.Click(*unit).Click(scale.Ok);
    }
    main.LeaveTransferModeAndOpenDem();
    // A failed ASSERT leaves this helper only; the calling test goes on with its next statement.
    ASSERT_EQ(main.SourceKind, RasterKind::Dem);
    ASSERT_TRUE(main.DemRows.HasSize(main.Size));
  }
  // The corners are inclusive, so the last line and column are one less than the size: 87 × 61
  // cells end at 86, 60.
  void ExtractWhole() { Extract(0, 0, main.Size.Lines - 1, main.Size.Columns - 1); }
};

TEST_F(RoundTrip, EveryIntegerFormGivesBackTheBytesItWasReadFrom) {
  struct Case {
    const char* name;
    std::string source;  // the raw file, copied into the scratch folder
    int lines, columns;
    int openFilter;          // OPEN DEM: 1 integer 2, 2 integer 4, 3 DEM Raster
    platform::RadioButton* bytes;  // DEM Raster: 2 or 4 bytes
    platform::RadioButton* unit;
    int saveFilter;          // SAVE DEM: 1 integer 2, 2 integer 4
  };
  const std::string real = TestData("real-dem/");
  // Twelve values for 3 lines of 4, with 0 and 65535, the ends of the unsigned 16-bit range.
  WriteAll(folder.File("small.raw"), Le16({0, 29, 1234, 65535, 100, 7, 12345, 999, 1, 2, 3, 4}));
  // Eight values for 2 lines of 4, with both ends of the signed 32-bit range. The lowest is
  // written as a subtraction because 2147483648 does not fit in an int before the minus sign
  // applies.
  WriteAll(folder.File("mm.raw"), Le32({1234, -700, 29, 2147483647, -2147483647 - 1, 0, 1, -1}));
  TNumBytesForm& width = main.NumBytesForm;
  TDynamicScaleForm& unit = main.DynamicScaleForm;
  const Case cases[] = {
      {"integer 2 in centimeters", folder.File("small.raw"), 3, 4, 1, nullptr, &unit.Centimeters,
       1},
      {"integer 4 in millimeters", folder.File("mm.raw"), 2, 4, 2, nullptr, &unit.Millimeters, 2},
      {"volcano, integer 4 in centimeters", real + "volcano_cm_int32.raw", 87, 61, 2, nullptr,
       &unit.Centimeters, 2},
      {"Luxembourg, DEM Raster of 2 bytes in meters", real + "elev_lux_m_int16.raw", 90, 95, 3,
       &width.TwoBytes, &unit.Meters, 1},
      {"Luxembourg, DEM Raster of 4 bytes in centimeters", real + "elev_lux_cm_int32.raw", 90, 95,
       3, &width.FourBytes, &unit.Centimeters, 2},
      {"Olinda, integer 4 in centimeters", real + "olinda_dem_utm25s_cm_int32.raw", 111, 111, 2,
       nullptr, &unit.Centimeters, 2},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A number of its own for each case keeps its input and output apart from those of earlier
    // cases in the same folder.
    const std::string name = "in" + std::to_string(++number);
    const std::string path = folder.File(name + ".raw");
    std::filesystem::copy_file(c.source, path, std::filesystem::copy_options::overwrite_existing);
    // The description sits beside the copy under the same base name and gives the lines, then the
    // columns, so the source folder needs no such file.
    WriteAll(folder.File(name + ".txt"), Crlf(std::to_string(c.lines) + "\n" + std::to_string(c.columns) + "\n"));
    OpenDemFile(path, c.openFilter, c.bytes, c.unit);
    ExtractWhole();
    const std::string base = folder.File("out" + std::to_string(number));
    SaveDem(base, c.saveFilter);
    // The save adds a suffix for its form, "_m2.raw" or "_m4.raw". Whole files are compared, so
    // value order, byte order and length must all match.
    EXPECT_EQ(ReadAll(base + (c.saveFilter == 1 ? "_m2.raw" : "_m4.raw")), ReadAll(path));
  }
  EXPECT_TRUE(user.Messages.empty()) << testing::PrintToString(MessageTexts());
}

TEST_F(RoundTrip, AnAsciiGridInTheProgramsOwnLayoutComesBackByteForByte) {
  // The values follow each other with tabs and no line break between rows, as the save writes
  // them. 4.000001 needs the sixth decimal, and a no-data cell has to pass through like any
  // altitude.
  const std::string grid =
      Crlf("ncols 3\nnrows 2\nxllcorner 100.500000\nyllcorner 200.250000\ncellsize 2.000000\n"
           "nodata_value -9999.9999\n") +
      "12.500000\t-3.000000\t0.125000\t4.000001\t-9999.999900\t1234567.890123\t";
  WriteAll(folder.File("in.asc"), grid);
  OpenDemFile(folder.File("in.asc"), 4, nullptr, nullptr);
  ExtractWhole();
  user.Click(main.FinalDynScaleForm.Ok);  // an ASCII DEM's unit comes first
  SaveDem(folder.File("out"), 3);
  EXPECT_EQ(ReadAll(folder.File("out.asc")), grid);
  EXPECT_TRUE(user.Messages.empty()) << testing::PrintToString(MessageTexts());
}

// Real ASCII grids, extracted whole or transferred, saved as ASCII and read again: the same
// size, corner, cell size and altitudes, to the six decimals written.
TEST_F(RoundTrip, RealAsciiGridsKeepTheirHeaderAndValuesThroughBothRoads) {
  for (const char* file : {"volcano.asc", "olinda_dem_utm25s.asc"}) {
    for (const bool transfer : {false, true}) {
      SCOPED_TRACE(std::string(file) + (transfer ? " transferred" : " extracted"));
      const std::string path = TestData(std::string("real-dem/") + file);
      const AsciiDemRead original = ReadAsciiDem(path);
      ASSERT_TRUE(original.Ok) << original.Error;
      // The name already ends in ".asc" and the save adds another, so "e-volcano.asc" is written
      // as "e-volcano.asc.asc"; the reading below counts on that.
      const std::string out = folder.File(std::string(transfer ? "t-" : "e-") + file);
      if (transfer) {
        // Transfer goes from source to output in one call, without a zone, so the kind, the
        // source, the unit and the output are all answered beforehand.
        user.Click(main.TransferForm.Dem).Click(main.TransferForm.Ok);
        user.AnswerFile("OPEN DEM", path, 4);
        user.Click(main.FinalDynScaleForm.Ok);
        user.AnswerFile(SaveDemTitle, out, 3);
        main.Transfer();
      } else {
        OpenDemFile(path, 4, nullptr, nullptr);
        ExtractWhole();
        user.Click(main.FinalDynScaleForm.Ok);
        SaveDem(out, 3);
      }
      const AsciiDemRead saved = ReadAsciiDem(out + ".asc");
      ASSERT_TRUE(saved.Ok) << saved.Error;
      EXPECT_EQ(saved.Header.Size.Columns, original.Header.Size.Columns);
      EXPECT_EQ(saved.Header.Size.Lines, original.Header.Size.Lines);
      // Half of the sixth decimal: 0.1234567 is written as 0.123457, which is 3e-7 off.
      EXPECT_NEAR(saved.Header.XMin, original.Header.XMin, 5e-7);
      EXPECT_NEAR(saved.Header.YMin, original.Header.YMin, 5e-7);
      EXPECT_NEAR(saved.Header.PixelSize, original.Header.PixelSize, 5e-7);
      // Counts the cells that moved too far, to report one number per file. The negated comparison
      // also counts a NaN, which a plain "greater than" would let pass.
      int far = 0;
      for (int line = 0; line < original.Header.Size.Lines; ++line)
        for (int column = 0; column < original.Header.Size.Columns; ++column)
          if (!(std::abs(saved.Grid[line][column] - original.Grid[line][column]) <= 5e-7)) ++far;
      EXPECT_EQ(far, 0);
    }
  }
  EXPECT_TRUE(user.Messages.empty()) << testing::PrintToString(MessageTexts());
}

}  // namespace
