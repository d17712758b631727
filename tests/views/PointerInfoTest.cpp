#include "views/PointerInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "app/MainForm.h"
#include "formats/TextNumbers.h"
#include "support/Altitudes.h"
#include "support/ScriptedUser.h"
#include "views/ViewsTestSupport.h"

using views_test::GrayPicture;
using views_test::Tone;

namespace {

TEST(PointerInfoTexts, FieldsAreWidenedAsTheirFormatsAsk) {
  EXPECT_EQ(PointerPositionText({3, 12}), "Line:     3  Column:    12 ");
  EXPECT_EQ(PointerPositionText({123456, 0}), "Line: 123456  Column:     0 ");
  EXPECT_EQ(PointerColorText(platform::RgbColor(17, 17, 17)), "Gray Tone :   17 ");
  EXPECT_EQ(PointerColorText(platform::RgbColor(1, 22, 255)), "R:   1 G:  22 B: 255  ");
  EXPECT_EQ(PointerColorText(platform::InvalidColor), "Gray Tone :   -1 ");
  EXPECT_EQ(PointerAltitudeText(1234.5), "Altitude: 1234.500 ");
  EXPECT_EQ(PointerAltitudeText(0.5), "Altitude: 0.500 ");
  EXPECT_EQ(PointerAltitudeText(-2.0004), "Altitude: -2.000 ");
  EXPECT_EQ(PointerAltitudeText(7.0), "Altitude: 7.000 ");
  EXPECT_EQ(RasterSizeText({8, 10}), "Image Size: 8 lines x 10 columns  ");
}

TEST(PointerInfoTexts, TheSignedSplitGivesTheBytesOfARealColour) {
  const ColorParts parts = SplitColor(platform::RgbColor(200, 0, 129));
  EXPECT_EQ(parts.Red, 200);
  EXPECT_EQ(parts.Green, 0);
  EXPECT_EQ(parts.Blue, 129);
  const ColorParts invalid = SplitColor(platform::InvalidColor);
  EXPECT_EQ(invalid.Red, -1);
  EXPECT_EQ(invalid.Green, -1);
  EXPECT_EQ(invalid.Blue, -1);
}

class PointerReadoutTest : public ::testing::Test {
 protected:
  void SetUp() override { main.SourceKind = RasterKind::GrayToneImage; }

  void ShowImage(RasterSize size) {
    main.Size = size;
    main.ImageForm.ShowImage(GrayPicture(size));
  }

  // Panel 2 holds this text until the readout writes it.
  void MarkPanels() {
    for (int panel = 0; panel < 4; ++panel) user.Status[panel] = "mark";
  }

  // The line and column reported at (x, y), or (-1, -1) when the panels were emptied.
  std::pair<int, int> Reported(ImageWindow& window, int x, int y) {
    window.PaintBoxMouseMove(x, y);
    if (user.Status[0].empty()) return {-1, -1};
    const std::string& text = user.Status[0];  // "Line: %5d  Column: %5d "
    return {std::stoi(text.substr(6, text.find("Column") - 6)),
            std::stoi(text.substr(text.find("Column:") + 7))};
  }

  bool AllEmpty() const {
    for (const auto& text : user.Status)
      if (!text.empty()) return false;
    return true;
  }

