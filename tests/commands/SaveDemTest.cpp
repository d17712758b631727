/*
 * Saves an extracted DEM zone as 16-bit integers, 32-bit integers or an ASCII grid, and checks the
 * bytes written, the forms asked and the refusals. The fixture puts eight chosen altitudes inside
 * a larger DEM and extracts them; the tests then save them through the scripted dialogs. The
 * integer forms multiply meters by the unit divisor held in main, so a zone without a unit, or
 * with values outside the range, must leave no file.
 */
#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/ExtractTestSupport.h"

namespace {

using namespace extract_test;

class SavingDem : public ExtractRoad {
 protected:
  // A DEM of 4 lines × 6 columns read from raw integers; its zone lines 1..2, columns 1..4.
  void ExtractDemZone(int unitDivisor, const std::vector<double>& zone,
                      DemFileKind demFileType = DemFileKind::Integer2) {
    // The cells around the zone hold 50, so a zone cut one line or column off would bring a 50
    // into the saved file.
    std::vector<std::vector<double>> rows(4, std::vector<double>(6, 50.0));
    // Fills the zone line by line and reads eight values: i = 5 goes to rows[2][2], the second
    // column of its second line.
    for (int i = 0; i < 8; ++i) rows[1 + i / 4][1 + i % 4] = zone[i];
    OpenDem(rows, 2.5, demFileType, unitDivisor, 1000, 2000);
    // The save dialog is expected to start in this folder.
    main.SourceDir = folder.Path().string();
    Extract(1, 1, 2, 4);
  }
  // Gathers the message texts and checks on the way that each one was shown as an error.
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : user.Messages) {
      EXPECT_EQ(message.Caption, "ERROR");
      texts.push_back(message.Text);
    }
    return texts;
  }
};

TEST_F(SavingDem, IntegerTwoStoresEachAltitudeInTheUnitWithTheZoneReport) {
  // 0.29 m in centimeters is 29: read in a unit and saved in it, a value comes back as it was.
  ExtractDemZone(100, {12.34, 0.29, 655.35, 0, 1.5, 300, 20.01, 99.99});
  const std::string base = folder.File("dem");
  SaveDem(base, 1);

  // 0.29 × 100 comes out just below 29 in binary, so the value has to be rounded; cutting it off
  // would store 28. 655.35 gives 65535, the largest value 16 bits can hold.
  EXPECT_EQ(ReadAll(base + "_m2.raw"), Le16({1234, 29, 65535, 0, 150, 30000, 2001, 9999}));
  EXPECT_EQ(ReadAll(base + "_m2.txt"),
            Crlf("2\n4\n2\n0.000000\n655.350000\n2.500000\n" + ZoneReport(1, 1, 2, 4)));
  EXPECT_EQ(folder.Entries(), 2u);
  EXPECT_EQ(main.FileName, base);
  EXPECT_EQ(main.OutputName, base + "_m2.raw");
  ASSERT_EQ(user.FileDialogs.size(), 1u);
  EXPECT_EQ(user.FileDialogs[0].InitialDir, folder.Path().string());
  EXPECT_TRUE(user.Messages.empty());
}

TEST_F(SavingDem, IntegerFourStoresSignedValuesAndItsDescriptiveFileHasSixLines) {
  ExtractDemZone(100, {123.45, -0.7, 0.29, -1000.01, 21474836.47, 0, 1.234, 7});
  SaveDem(folder.File("dem"), 2);
  // 21474836.47 m gives 2147483647, the largest signed 32-bit value, and 1.234 m is rounded to 123
  // centimeters.
  EXPECT_EQ(ReadAll(folder.File("dem_m4.raw")),
            Le32({12345, -70, 29, -100001, 2147483647, 0, 123, 700}));
  EXPECT_EQ(ReadAll(folder.File("dem_m4.txt")),
            Crlf("2\n4\n4\n-1000.010000\n21474836.470000\n2.500000\n"));

  // In millimeters 21474836.47 m has no 32-bit value: nothing is written.
  main.UnitDivisor = 1000;
  SaveDem(folder.File("mm"), 2, [this] { user.Dismiss("1 of the 8 altitudes"); });
  EXPECT_EQ(ErrorTexts().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder.File("mm_m4.raw")));
  // Index 1 is the second save of this test.
  EXPECT_EQ(user.FileDialogs[1].FilterIndex, 2);  // the dialog keeps its last filter
}

TEST_F(SavingDem, AsciiAsksTheCornerOfADemReadFromIntegers) {
  ExtractDemZone(100, {12.5, -3, 0.125, 4, 5, 6, 7, 8.000001});
  SaveDem(folder.File("dem"), 3, [this] {
    user.Type(main.UTMCoordForm.XMinEdit, "100").Type(main.UTMCoordForm.YMinEdit, "200");
    user.Click(main.UTMCoordForm.Ok);
  });
  // 4 lines, last line 2: one line below the zone; first column 1; cells of 2.5 m.
  EXPECT_EQ(ReadAll(folder.File("dem.asc")),
            Crlf("ncols 4\nnrows 2\nxllcorner 102.500000\nyllcorner 202.500000\n"
                 "cellsize 2.500000\nnodata_value -9999.9999\n") +
                "12.500000\t-3.000000\t0.125000\t4.000000\t5.000000\t6.000000\t7.000000\t"
                "8.000001\t");
  // The typed corner replaces the 1000 and 2000 the fixture had set, which do not count for a DEM
  // read from integers.
  EXPECT_EQ(main.XMin, 100);
  EXPECT_EQ(main.YMin, 200);
  EXPECT_EQ(main.OutputName, folder.File("dem.asc"));
  EXPECT_EQ(user.FormsShown, (std::vector<std::string>{"TExtractForm", "TUTMCoordForm"}));
}

