/*
 * Runs the extraction command of a main form against a scripted dialog and checks what it leaves
 * behind. A test typically puts a raster straight into the form's state, queues the dialog's
 * answers and then calls ExtractZone, which takes those answers as it runs, so the script must
 * come first. The result is compared in the extracted rows, in the result window's bitmap and in
 * the state beside them: size, altitude range, DEM flag, cursor and messages. Expected tones come
 * from the Tone formula for images and from the raster's own relief for DEMs. Refused or cancelled
 * frames must leave whatever zone there was before.
 */
#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/ExtractTestSupport.h"

namespace {

using namespace extract_test;
using platform::RgbColor;

// The blanks at both ends belong to the caption, since it is compared for exact equality.
constexpr const char* ResultCaption = " EXTRACTED ZONE ";

// Adds two ways to read a zone back, from the extracted rows and from the window's pixels, so that
// a test can tell a wrong cut from a wrong drawing.
class Extraction : public ExtractRoad {
 protected:
  // The bytes of ExtractRows, row after row.
  std::string ZoneBytes() const {
    std::string bytes;
    // Goes through the row pointers one at a time, because the rows of a zone that shares the
    // raster's cells lie a whole raster row apart and not one behind the other. A zone of 4 lines
    // and 6 columns gives 24 bytes.
    for (int line = 0; line < main.ExtractRows.Lines(); ++line)
      bytes.append(reinterpret_cast<const char*>(main.ExtractRows[line]),
                   static_cast<std::size_t>(main.ExtractRows.Columns()));
    return bytes;
  }