  ScriptedUser user;
  TMainForm main{user};
};

TEST_F(PointerReadoutTest, AGrayImageShowsPositionToneAndSizeButNoAltitude) {
  ShowImage({8, 10});
  MarkPanels();
  main.ImageForm.PaintBoxMouseMove(4, 6);
  EXPECT_EQ(user.Status[0], "Line:     6  Column:     4 ");
  EXPECT_EQ(user.Status[1], "Gray Tone : " + text::PadLeft(text::FormatInt(Tone(4, 6)), 4) + " ");
  EXPECT_EQ(user.Status[2], "mark");
  EXPECT_EQ(user.Status[3], "Image Size: 8 lines x 10 columns  ");
  // Without a cell size there is no map position: its panel is emptied.
  EXPECT_EQ(user.Status[4], "");
  EXPECT_EQ(user.StatusWrites, 4);
}

TEST_F(PointerReadoutTest, AGeoreferencedDemGivesTheMapPositionAndNamesNoDataCells) {
  ShowImage({8, 10});
  main.SourceKind = RasterKind::Dem;
  main.DemRows = AltitudesWithCell({8, 10}, 6, 4, -9999);
  main.XMin = 1000;
  main.YMin = 2000;
  main.PixelSize = 25;
  main.NoDataValue = -9999;
  main.HasNoDataValue = true;
  main.ImageForm.PaintBoxMouseMove(4, 6);
  // The centre of column 4 lies 4.5 cells right of the corner, that of line 6 of 8 lines
  // 1.5 cells above the bottom; half a cell needs one decimal.
  EXPECT_EQ(user.Status[4], "X: 1112.5  Y: 2037.5 ");
  EXPECT_EQ(user.Status[2], "Altitude: no data ");
  // Without a no-data value the same number is an altitude.
  main.HasNoDataValue = false;
  main.ImageForm.PaintBoxMouseMove(4, 6);
  EXPECT_EQ(user.Status[2], "Altitude: -9999.000 ");
  main.PixelSize = 0.5;
  main.ImageForm.PaintBoxMouseMove(4, 6);
  EXPECT_EQ(user.Status[4], "X: 1002.25  Y: 2000.75 ");
}

TEST_F(PointerReadoutTest, ADemShowsTheAltitudeUnderThePointer) {
  ShowImage({8, 10});
  main.SourceKind = RasterKind::Dem;
  main.DemRows = AltitudesWithCell({8, 10}, 6, 4, 1234.5678);
  main.ImageForm.PaintBoxMouseMove(4, 6);
  EXPECT_EQ(user.Status[2], "Altitude: 1234.568 ");

  // An altitude grid of another size is not read: the panel keeps its text.
  main.DemRows = AltitudeRows(NewDoubleGrid({7, 10}));
  user.Status[2] = "mark";
  main.ImageForm.PaintBoxMouseMove(4, 6);
  EXPECT_EQ(user.Status[2], "mark");
  main.DemRows = AltitudeRows();
  main.ImageForm.PaintBoxMouseMove(4, 6);
  EXPECT_EQ(user.Status[2], "mark");
  EXPECT_EQ(user.Status[0], "Line:     6  Column:     4 ");
}

TEST_F(PointerReadoutTest, ScreenPixelsMapToRasterPixelsAtEachFactor) {
  ShowImage({80, 100});
  ImageWindow& window = main.ImageForm;
  window.ZoomFactor = -4;  // 1:4: neighbouring screen pixels are 4 raster pixels apart
  EXPECT_EQ(Reported(window, 0, 0), std::pair(0, 0));
  EXPECT_EQ(Reported(window, 1, 2), std::pair(8, 4));
  EXPECT_EQ(Reported(window, 2, 1), std::pair(4, 8));
  window.ZoomFactor = 3;  // 3:1: three screen pixels in a row report the same column
  EXPECT_EQ(Reported(window, 0, 0), std::pair(0, 0));
  EXPECT_EQ(Reported(window, 2, 2), std::pair(0, 0));
  EXPECT_EQ(Reported(window, 3, 5), std::pair(1, 1));
  window.ZoomFactor = -1;
  EXPECT_EQ(Reported(window, 7, 9), std::pair(9, 7));
}

TEST_F(PointerReadoutTest, TheLastPixelReportsAndTheNextEmptiesEveryPanel) {
  ShowImage({8, 10});
  ImageWindow& window = main.ImageForm;
  window.ZoomFactor = 2;
  EXPECT_EQ(Reported(window, 19, 15), std::pair(7, 9));
  MarkPanels();
  EXPECT_EQ(Reported(window, 20, 15), std::pair(-1, -1));
  EXPECT_TRUE(AllEmpty());
  MarkPanels();
  EXPECT_EQ(Reported(window, 19, 16), std::pair(-1, -1));
  EXPECT_TRUE(AllEmpty());
}

TEST_F(PointerReadoutTest, JustLeftOrAboveThePaintBoxLiesOutsideTheRaster) {
  ShowImage({8, 10});
  ImageWindow& window = main.ImageForm;
  window.ZoomFactor = 4;
  EXPECT_EQ(Reported(window, 0, 2), std::pair(0, 0));
  EXPECT_EQ(Reported(window, -1, 2), std::pair(-1, -1));
  EXPECT_EQ(Reported(window, 2, -1), std::pair(-1, -1));
  EXPECT_EQ(Reported(window, -4, 2), std::pair(-1, -1));
  EXPECT_EQ(Reported(window, 2, -4), std::pair(-1, -1));
}

TEST_F(PointerReadoutTest, WithoutABitmapEveryPanelIsEmptied) {
  MarkPanels();
  main.ImageForm.PaintBoxMouseMove(0, 0);
  EXPECT_TRUE(AllEmpty());
  ShowImage({8, 10});
  main.ImageForm.FormClose();
  MarkPanels();
  main.ImageForm.PaintBoxMouseMove(0, 0);
  EXPECT_TRUE(AllEmpty());
}

TEST_F(PointerReadoutTest, ABitmapSmallerThanTheRasterSizeReadsTheInvalidColour) {
  ShowImage({8, 10});
  main.Size.Columns = 12;  // changed by a transfer, the window keeps its picture
  main.ImageForm.PaintBoxMouseMove(11, 0);
  EXPECT_EQ(user.Status[0], "Line:     0  Column:    11 ");
  EXPECT_EQ(user.Status[1], "Gray Tone :   -1 ");
  EXPECT_EQ(user.Status[3], "Image Size: 8 lines x 12 columns  ");
}

TEST_F(PointerReadoutTest, AColourPixelShowsItsThreeBytes) {
  IMAGE picture({2, 3}, ImageKind::Colour);
  picture.Fill(0, 0, 0);
  std::uint8_t* pixel = picture.Rows[1] + 3 * 2;  // blue, green, red
  pixel[0] = 30;
  pixel[1] = 20;
  pixel[2] = 10;
  main.Size = {2, 3};
  main.ImageForm.ShowImage(picture);
  main.ImageForm.PaintBoxMouseMove(2, 1);
  EXPECT_EQ(user.Status[1], "R:  10 G:  20 B:  30  ");
  main.ImageForm.PaintBoxMouseMove(0, 0);
  EXPECT_EQ(user.Status[1], "Gray Tone :    0 ");
}

TEST_F(PointerReadoutTest, TheResultWindowReadsTheZoneItShows) {
  TResultImageForm& result = main.ResultImageForm;
  main.ExtractSize = {4, 5};
  result.ShowImage(GrayPicture({4, 5}));
  main.ExtractDemRows = AltitudesWithCell({4, 5}, 3, 2, -12.25);
  main.SourceKind = RasterKind::Dem;

  // A zone extracted from a gray image, with a DEM opened since: the grid of the earlier DEM
  // zone does not describe the picture and is not read.
  main.ExtractIsDem = false;
  MarkPanels();
  result.PaintBoxMouseMove(2, 3);
  EXPECT_EQ(user.Status[0], "Line:     3  Column:     2 ");
  EXPECT_EQ(user.Status[2], "mark");
  EXPECT_EQ(user.Status[3], "Image Size: 4 lines x 5 columns  ");

  main.ExtractIsDem = true;
  result.PaintBoxMouseMove(2, 3);
  EXPECT_EQ(user.Status[2], "Altitude: -12.250 ");

  // A DEM zone whose grid is of another size is not read either.
  main.ExtractDemRows = AltitudeRows(NewDoubleGrid({4, 4}));
  MarkPanels();
  result.PaintBoxMouseMove(2, 3);
  EXPECT_EQ(user.Status[2], "mark");
}

TEST_F(PointerReadoutTest, MouseUpDoesNothing) {
  ShowImage({8, 10});
  main.ZoomButtonDown = true;
  const int writes = user.StatusWrites;
  main.ImageForm.PaintBoxMouseUp(MouseButton::Left, 3, 3);
  EXPECT_EQ(user.StatusWrites, writes);
  EXPECT_EQ(main.ImageForm.ZoomFactor, 1);
}

}  // namespace

