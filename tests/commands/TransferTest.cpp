/*
 * Drives the Transfer command, which opens a raster and saves the whole of it in one go. Each test
 * queues its answers in the order the dialogs come (the type, the open dialog with its questions,
 * the save dialog with its own), then calls Transfer and checks the form and the files. A transfer
 * shares ExtractRows, ExtractDemRows and ExtractSize with an ordinary extraction, so a zone
 * extracted before can be replaced by it and a transferred one can be saved again by the usual
 * save commands.
 */
#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "commands/ExtractTestSupport.h"
#include "formats/TextNumbers.h"
#include "terrain/ShadeRelief.h"

namespace {

using namespace extract_test;

class Transferring : public ExtractRoad {
 protected:
  // A raw image of Tone with its descriptive file in the scratch folder.
  std::string RawImageFile(const std::string& name, int lines, int columns) {
    const std::string path = folder.File(name + ".raw");
    // The bounds given to ToneRows are inclusive, hence the last line and column are one less than
    // the counts.
    WriteAll(path, Bytes(ToneRows(0, 0, lines - 1, columns - 1)));
    // The descriptive file shares the base name of the raw file and gives the lines before the
    // columns.
    WriteAll(folder.File(name + ".txt"), Crlf(std::to_string(lines) + "\n" + std::to_string(columns) + "\n"));
    return path;
  }
  // The type chosen in the transfer dialog (its Image or Dem button; none when null).
  void ChooseType(platform::RadioButton* type) {
    // With a null type only OK is clicked, which leaves the choice to what the form remembers.
    if (type) user.Click(*type);
    user.Click(main.TransferForm.Ok);
  }
};

TEST_F(Transferring, TheOpenedImageIsSavedWholeWhateverWasOpenBefore) {
  struct Case {
    int lines, columns, filter;
  };
  // 100 x 200 differs from both cases below, so a size kept from this raster would show in the
  // files.
  OpenImage(100, 200);
  Extract(10, 20, 30, 40);  // a frame the transfer leaves alone
  for (const Case c : {Case{50, 80, 1}, Case{300, 400, 3}}) {
    SCOPED_TRACE(testing::Message() << c.lines << " x " << c.columns);
    const std::string name = "in" + std::to_string(c.lines);
    const std::string base = folder.File("out" + std::to_string(c.lines));
    ChooseType(&main.TransferForm.Image);
    user.AnswerFile("OPEN IMAGE", RawImageFile(name, c.lines, c.columns), 1);
    user.AnswerFile(SaveResult, base, c.filter);
    // The ASCII grid asks for a corner and a pixel size. Only the left edge is typed, so the
    // header below has 1000 for it and 0 for the lower edge.
    if (c.filter == 3) {
      user.Type(main.UTMCoordForm.XMinEdit, "1000").Click(main.UTMCoordForm.Ok);
      user.Type(main.PixelSizeForm.PixelSizeEdit, "5").Click(main.PixelSizeForm.Ok);
    }
    main.Transfer();

    EXPECT_EQ(main.ExtractSize.Lines, c.lines);
    EXPECT_EQ(main.ExtractSize.Columns, c.columns);
    const std::string tones = Bytes(ToneRows(0, 0, c.lines - 1, c.columns - 1));
    if (c.filter == 1) {
      EXPECT_EQ(ReadAll(base + ".raw"), tones);
      EXPECT_EQ(ReadAll(base + ".txt"),
                Crlf(std::to_string(c.lines) + "\n" + std::to_string(c.columns) + "\n1\n0\n255\n" +
                     ZoneReport(0, 0, c.lines - 1, c.columns - 1)));
    } else {
      // Every value of the raw file, in the same order; the raster's own lowest line.
      std::string body;
      // The cast matters where char is signed: a tone of 200 would otherwise be written as -56.
      for (const char v : tones) body += std::to_string(static_cast<std::uint8_t>(v)) + "\t";
      EXPECT_EQ(ReadAll(base + ".asc"),
                Crlf("ncols 400\nnrows 300\nxllcorner 1000.000000\nyllcorner 0.000000\n"
                     "cellsize 5.000000\nnodata_value -9999.9999\n") +
                    body);
    }
    EXPECT_TRUE(main.TransferMode);
    EXPECT_FALSE(main.ExtractIsDem);
    EXPECT_EQ(main.ExtractForm.FirstLine, 10);
    EXPECT_EQ(main.ExtractForm.LastColumn, 40);
  }
  EXPECT_TRUE(user.Messages.empty());
}

TEST_F(Transferring, ADemKeepsItsOwnAltitudeRangeCornerAndWholeFrame) {
  const std::string path = folder.File("dem.asc");
  WriteAll(path, "ncols 3\nnrows 2\nxllcorner 500\nyllcorner 7000\ncellsize 25\n"
                 "nodata_value -9999\n12.5 -3 40\n7 30.25 8\n");
  OpenImage(10, 12);
  Extract(1, 1, 2, 2);  // an image zone and a frame of its own
  ChooseType(&main.TransferForm.Dem);
  user.AnswerFile("OPEN DEM", path, 4);
  user.Click(main.FinalDynScaleForm.Centimeters).Click(main.FinalDynScaleForm.Ok);
  user.AnswerFile(SaveDemTitle, folder.File("cm"), 1);
  user.Dismiss("1 of the 6 altitudes");  // -3 m has no 16-bit value
  main.Transfer();
  EXPECT_TRUE(main.ExtractIsDem);
  EXPECT_EQ(main.ZoneRange.Min(), -3);
  EXPECT_EQ(main.ZoneRange.Max(), 40);
  EXPECT_TRUE(main.TransferMode);

  // The zone held is the DEM: the tool buttons save it with the whole raster's frame.
  user.Click(main.FinalDynScaleForm.Ok);
  SaveDem(folder.File("cm"), 2);
  // Altitudes are multiplied by the 100 of centimeters: 12.5 gives 1250, 30.25 gives 3025, and -3
  // gives -300, which a signed four-byte value holds.
  EXPECT_EQ(ReadAll(folder.File("cm_m4.raw")), Le32({1250, -300, 4000, 700, 3025, 800}));
  EXPECT_EQ(ReadAll(folder.File("cm_m4.txt")),
            Crlf("2\n3\n4\n-3.000000\n40.000000\n25.000000\n"));
  // so that integer 2 can hold the zone
  main.ExtractDemRows = WithCellChanged(main.ExtractDemRows, 0, 1, 3);
  user.Click(main.FinalDynScaleForm.Ok);
  SaveDem(folder.File("cm"), 1);
  // Only the rows were changed, yet the lowest altitude written is still -3: the range comes from
  // what the transfer stored and is not computed again from the rows.
  EXPECT_EQ(ReadAll(folder.File("cm_m2.txt")),
            Crlf("2\n3\n2\n-3.000000\n40.000000\n25.000000\n" + ZoneReport(0, 0, 1, 2)));
  user.Click(main.FinalDynScaleForm.Ok);
  SaveDem(folder.File("grid"), 3);
  const std::string written = ReadAll(folder.File("grid.asc"));
  EXPECT_EQ(written.substr(0, written.find("cellsize")),
            Crlf("ncols 3\nnrows 2\nxllcorner 500.000000\nyllcorner 7000.000000\n"));
}

TEST_F(Transferring, ADemTransferWithNoDemOpenSavesNothing) {
  OpenImage(10, 12);
  ChooseType(&main.TransferForm.Dem);
  user.CancelFile("OPEN DEM");
  user.Dismiss("No DEM is open to transfer");
  main.Transfer();
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Caption, "ERROR");
  // The count of one is the cancelled open dialog itself.
  EXPECT_EQ(user.FileDialogs.size(), 1u);  // no save dialog
  EXPECT_FALSE(main.ExtractRows);
  EXPECT_TRUE(main.TransferMode);
}