  // Pixels of the result window's bitmap that differ from the rows given.
  int WindowMismatches(const std::vector<std::vector<std::uint8_t>>& rows) const {
    const platform::Bitmap* bitmap = main.ResultImageForm.Bitmap();
    // Returns -1 when there is no bitmap or its size is wrong, so that a comparison with 0 fails
    // instead of passing with no pixel looked at. The rows given must not be empty, as the width
    // is taken from the first.
    if (!bitmap || bitmap->Height() != static_cast<int>(rows.size()) ||
        bitmap->Width() != static_cast<int>(rows[0].size()))
      return -1;
    int mismatches = 0;
    for (int line = 0; line < bitmap->Height(); ++line)
      for (int column = 0; column < bitmap->Width(); ++column) {
        const int tone = rows[line][column];
        // GetPixel takes the column first, while the rows are indexed by line first. A gray pixel
        // has the tone in all three channels.
        if (bitmap->GetPixel(column, line) != RgbColor(tone, tone, tone)) ++mismatches;
      }
    return mismatches;
  }
};

TEST_F(Extraction, AnImageZoneIsCopiedAndShownInFrontOfTheResultWindow) {
  OpenImage(10, 12);
  // These three values are planted as if a DEM zone had been cut before. The image extraction must
  // turn the flag off but leave the 1 × 1 altitudes and the range 7 to 8 as they are.
  main.ZoneRange = AltitudeRange{7, 8};  // an image extraction leaves the altitudes alone
  main.ExtractDemRows = AltitudeRows(NewDoubleGrid({1, 1}));
  main.ExtractIsDem = true;
  Extract(2, 3, 5, 8);

  EXPECT_EQ(main.ExtractSize.Lines, 4);
  EXPECT_EQ(main.ExtractSize.Columns, 6);
  ASSERT_TRUE(main.ExtractRows.HasSize({4, 6}));
  EXPECT_EQ(ZoneBytes(), Bytes(ToneRows(2, 3, 5, 8)));
  EXPECT_FALSE(main.ExtractIsDem);
  EXPECT_TRUE(main.ExtractDemRows.HasSize({1, 1}));
  EXPECT_EQ(main.ZoneRange.Min(), 7);
  EXPECT_EQ(main.ZoneRange.Max(), 8);

  EXPECT_EQ(main.ResultCaption, ResultCaption);
  EXPECT_EQ(resultHost.CurrentCaption, ResultCaption);
  EXPECT_EQ(resultHost.BringToFrontCalls, 1);
  EXPECT_FALSE(resultHost.Draws.empty());  // painted at once
  EXPECT_EQ(WindowMismatches(ToneRows(2, 3, 5, 8)), 0);
  EXPECT_EQ(user.Cursor, platform::CursorArrow);
  EXPECT_FALSE(main.ExtractForm.Cancelled);
  EXPECT_TRUE(user.Messages.empty());
}

TEST_F(Extraction, ZonesFromOneCellToTheWholeRaster) {
  struct Case {
    int firstLine, firstColumn, lastLine, lastColumn;
    bool shared;  // at least half the raster's cells: the zone's tones are the raster's own
  };
  OpenImage(10, 12);
  // The raster has 120 cells, so half is 60. The first frame has 120 cells and the second 9 × 9 =
  // 81, and both share; the others have 1, 12 and 10 and are copied.
  for (const Case c : {Case{0, 0, 9, 11, true}, Case{1, 2, 9, 10, true}, Case{4, 7, 4, 7, false},
                       Case{9, 0, 9, 11, false}, Case{0, 11, 9, 11, false}}) {
    SCOPED_TRACE(testing::Message() << c.firstLine << "," << c.firstColumn << " to "
                                    << c.lastLine << "," << c.lastColumn);
    Extract(c.firstLine, c.firstColumn, c.lastLine, c.lastColumn);
    EXPECT_EQ(main.ExtractSize.Lines, c.lastLine - c.firstLine + 1);
    EXPECT_EQ(main.ExtractSize.Columns, c.lastColumn - c.firstColumn + 1);
    const auto rows = ToneRows(c.firstLine, c.firstColumn, c.lastLine, c.lastColumn);
    EXPECT_EQ(ZoneBytes(), Bytes(rows));
    EXPECT_EQ(WindowMismatches(rows), 0);
    // Compares addresses, not tones: a shared zone's first row points into the raster's own row at
    // the first column, a copied one points elsewhere. The tones are equal either way, so the
    // checks above cannot tell the two apart.
    EXPECT_EQ(main.ExtractRows[0] == main.GrayRows[c.firstLine] + c.firstColumn, c.shared);
  }
  EXPECT_TRUE(user.Messages.empty());
}

TEST_F(Extraction, ADemZoneKeepsItsAltitudesItsTrueRangeAndShowsItsPartOfTheRelief) {
  // The zone holds 12.5, 20, 30.25, 18, 14 and 29, and the cells around it are 50 or more. A range
  // taken over the whole raster would therefore end at 78 and not at 30.25.
  OpenDem({{50, 51, 52, 53, 54},
           {60, 12.5, 20, 61, 62},
           {63, 30.25, 18, 64, 65},
           {66, 14, 29, 67, 68},
           {69, 70, 71, 72, 73},
           {74, 75, 76, 77, 78}},
          10, DemFileKind::Integer4);
  Extract(1, 1, 3, 2);

  ASSERT_TRUE(main.ExtractDemRows.HasSize({3, 2}));
  EXPECT_TRUE(main.ExtractIsDem);
  EXPECT_EQ(main.ExtractDemRows.At(0, 0), 12.5);
  EXPECT_EQ(main.ExtractDemRows.At(1, 0), 30.25);
  EXPECT_EQ(main.ExtractDemRows.At(2, 1), 29);
  EXPECT_EQ(main.ZoneRange.Min(), 12.5);
  EXPECT_EQ(main.ZoneRange.Max(), 30.25);
  // The relief computed for the whole DEM, not for the zone alone.
  EXPECT_EQ(ZoneBytes(), Bytes(GrayZone(1, 1, 3, 2)));
  EXPECT_EQ(WindowMismatches(GrayZone(1, 1, 3, 2)), 0);
  EXPECT_EQ(resultHost.CurrentCaption, ResultCaption);
  EXPECT_EQ(user.Cursor, platform::CursorArrow);
}

TEST_F(Extraction, TheAltitudeRangeIsTheZonesOwnWhateverItsSign) {
  struct Case {
    std::vector<double> altitudes;
    double min, max;
  };
  // Each row catches a different wrong start of the search: a maximum begun at 0 would stay 0 for
  // the negative altitudes, a minimum begun at 0 would stay 0 for the large ones, and equal
  // altitudes must give a range of zero width.
  const Case cases[] = {
      {{-3.5, -0.25, -1, -2}, -3.5, -0.25},
      {{1000000.5, 2000000, 1500000, 1000001}, 1000000.5, 2000000},
      {{7, 7, 7, 7}, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.min);
    OpenDem({{c.altitudes[0], c.altitudes[1]}, {c.altitudes[2], c.altitudes[3]}}, 1,
            DemFileKind::Integer4);
    Extract(0, 0, 1, 1);
    EXPECT_EQ(main.ZoneRange.Min(), c.min);
    EXPECT_EQ(main.ZoneRange.Max(), c.max);
  }
}

TEST_F(Extraction, TheWarningForTooBigALineEndsOnceTheEditIsCorrected) {
  OpenImage(500, 40);
  // 6 and 60 pass, 600 warns; a digit is deleted once the box is dismissed.
  user.Type(main.ExtractForm.FirstLineEdit, "50")
      .Type(main.ExtractForm.LastLineEdit, "600")
      .Dismiss("The Line value is too big")
      .Backspace(main.ExtractForm.LastLineEdit)
      .Type(main.ExtractForm.LastColumnEdit, "39")
      .Click(main.ExtractForm.Ok);
  main.ExtractZone();
  // The single message is the one shown while typing; the extraction itself adds none once the
  // edit reads 60.
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Caption, "ERROR");
  EXPECT_EQ(main.ExtractForm.LastLine, 60);
  EXPECT_EQ(main.ExtractSize.Lines, 11);
  EXPECT_EQ(main.ExtractSize.Columns, 40);
  EXPECT_EQ(ZoneBytes(), Bytes(ToneRows(50, 0, 60, 39)));
}

