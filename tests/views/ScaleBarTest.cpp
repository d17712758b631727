// The scale bar of the image windows: a round length and its pixels at the zoom in force,
// right on a projected grid and on a geographic one at the latitude in view.

#include "views/ScaleBar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "commands/OpenTestSupport.h"
#include "formats/TextNumbers.h"
#include "views/ZoomScale.h"

using namespace open_test;

TEST(ScaleBar, TheLongestRoundLengthThatFits) {
  struct Case {
    double PixelsPerMeter;
    int MostPixels;
    int Pixels;
    const char* Label;
  };
  for (const Case& c : {Case{1.0, 150, 100, "100 m"}, Case{0.1, 150, 100, "1 km"},
                        Case{2.0, 100, 100, "50 m"}, Case{1000, 150, 100, "0.1 m"},
                        Case{0.001, 120, 100, "100 km"}, Case{0.04, 100, 80, "2 km"}}) {
    SCOPED_TRACE(c.PixelsPerMeter);
    const ScaleBar bar = RoundScaleBar(c.PixelsPerMeter, c.MostPixels);
    EXPECT_EQ(bar.Pixels, c.Pixels);
    EXPECT_EQ(bar.Label, c.Label);
  }
  EXPECT_EQ(RoundScaleBar(0, 100).Pixels, 0);
  EXPECT_EQ(RoundScaleBar(std::nan(""), 100).Pixels, 0);
}

TEST(ScaleBar, ItMeasuresTheCellsOfAUtmAndOfAGeographicGridAndCanBeTurnedOff) {
  struct Case {
    const char* Dem;
    double MetersPerCell;  // across, in the middle of the grid
  };
  // 30 arc-seconds of longitude at 49.8° N are about 599 m.
  // The CRS is read from its text, so a build without GDAL measures both alike.
  const std::vector<Case> cases = {
      {"real-dem/olinda_dem_utm25s.asc", 89.994067349451},
      {"real-dem/elev_lux.asc", 1.0 / 120 * 111320 * std::cos(49.8 * 3.14159265358979 / 180)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Dem);
    Session s;
    s.host.SetClientSize(300, 200);
    s.user.AnswerFile("OPEN DEM", TestData(c.Dem), 4);
    s.main.LeaveTransferModeAndOpenDem();
    ASSERT_TRUE(s.user.Messages.empty()) << s.user.Messages.front().Text;
    s.host.ScaleBars.clear();
    s.main.ImageForm.FormPaint();
    ASSERT_FALSE(s.host.ScaleBars.empty());
    const RecordingWindowHost::DrawnScaleBar bar = s.host.ScaleBars.back();
    const double pixelsPerMeter = ZoomScale<double>(s.main.ImageForm.ZoomFactor) / c.MetersPerCell;
    const double meters = text::ParseReal(bar.Label).Value * (bar.Label.find("km") != std::string::npos ? 1000 : 1);
    EXPECT_NEAR(bar.Pixels, meters * pixelsPerMeter, 0.01 * bar.Pixels + 1) << bar.Label;
    EXPECT_LE(bar.Pixels, 100);

    s.main.ShowScaleBar = false;
    s.host.ScaleBars.clear();
    s.main.ImageForm.FormPaint();
    EXPECT_TRUE(s.host.ScaleBars.empty());
  }
}