TEST_F(SavingDem, ADemReadFromAsciiAsksItsUnitFirstAndKeepsItsCorner) {
  ExtractDemZone(0, {1, 2, 3, 4, 5, 6, 7, 8}, DemFileKind::Ascii);
  user.Click(main.FinalDynScaleForm.Decimeters).Click(main.FinalDynScaleForm.Ok);
  SaveDem(folder.File("dem"), 3);
  const std::string written = ReadAll(folder.File("dem.asc"));
  // The corner moves with the zone: 1000 + 1 × 2.5 across, and 2000 + 1 × 2.5 up for the one line
  // below the zone.
  EXPECT_EQ(written.substr(0, written.find("cellsize")),
            Crlf("ncols 4\nnrows 2\nxllcorner 1002.500000\nyllcorner 2002.500000\n"));
  EXPECT_EQ(main.UnitDivisor, 10);
  EXPECT_EQ(user.FormsShown, (std::vector<std::string>{"TExtractForm", "TFinalDynScaleForm"}));

  // The unit chosen stays even when the save is cancelled.
  user.Click(main.FinalDynScaleForm.Centimeters)
      .Click(main.FinalDynScaleForm.Ok)
      .CancelFile(SaveDemTitle);
  main.SaveDem();
  EXPECT_EQ(main.UnitDivisor, 100);
  // The one file is from the first save; the cancelled one added nothing.
  EXPECT_EQ(folder.Entries(), 1u);
}

TEST_F(SavingDem, NothingIsAskedWithoutADemZoneOfTheZonesSize) {
  // No zone has been extracted at this point.
  OpenDem({{1, 2}, {3, 4}}, 1, DemFileKind::Ascii);  // the unit dialog would come first
  user.Dismiss("There is no zone to save");
  main.SaveDem();

  OpenImage(5, 5);
  Extract(0, 0, 1, 1);
  // Marks the source as ASCII although the zone comes from an image, so a zone check made too late
  // would show the unit dialog first.
  main.DemFileType = DemFileKind::Ascii;
  user.Dismiss("is not a DEM zone");
  main.SaveDem();

  EXPECT_TRUE(user.FileDialogs.empty());
  EXPECT_EQ(user.FormsShown, (std::vector<std::string>{"TExtractForm"}));
  EXPECT_EQ(ErrorTexts().size(), 2u);
  EXPECT_EQ(folder.Entries(), 0u);
}

TEST_F(SavingDem, IntegerFormsNeedAUnit) {
  // A divisor of 0 means that no unit is known.
  ExtractDemZone(0, {1, 2, 3, 4, 5, 6, 7, 8});
  SaveDem(folder.File("dem"), 1, [this] { user.Dismiss("no unit"); });
  SaveDem(folder.File("dem"), 2, [this] { user.Dismiss("no unit"); });
  EXPECT_EQ(folder.Entries(), 0u);
  const auto texts = ErrorTexts();
  ASSERT_EQ(texts.size(), 2u);
  // The message has to name the output file with its suffix, not just the base name the user
  // typed.
  EXPECT_NE(texts[0].find(folder.File("dem_m2.raw")), std::string::npos) << texts[0];
  // An ASCII grid holds meters: no unit needed.
  SaveDem(folder.File("dem"), 3, [this] { user.Click(main.UTMCoordForm.Ok); });
  EXPECT_EQ(folder.Entries(), 1u);
}

TEST_F(SavingDem, IntegerTwoRefusesAltitudesItCannotHold) {
  // In decimeters -0.5 is -5 and 6553.6 is 65536, both outside 0 to 65535, while 6553.5 is 65535
  // and just fits: two refused out of eight.
  ExtractDemZone(10, {-0.5, 1, 6553.5, 6553.6, 2, 3, 4, 5});
  SaveDem(folder.File("dem"), 1, [this] { user.Dismiss("2 of the 8 altitudes"); });
  EXPECT_EQ(folder.Entries(), 0u);
  const auto texts = ErrorTexts();
  ASSERT_EQ(texts.size(), 1u);
  // The refusal has to point the user to the form that can hold these values.
  EXPECT_NE(texts[0].find("\"DEM integer 4\""), std::string::npos) << texts[0];
  // Integer 4 holds them.
  SaveDem(folder.File("dem"), 2);
  EXPECT_EQ(ReadAll(folder.File("dem_m4.raw")), Le32({-5, 10, 65535, 65536, 20, 30, 40, 50}));
}

}  // namespace