TEST_F(Extraction, OnlyCancelPreventsTheExtraction) {
  OpenImage(10, 12);
  user.Type(main.ExtractForm.LastLineEdit, "3")
      .Type(main.ExtractForm.LastColumnEdit, "4")
      .Click(main.ExtractForm.Cancel);
  main.ExtractZone();
  EXPECT_FALSE(main.ExtractRows);
  EXPECT_EQ(main.ExtractSize.Lines, 0);
  // The command clears the flag after acting on it, so that a cancel does not carry over to the
  // next use of the dialog.
  EXPECT_FALSE(main.ExtractForm.Cancelled);
  EXPECT_EQ(resultHost.BringToFrontCalls, 0);
  EXPECT_EQ(main.ResultImageForm.Bitmap(), nullptr);

  // The close box extracts with the values shown.
  user.CloseBox(main.ExtractForm);
  main.ExtractZone();
  EXPECT_EQ(main.ExtractSize.Lines, 4);
  EXPECT_EQ(main.ExtractSize.Columns, 5);
  EXPECT_EQ(ZoneBytes(), Bytes(ToneRows(0, 0, 3, 4)));
  EXPECT_EQ(resultHost.BringToFrontCalls, 1);
}

TEST_F(Extraction, ASecondUseOffersThePreviousFrameAndExtractsIntoNewGrids) {
  OpenImage(10, 12);
  Extract(1, 2, 3, 4);
  const std::uint8_t* firstRow = main.ExtractRows[0];
  user.Click(main.ExtractForm.Ok);
  main.ExtractZone();
  EXPECT_EQ(main.ExtractForm.FirstColumnEdit.Text, "2");
  EXPECT_EQ(main.ExtractForm.LastLineEdit.Text, "3");
  EXPECT_EQ(ZoneBytes(), Bytes(ToneRows(1, 2, 3, 4)));
  // The frame has 9 of 120 cells, under half, so its rows are a copy. Had they been shared with
  // the raster, both extractions would give the same address.
  EXPECT_NE(main.ExtractRows[0], firstRow);
  EXPECT_EQ(resultHost.BringToFrontCalls, 2);
}

TEST_F(Extraction, AFrameThatDoesNotFitIsRefusedSayingWhichBoundFails) {
  struct Case {
    const char* name;
    int firstLine, firstColumn, lastLine, lastColumn;
    const char* says;
  };
  const Case cases[] = {
      {"first line beyond the last", 5, 0, 3, 4, "the first line (5) is beyond the last line (3)"},
      {"first column beyond the last", 0, 9, 3, 4,
       "the first column (9) is beyond the last column (4)"},
      {"negative first line", -2, 0, 3, 4, "the first line (-2) is below 0"},
      {"negative first column", 0, -1, 3, 4, "the first column (-1) is below 0"},
      {"negative last column", 0, 0, 3, -1, "the last column (-1) is below 0"},
  };
  // One form and one user serve all the cases, so the messages are emptied each time to keep the
  // count at one. No case makes a zone, which is why the rows and the size can be checked as still
  // empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user.Messages.clear();
    OpenImage(10, 12);
    user.SetCursor(MagnifierCursor);  // the Zoom button is down
    Extract(c.firstLine, c.firstColumn, c.lastLine, c.lastColumn, c.says);
    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_EQ(user.Messages[0].Caption, "ERROR");
    EXPECT_EQ(user.Messages[0].Icon, platform::MessageIcon::Warning);
    EXPECT_NE(user.Messages[0].Text.find("does not fit the raster of 10 lines and 12 columns"),
              std::string::npos)
        << user.Messages[0].Text;
    EXPECT_NE(user.Messages[0].Text.find(c.says), std::string::npos) << user.Messages[0].Text;
    EXPECT_FALSE(main.ExtractRows);
    EXPECT_EQ(main.ExtractSize.Lines, 0);
    EXPECT_EQ(resultHost.BringToFrontCalls, 0);
    // A refused extraction ends with the arrow too, whatever the Zoom button shows.
    EXPECT_EQ(user.Cursor, platform::CursorArrow);
  }
}