TEST_F(Transferring, ACancelledOpenTransfersTheRasterOpenBefore) {
  OpenImage(3, 4, folder.Path().string());
  ChooseType(&main.TransferForm.Image);
  user.CancelFile("OPEN IMAGE");
  user.AnswerFile(SaveResult, folder.File("kept"), 1);
  main.Transfer();
  EXPECT_EQ(ReadAll(folder.File("kept.raw")), Bytes(ToneRows(0, 0, 2, 3)));
  // Entry 0 is the cancelled open dialog and entry 1 the save dialog, which starts in the folder
  // given for the raster opened before.
  EXPECT_EQ(user.FileDialogs[1].InitialDir, folder.Path().string());
}

TEST_F(Transferring, AFileChosenAndNotOpenedEndsTheTransferWithNothingSaved) {
  WriteAll(folder.File("not_a_grid.asc"), "these are not the six header lines\n");
  // Eight bytes for 2 x 2 cells make two bytes each, but dem.txt stops after lines and columns and
  // says nothing of it; this open ends at the dialog that asks for the number of bytes.
  WriteAll(folder.File("dem.raw"), std::string(8, '\x01'));
  WriteAll(folder.File("dem.txt"), Crlf("2\n2\n"));
  struct Case {
    const char* name;
    bool dem;
    // Held as a function so that its answers are queued after the clicks of ChooseType and only
    // for the case being run; queued while the table is built, the answers of all the cases would
    // run together.
    std::function<void()> answerOpen;  // the open's dialogs, up to where it ends
  };
  const Case cases[] = {
      {"no such image", false,
       [&] { user.AnswerFile("OPEN IMAGE", folder.File("none.raw"), 1).Dismiss("cannot open"); }},
      {"not an ASCII grid", true,
       [&] { user.AnswerFile("OPEN DEM", folder.File("not_a_grid.asc"), 4).Dismiss(); }},
      {"bytes dialog cancelled", true,
       [&] { user.AnswerFile("OPEN DEM", folder.File("dem.raw"), 3).Click(main.NumBytesForm.Cancel); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A raster open and a zone held that a save would write under the new name.
    if (c.dem)
      OpenDem({{1, 2, 3}, {4, 5, 6}}, 1, DemFileKind::Ascii);
    else
      OpenImage(2, 3);
    Extract(0, 0, 1, 1);
    // The list of file dialogs grows from case to case, so each case counts from where it starts.
    const std::size_t dialogs = user.FileDialogs.size();
    ChooseType(c.dem ? &main.TransferForm.Dem : &main.TransferForm.Image);
    c.answerOpen();
    main.Transfer();
    EXPECT_EQ(user.FileDialogs.size(), dialogs + 1);  // the open's, and no save dialog
    EXPECT_EQ(folder.Entries(), 3u);                  // the files made above
    // The raster open is 2 x 3 and the zone 2 x 2, so two columns show that the zone was not
    // replaced by the whole raster.
    EXPECT_EQ(main.ExtractSize.Lines, 2);
    EXPECT_EQ(main.ExtractSize.Columns, 2);
    EXPECT_TRUE(main.TransferMode);
    EXPECT_TRUE(user.Done());
  }
}

TEST_F(Transferring, OkWithoutATypeRepeatsTheLastOneAndOnFirstUseOnlyBlanksTheZone) {
  OpenImage(10, 12);
  Extract(0, 0, 4, 4);
  ChooseType(nullptr);
  main.Transfer();
  EXPECT_TRUE(user.FileDialogs.empty());  // nothing opened or saved
  EXPECT_TRUE(main.TransferMode);
  // The 5 x 5 zone gives way to blank grids of the open raster's size, 10 x 12, for tones and
  // altitudes alike.
  EXPECT_EQ(main.ExtractSize.Lines, 10);
  EXPECT_EQ(main.ExtractSize.Columns, 12);
  // The sizes are asserted before cells are read, since [9][11] is the last cell of a 10 x 12 grid
  // and would lie outside a smaller one.
  ASSERT_TRUE(main.ExtractRows.HasSize({10, 12}));
  ASSERT_TRUE(main.ExtractDemRows.HasSize({10, 12}));
  EXPECT_EQ(main.ExtractRows[0][1], 0);  // blank, not the image
  EXPECT_EQ(main.ExtractRows[9][11], 0);
  EXPECT_EQ(main.ExtractDemRows.At(9, 11), 0.0);
  EXPECT_FALSE(main.ExtractIsDem);

  ChooseType(&main.TransferForm.Image);
  user.CancelFile("OPEN IMAGE").CancelFile(SaveResult);
  main.Transfer();
  ChooseType(nullptr);  // the image again
  user.CancelFile("OPEN IMAGE").CancelFile(SaveResult);
  main.Transfer();
  // Two transfers with an open and a save dialog each make four, which proves that the second one,
  // given no type, took the image again.
  EXPECT_EQ(user.FileDialogs.size(), 4u);
  // The type repeated is not read from the button, which is found unchecked after the transfer.
  EXPECT_FALSE(main.TransferForm.Image.Checked);
}

}  // namespace

namespace {

// A transfer opens without showing, so the relief of the DEM it holds is shaded only when its
// image is saved; that shading can be stopped, and then nothing is saved.
TEST_F(Transferring, TheReliefOfATransferredDemIsShadedWhenItsImageIsSavedAndCanBeStopped) {
  const std::string path = folder.File("dem.asc");
  WriteAll(path, "ncols 3\nnrows 2\nxllcorner 500\nyllcorner 7000\ncellsize 25\n"
                 "nodata_value -9999\n12.5 -3 40\n7 30.25 8\n");
  main.TransferMode = true;  // after a first transfer, opens no longer show
  ChooseType(&main.TransferForm.Dem);
  user.AnswerFile("OPEN DEM", path, 4);
  user.Click(main.FinalDynScaleForm.Centimeters).Click(main.FinalDynScaleForm.Ok);
  // Filter 2 writes four-byte altitudes, so -3 m brings no message to dismiss here, unlike filter
  // 1.
  user.AnswerFile(SaveDemTitle, folder.File("cm"), 2);
  main.Transfer();
  ASSERT_TRUE(main.ExtractIsDem);
  // The altitudes are held but no tones yet; empty ExtractRows are the sign that the relief is
  // still to be shaded.
  EXPECT_FALSE(main.ExtractRows);

  // Counted after the DEM has been saved, so the comparison below sees only what the stopped image
  // save might leave.
  const auto files = std::distance(std::filesystem::directory_iterator(folder.Path()), {});
  // The work is cancelled at its first progress report, after the file has been chosen, which is
  // why the report can name the target.
  user.AnswerFile(SaveResult, folder.File("relief"), 1).CancelWorkAtReport(1);
  main.SaveExtractedImage();
  ASSERT_FALSE(user.ProgressReports.empty());
  EXPECT_EQ(user.ProgressReports.back().What, "Shading " + folder.File("relief"));
  EXPECT_TRUE(user.ProgressReports.back().Cancelled);
  EXPECT_TRUE(user.Messages.empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), files);
  // The stopped shading must not leave partly filled rows behind, or the next save would take them
  // for a finished relief.
  EXPECT_FALSE(main.ExtractRows);

  SaveImage(folder.File("relief"), 1);
  const double meters[2][3] = {{12.5, -3, 40}, {7, 30.25, 8}};
  DoubleGrid dem = NewDoubleGrid({2, 3});
  for (int line = 0; line < 2; ++line)
    for (int column = 0; column < 3; ++column) dem[line][column] = meters[line][column];
  ByteGrid gray = NewByteGrid({2, 3});
  // The expected tones come from ShadeRelief itself, with the file's cell size of 25, so this
  // checks what the save feeds to the shading and not the shading formula.
  ShadeRelief(dem, 25, {2, 3}, gray);
  // Six bytes are read from the first line on, which relies on the grid keeping its two lines of
  // three one after the other.
  EXPECT_EQ(ReadAll(folder.File("relief.raw")),
            std::string(reinterpret_cast<const char*>(gray[0]), 6));
}

}  // namespace
