// The extraction dialog given a map extent: in the raster's map coordinates it cuts the cells
// of gdal_translate -projwin (those of extract --map), in longitudes and latitudes the
// smallest zone that holds the extent; an extent that misses the raster is refused and one
// across its edge is cut to it.

#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/OpenTestSupport.h"
#include "formats/GdalRaster.h"
#include "state/RasterValues.h"

using namespace open_test;

namespace {

using Given = TExtractForm::ZoneGiven;

struct ExtractByExtent : ::testing::Test {
  void Open(const char* dem) {
    s.user.AnswerFile("OPEN DEM", TestData(dem), 4);
    s.main.LeaveTransferModeAndOpenDem();
    ASSERT_TRUE(s.user.Messages.empty()) << s.user.Messages.front().Text;
  }
  // The dialog answered with the extent typed anew in the way given, then OK; the message
  // that follows, if one is expected, dismissed.
  void Extract(Given given, const std::string& extent, const char* message = nullptr) {
    TExtractForm& form = s.main.ExtractForm;
    platform::RadioButton& radio = given == Given::MapCoordinates ? form.MapRadio : form.LongitudeLatitudeRadio;
    s.user.Click(radio).Clear(form.ExtentEdit).Paste(form.ExtentEdit, extent).Click(form.Ok);
    if (message) s.user.Dismiss(message);
    s.main.ExtractZone();
  }
  Session s;
};

}  // namespace

TEST_F(ExtractByExtent, AnExtentCutsTheCellsItCovers) {
  Open("real-dem/olinda_dem_utm25s.asc");
  struct Case {
    Given Way;
    const char* Extent;
    RasterSize Size;
    double Left;    // of the zone, as gdal_translate places it
    double Bottom;
  };
  std::vector<Case> cases = {
      // gdal_translate -projwin 290000 9118000 295000 9112000
      {Given::MapCoordinates, "290000, 9112000, 295000, 9118000", {67, 56}, 289946.172876346041,
       9112031.325495839119},
  };
  // Around Olinda: the zone that extract --map -34.9,-8.02,-34.85,-7.97 --srs EPSG:4326 cuts.
  if (GdalBuiltIn())
    cases.push_back({Given::LongitudeLatitude, "-34.9,-8.02,-34.85,-7.97", {63, 63}, 290486.1372804427,
                     9112931.266169336});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Extent);
    Extract(c.Way, c.Extent);
    ASSERT_TRUE(s.user.Messages.empty()) << s.user.Messages.front().Text;
    EXPECT_EQ(s.main.ExtractSize, c.Size);
    const GridPlace zone = ZonePlace(s.main);
    EXPECT_NEAR(zone.Left, c.Left, 1e-6);
    EXPECT_NEAR(zone.Top - c.Size.Lines * zone.CellHeight, c.Bottom, 1e-6);
  }
}

TEST_F(ExtractByExtent, AnExtentOutsideIsRefusedAndOneAcrossTheEdgeIsCutWithACaution) {
  Open("real-dem/olinda_dem_utm25s.asc");
  Extract(Given::MapCoordinates, "280000,9100000,290000,9115000",
          "reaches beyond the raster: the zone is cut to the raster's edges");
  ASSERT_EQ(s.user.Messages.size(), 1u);
  EXPECT_EQ(s.user.Messages[0].Caption, "CAUTION");
  EXPECT_EQ(s.main.ExtractSize, (RasterSize{47, 13}));

  struct Refused {
    const char* Extent;
    const char* Error;
  };
  const Refused refused[] = {
      {"300000,9000000,310000,9010000",
       "the extent 300000.000000, 9000000.000000 to 310000.000000, 9010000.000000 misses the raster"},
      {"295000,9112000,290000,9118000", "the extent must have XMIN below XMAX and YMIN below YMAX"},
      {"290000,9112000,295000", "The extent must be four numbers XMIN, YMIN, XMAX, YMAX, not \"290000,9112000,295000\""},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.Extent);
    s.user.Messages.clear();
    Extract(Given::MapCoordinates, r.Extent, r.Error);
    ASSERT_EQ(s.user.Messages.size(), 1u);
    EXPECT_EQ(s.user.Messages[0].Caption, "ERROR");
    EXPECT_EQ(s.main.ExtractSize, (RasterSize{47, 13}));  // the zone cut before stays
  }
}

TEST_F(ExtractByExtent, ARasterWithoutACrsTakesMapCoordinatesOnlyAndADrawnZoneItsLinesAndColumns) {
  Open("real-dem/volcano.asc");  // 87 lines of 61 cells of 10 m, its corner at 0, 0
  TExtractForm& form = s.main.ExtractForm;
  s.user.Click(form.LongitudeLatitudeRadio).Click(form.Ok);
  s.main.ExtractZone();
  EXPECT_FALSE(form.LongitudeLatitudeRadio.Enabled);
  EXPECT_EQ(form.Given(), Given::LinesAndColumns);

  Extract(Given::MapCoordinates, "100,200,300,500");
  ASSERT_TRUE(s.user.Messages.empty()) << s.user.Messages.front().Text;
  EXPECT_EQ(s.main.ExtractSize, (RasterSize{30, 20}));
  const GridPlace zone = ZonePlace(s.main);
  EXPECT_DOUBLE_EQ(zone.Left, 100);
  EXPECT_DOUBLE_EQ(zone.Top, 500);

  // A zone drawn on the image is given by its cells, whatever way was chosen before.
  s.user.Click(form.Ok);
  ZoneFrame drawn;
  drawn.FirstLine = 1;
  drawn.FirstColumn = 2;
  drawn.LastLine = 3;
  drawn.LastColumn = 5;
  s.main.ExtractDrawnZone(drawn);
  ASSERT_TRUE(s.user.Messages.empty()) << s.user.Messages.front().Text;
  EXPECT_EQ(form.Given(), Given::LinesAndColumns);
  EXPECT_EQ(s.main.ExtractSize, (RasterSize{3, 4}));
}

TEST_F(ExtractByExtent, TheZoneBeingDrawnTellsItsExtentInMapUnitsAndInLatitudesAndLongitudes) {
  Open("real-dem/olinda_dem_utm25s.asc");
  ImageWindow& window = s.main.ImageForm;
  window.ZoomToActualSize();
  window.PaintBoxMouseDown(MouseButton::Left, 0, 0, true);
  window.PaintBoxMouseMove(110, 110);  // the whole raster, at 1:1
  window.FormPaint();
  ASSERT_FALSE(s.host.Outlines.empty());
  const std::string label = s.host.Outlines.back().Label;
  EXPECT_EQ(label.rfind("111 lines x 111 columns  X: 288776.250000803 to 298765.591476592  "
                        "Y: 9110771.408552948 to 9120760.750028737",
                        0),
            0u)
      << label;
  // The corners' longitudes and latitudes as gdaltransform gives them.
  if (GdalBuiltIn()) {
    EXPECT_NE(label.find("Lat: -8.040543 to -7.949822  Long: -34.916587 to -34.825577"), std::string::npos)
        << label;
  }
  window.CancelZoneDrag();
}