TEST_F(Extraction, TextThatIsNotANumberIsRefusedLikeAFrameThatDoesNotFit) {
  OpenImage(10, 12);
  Extract(1, 1, 3, 3);
  // "abc" would be line 0, and " 4" with its blank and "7px" with its letters stay numbers.
  for (platform::Edit* edit : {&main.ExtractForm.FirstLineEdit, &main.ExtractForm.FirstColumnEdit,
                               &main.ExtractForm.LastLineEdit, &main.ExtractForm.LastColumnEdit})
    user.Clear(*edit);
  user.Type(main.ExtractForm.FirstLineEdit, "abc")
      .Type(main.ExtractForm.FirstColumnEdit, " 4")
      .Type(main.ExtractForm.LastLineEdit, "7px")
      .Type(main.ExtractForm.LastColumnEdit, "-")
      .Click(main.ExtractForm.Ok)
      .Dismiss("does not fit the raster of 10 lines and 12 columns");
  main.ExtractZone();
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Caption, "ERROR");
  // The text is compared whole: two reasons and no third show that " 4" and "7px" were accepted as
  // 4 and 7.
  EXPECT_EQ(user.Messages[0].Text,
            "The zone does not fit the raster of 10 lines and 12 columns:\n"
            "the first line (\"abc\") is not a number\n"
            "the last column (\"-\") is not a number");
  EXPECT_EQ(main.ExtractFrame.FirstLine, 1);  // the first zone stays
  EXPECT_EQ(main.ExtractSize.Lines, 3);
  EXPECT_EQ(user.Cursor, platform::CursorArrow);
}

TEST_F(Extraction, AFrameTypedForALargerRasterIsRefusedAfterASmallerOneIsOpened) {
  OpenImage(100, 100);
  Extract(10, 20, 80, 90);
  OpenImage(50, 60);
  user.Click(main.ExtractForm.Ok).Dismiss("does not fit");  // the previous frame, unchanged
  main.ExtractZone();
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_NE(user.Messages[0].Text.find("the last line (80) is beyond the raster's last line (49)"),
            std::string::npos)
      << user.Messages[0].Text;
  EXPECT_NE(
      user.Messages[0].Text.find("the last column (90) is beyond the raster's last column (59)"),
      std::string::npos)
      << user.Messages[0].Text;
  // 80 - 10 + 1 = 71 lines: the refusal changes neither the size nor the frame of the zone cut
  // from the larger raster.
  EXPECT_EQ(main.ExtractSize.Lines, 71);  // the first zone stays
  EXPECT_EQ(main.ExtractFrame.LastLine, 80);
}

TEST_F(Extraction, WithNoRasterOpenTheDialogIsNotEvenShown) {
  // Nothing opened yet; then a DEM whose grids are not of the size the state gives.
  user.Dismiss("No raster is open").Dismiss("No raster is open");
  main.ExtractZone();
  OpenDem({{1, 2}, {3, 4}}, 1, DemFileKind::Integer4);
  // The grids hold 2 lines while the state now claims 3. Such a state is treated as no raster at
  // all, before the dialog could offer a frame that reaches past the grids.
  main.Size.Lines = 3;
  main.ExtractZone();
  EXPECT_TRUE(user.FormsShown.empty());
  ASSERT_EQ(user.Messages.size(), 2u);
  for (const auto& message : user.Messages) {
    EXPECT_EQ(message.Caption, "ERROR");
    EXPECT_NE(message.Text.find("No raster is open"), std::string::npos);
  }
  EXPECT_FALSE(main.ExtractRows);
}

TEST_F(Extraction, AnImageOpenedAfterADemIsExtractedAlone) {
  OpenDem({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 1, DemFileKind::Integer4);
  Extract(0, 0, 2, 2);
  ASSERT_TRUE(main.ExtractIsDem);
  OpenImage(10, 12);
  user.Click(main.ExtractForm.Ok);
  main.ExtractZone();
  EXPECT_FALSE(main.ExtractIsDem);
  EXPECT_EQ(ZoneBytes(), Bytes(ToneRows(0, 0, 2, 2)));
  // The largest altitude of the DEM zone is 9. An image has no altitudes, so the range stays from
  // the earlier extraction and the flag alone tells that it does not describe the present zone.
  EXPECT_EQ(main.ZoneRange.Max(), 9);  // from the DEM zone, untouched
}

}  // namespace
