/*
 * Runs the image save from extraction to disk: a raster is opened, a zone cut from it, the save
 * dialogs answered by a script, and the files written compared with contents computed from the
 * zone's coordinates. Filter 1 writes .raw with a .txt, filter 2 writes .bmp, and filter 3 writes
 * .asc after asking for a corner and a cell size. Answers are scripted in the order the dialogs
 * come. Several tests save twice, or save after a refusal, to check what main keeps in between.
 */
#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commands/ExtractTestSupport.h"

namespace {

using namespace extract_test;

class SavingImage : public ExtractRoad {
 protected:
  // An image of 8 × 9 opened from the scratch folder, its zone 2..4 × 3..6 extracted.
  void ExtractImageZone() {
    OpenImage(8, 9, folder.Path().string());
    // The arguments are first line, first column, last line, last column, with both ends included:
    // 4 - 2 + 1 = 3 lines of 6 - 3 + 1 = 4 columns.
    Extract(2, 3, 4, 6);
  }
  // The ASCII form's dialogs: corner and cell size typed.
  std::function<void()> AsciiDialogs(std::string x, std::string y, std::string cell) {
    // The strings are captured by value because the lambda runs after this function has returned,
    // when references to its parameters would dangle. Nothing is cleared before typing, so a test
    // that types a second value into the same edit has to clear it first.
    return [=, this] { user.Type(main.UTMCoordForm.XMinEdit, x)
        .Type(main.UTMCoordForm.YMinEdit, y)
        .Click(main.UTMCoordForm.Ok)
        .Type(main.PixelSizeForm.PixelSizeEdit, cell)
        .Click(main.PixelSizeForm.Ok); };
  }
  // to_string takes each byte as an integer, so tone 65 gives the digits 65 and not a letter. A
  // tab follows every value, the last one included, and rows are not separated by a line break.
  std::string AsciiBody(const std::vector<std::vector<std::uint8_t>>& rows) const {
    std::string body;
    for (const auto& row : rows)
      for (const std::uint8_t v : row) body += std::to_string(v) + "\t";
    return body;
  }
};

TEST_F(SavingImage, TheRawFormWritesTheZoneAndItsDescriptiveFileWithTheZoneReport) {
  ExtractImageZone();
  const std::string base = folder.File("zone");
  SaveImage(base, 1);

  EXPECT_EQ(ReadAll(base + ".raw"), Bytes(ToneRows(2, 3, 4, 6)));
  EXPECT_EQ(ReadAll(base + ".txt"), Crlf("3\n4\n1\n0\n255\n" + ZoneReport(2, 3, 4, 6)));
  // Counting the entries shows that no temporary file stays beside the two expected ones.
  EXPECT_EQ(folder.Entries(), 2u);
  // FileName keeps the base without a suffix, while OutputName holds the full name of the data
  // file.
  EXPECT_EQ(main.FileName, base);
  EXPECT_EQ(main.OutputName, base + ".raw");
  ASSERT_EQ(user.FileDialogs.size(), 1u);
  EXPECT_EQ(user.FileDialogs[0].InitialDir, folder.Path().string());
  EXPECT_EQ(user.Cursor, platform::CursorArrow);
  EXPECT_TRUE(user.Messages.empty());
}

TEST_F(SavingImage, TheBaseIsTakenAsTypedAndTheSuffixAppended) {
  ExtractImageZone();
  SaveImage(folder.File("zone.raw"), 1);
  EXPECT_EQ(ReadAll(folder.File("zone.raw.raw")), Bytes(ToneRows(2, 3, 4, 6)));
  EXPECT_EQ(ReadAll(folder.File("zone.raw.txt")).substr(0, 6), "3\r\n4\r\n");
  EXPECT_EQ(main.OutputName, folder.File("zone.raw.raw"));
}

TEST_F(SavingImage, TheBmpFormIsAnEightBitGrayPictureOfTheZone) {
  // After an image extraction the zone's tones; after a DEM extraction its relief.
  ExtractImageZone();
  SaveImage(folder.File("image"), 2);
  EXPECT_EQ(ReadAll(folder.File("image.bmp")), Bmp8(ToneRows(2, 3, 4, 6)));
  EXPECT_EQ(main.OutputName, folder.File("image.bmp"));

  OpenDem({{10, 12, 15, 11, 9}, {13, 18, 22, 16, 10}, {15, 21, 30, 19, 12}, {14, 17, 20, 15, 11}},
          5, DemFileKind::Integer4);
  Extract(0, 1, 2, 3);
  SaveImage(folder.File("relief"), 2);
  EXPECT_EQ(ReadAll(folder.File("relief.bmp")), Bmp8(GrayZone(0, 1, 2, 3)));
  // The dialog opened on the filter chosen the first time.
  ASSERT_EQ(user.FileDialogs.size(), 2u);
  EXPECT_EQ(user.FileDialogs[1].FilterIndex, 2);
}

TEST_F(SavingImage, AZoneOfMostOfTheImageIsSavedAsItsOwnRowsInEveryForm) {
  // The zone holds at least half the image: its rows are parts of the image's longer rows.
  OpenImage(8, 9, folder.Path().string());
  // 7 lines of 6 columns make 42 of the image's 72 cells, above the half at 36. Image lines are 9
  // cells wide, so copying 42 consecutive cells would bring in tones from outside the zone.
  Extract(1, 2, 7, 7);
  const auto rows = ToneRows(1, 2, 7, 7);
  SaveImage(folder.File("zone"), 1);
  SaveImage(folder.File("zone"), 2);
  SaveImage(folder.File("zone"), 3, AsciiDialogs("0", "0", "1"));

  EXPECT_EQ(ReadAll(folder.File("zone.raw")), Bytes(rows));
  EXPECT_EQ(ReadAll(folder.File("zone.bmp")), Bmp8(rows));
  const std::string ascii = ReadAll(folder.File("zone.asc"));
  // The body is compared from the end of the file, which leaves the header's length out of this
  // check.
  EXPECT_EQ(ascii.substr(ascii.size() - AsciiBody(rows).size()), AsciiBody(rows));
  EXPECT_TRUE(user.Messages.empty());
}

TEST_F(SavingImage, TheAsciiFormPutsTheZonesCornerFromTheDialogsValues) {
  // 100 lines; zone lines 50..59, columns 10..14; corner 100, 200 and cell size 2 typed.
  OpenImage(100, 30);
  Extract(50, 10, 59, 14);
  SaveImage(folder.File("zone"), 3, AsciiDialogs("100", "200", "2"));

  EXPECT_EQ(ReadAll(folder.File("zone.asc")),
            Crlf("ncols 5\nnrows 10\nxllcorner 120.000000\nyllcorner 280.000000\n"
                 "cellsize 2.000000\nnodata_value -9999.9999\n") +
                AsciiBody(ToneRows(50, 10, 59, 14)));
  // main keeps the raster's corner as typed; the shifted corner 120, 280 goes to the file alone.
  EXPECT_EQ(main.XMin, 100);
  EXPECT_EQ(main.YMin, 200);
  EXPECT_EQ(main.PixelSize, 2);
  EXPECT_EQ(main.OutputName, folder.File("zone.asc"));
  EXPECT_EQ(user.FormsShown,
            (std::vector<std::string>{"TExtractForm", "TUTMCoordForm", "TPixelSizeForm"}));
}

TEST_F(SavingImage, AWholeRasterSavedAsAsciiHasTheCornerTyped) {
  OpenImage(4, 3);
  Extract(0, 0, 3, 2);
  SaveImage(folder.File("whole"), 3, AsciiDialogs("500000.5", "4000000", "2.5"));
  const std::string written = ReadAll(folder.File("whole.asc"));
  // With no column to the left and no line below the zone, both offsets are zero and the typed
  // corner is written unchanged.
  EXPECT_EQ(written.substr(0, written.find("nodata")),
            Crlf("ncols 3\nnrows 4\nxllcorner 500000.500000\nyllcorner 4000000.000000\n"
                 "cellsize 2.500000\n"));
  EXPECT_EQ(main.PixelSize, 2.5);
}

TEST_F(SavingImage, TheDialogsKeepTheirValuesForTheNextSave) {
  ExtractImageZone();
  SaveImage(folder.File("first"), 3, AsciiDialogs("10", "20", "3"));
  // OK at once in both dialogs: the values typed the first time.
  SaveImage(folder.File("second"), 3, [this] {
    user.Click(main.UTMCoordForm.Ok).Click(main.PixelSizeForm.Ok);
  });
  // The header carries corner and cell size, so equal files prove that 10, 20 and 3 were used
  // again.
  EXPECT_EQ(ReadAll(folder.File("first.asc")), ReadAll(folder.File("second.asc")));
  EXPECT_EQ(user.FileDialogs[1].FilterIndex, 3);
}

TEST_F(SavingImage, AfterADemExtractionEachFormHoldsTheZonesRelief) {
  OpenDem({{10, 12, 15, 11, 9}, {13, 18, 22, 16, 10}, {15, 21, 30, 19, 12}, {14, 17, 20, 15, 11}},
          5, DemFileKind::Integer4);
  Extract(0, 1, 2, 3);
  const auto relief = GrayZone(0, 1, 2, 3);
  SaveImage(folder.File("relief"), 1);
  EXPECT_EQ(ReadAll(folder.File("relief.raw")), Bytes(relief));
  EXPECT_EQ(ReadAll(folder.File("relief.txt")), Crlf("3\n3\n1\n0\n255\n" + ZoneReport(0, 1, 2, 3)));
  SaveImage(folder.File("relief"), 3, AsciiDialogs("0", "0", "5"));
  const std::string ascii = ReadAll(folder.File("relief.asc"));
  // 12 skips the 10 characters of the nodata value and its CRLF, leaving the body alone.
  EXPECT_EQ(ascii.substr(ascii.find("-9999.9999\r\n") + 12), AsciiBody(relief));
}

TEST_F(SavingImage, TheFilesReportTheFrameTheZoneWasCutWith) {
  // A frame typed afterwards and cancelled, then one that does not fit: neither is the zone's.
  OpenImage(20, 20);
  Extract(2, 3, 4, 6);
  user.Clear(main.ExtractForm.FirstLineEdit)
      .Type(main.ExtractForm.FirstLineEdit, "9")
      .Click(main.ExtractForm.Cancel);
  main.ExtractZone();
  Extract(15, 0, 10, 5, "does not fit");
  // The form now shows the refused frame, which proves that the report below cannot come from the
  // form's fields.
  EXPECT_EQ(main.ExtractForm.FirstLine, 15);
  SaveImage(folder.File("zone"), 1);
  EXPECT_EQ(ReadAll(folder.File("zone.txt")), Crlf("3\n4\n1\n0\n255\n" + ZoneReport(2, 3, 4, 6)));
}

TEST_F(SavingImage, ACellSizeNotAboveZeroIsRefusedAndNotKept) {
  ExtractImageZone();
  SaveImage(folder.File("good"), 3, AsciiDialogs("10", "20", "3"));
  // 1e999 is beyond the range of a double, so it stands for the non-finite case; the other two are
  // finite but not above zero.
  for (const char* typed : {"0", "-3", "1e999"}) {
    SCOPED_TRACE(typed);
    // The edit still holds the 3 of the good save and is cleared before each new value.
    SaveImage(folder.File("zone"), 3, [&] {
      user.Click(main.UTMCoordForm.Ok)
          .Clear(main.PixelSizeForm.PixelSizeEdit)
          .Type(main.PixelSizeForm.PixelSizeEdit, typed)
          .Click(main.PixelSizeForm.Ok)
          .Dismiss("zone.asc is not written: the cell size must be a finite number above 0");
    });
    EXPECT_FALSE(std::filesystem::exists(folder.File("zone.asc")));
    EXPECT_EQ(folder.Entries(), 1u);  // good.asc alone, no temporary file
    EXPECT_EQ(main.PixelSize, 3);
    EXPECT_EQ(main.ExtractGeoreference.PixelSize, 3);
  }
  // rfind with position 0 can match only at the start, so this is a prefix test.
  for (const std::string& shown : MessageTexts()) EXPECT_EQ(shown.rfind("ERROR: ", 0), 0u);
}

TEST_F(SavingImage, ABaseWithoutAFileNameIsRefusedBeforeAnythingChanges) {
  ExtractImageZone();
  // A recognisable name, so that a refused save that overwrote FileName would show.
  main.FileName = "opened.raw";
  const std::string folderOnly = folder.File("");  // ends in the separator
  const std::string parent = folder.File("sub/..");
  struct Case {
    std::string base;
    std::string message;
  };
  const Case cases[] = {
      {"", "cannot save: no file name was given"},
      {folderOnly, "cannot save " + folderOnly + ": it names a folder, not a file"},
      {parent, "cannot save " + parent + ": it names a folder, not a file"},
  };
  std::vector<std::string> shown;
  for (const Case& c : cases)
    for (int filter = 1; filter <= 3; ++filter) {
      SCOPED_TRACE(c.base + " filter " + std::to_string(filter));
      SaveImage(c.base, filter, [&] { user.Dismiss(c.message); });
      shown.push_back("ERROR: " + c.message);
      EXPECT_EQ(folder.Entries(), 0u);
      // An empty base joined to its suffix would name this file in the working directory, outside
      // the scratch folder counted above.
      EXPECT_FALSE(std::filesystem::exists(".raw"));
      EXPECT_EQ(main.FileName, "opened.raw");
      EXPECT_TRUE(main.OutputName.empty());
    }
  EXPECT_EQ(MessageTexts(), shown);
  // Filter 3 is among the cases, so the base is checked before the corner and cell size dialogs.
  EXPECT_EQ(user.FormsShown, std::vector<std::string>{"TExtractForm"});  // no corner asked
}

TEST_F(SavingImage, ACancelledDialogWritesNothingAndChangesNothing) {
  ExtractImageZone();
  main.FileName = "opened.raw";
  // The count is taken after extraction, so the comparison below covers the cancelled save alone.
  const std::size_t cursorChanges = user.CursorLog.size();
  user.CancelFile(SaveResult);
  main.SaveExtractedImage();
  EXPECT_EQ(folder.Entries(), 0u);
  EXPECT_EQ(main.FileName, "opened.raw");
  EXPECT_TRUE(main.OutputName.empty());
  EXPECT_EQ(user.CursorLog.size(), cursorChanges);
}

TEST_F(SavingImage, BeforeAnyExtractionNothingIsAskedNorWritten) {
  OpenImage(8, 9, folder.Path().string());
  user.Dismiss("There is no zone to save");
  main.SaveExtractedImage();
  // The missing zone is noticed before the save dialog opens, so no file answer is scripted.
  EXPECT_TRUE(user.FileDialogs.empty());
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Caption, "ERROR");
  EXPECT_EQ(folder.Entries(), 0u);
}

}  // namespace