TEST(PointerInfo, LatitudeAndLongitudeInEitherNotationAndAZoneInMapUnits) {
  const std::pair<std::array<double, 2>, std::array<const char*, 2>> cases[] = {
      {{-7.96670760455084, -34.8709475966732},
       {"Lat: -7.966708  Long: -34.870948 ", "Lat: 7\u00B058'00.15\" S  Long: 34\u00B052'15.41\" W "}},
      // 59.9999" rounds up to the next minute, and that to the next degree
      {{49.99999997, 5.0},
       {"Lat: 50.000000  Long: 5.000000 ", "Lat: 50\u00B000'00.00\" N  Long: 5\u00B000'00.00\" E "}},
  };
  for (const auto& [place, texts] : cases) {
    EXPECT_EQ(LatitudeLongitudeText(place[0], place[1], AngleNotation::DecimalDegrees), texts[0]);
    EXPECT_EQ(LatitudeLongitudeText(place[0], place[1], AngleNotation::DegreesMinutesSeconds), texts[1]);
  }
  const MapPlace grid{500000, 4100000, 25, 25, false, 0, {}};
  ZoneFrame zone;
  zone.FirstLine = 2;
  zone.LastLine = 3;
  zone.FirstColumn = 10;
  zone.LastColumn = 19;
  EXPECT_EQ(ZoneExtentText(grid, zone), "X: 500250 to 500500  Y: 4099900 to 4099950");
  // Cells 0.001 wide and 0.002 high: lines go down by the height, each axis with its decimals.
  const MapPlace tall{6, 50, 0.001, 0.002, false, 0, {}};
  EXPECT_EQ(ZoneExtentText(tall, zone), "X: 6.010 to 6.020  Y: 49.992 to 49.996");
  EXPECT_EQ(MapPositionText(tall, {2, 10}), "X: 6.0105  Y: 49.995 ");
}
