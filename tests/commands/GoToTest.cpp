// Go to: the cell of a point typed in map coordinates or in longitude and latitude, scrolled
// into the image window and marked there.

#include "commands/Commands.h"

#include <gtest/gtest.h>

#include "commands/OpenTestSupport.h"
#include "formats/GdalRaster.h"

using namespace open_test;

TEST(GoTo, APointInMapCoordinatesOrLongitudeAndLatitudeMarksItsCellAndAWrongOneSaysWhy) {
  Session s;
  s.user.AnswerFile("OPEN DEM", TestData("real-dem/olinda_dem_utm25s.asc"), 4);
  s.main.LeaveTransferModeAndOpenDem();
  ASSERT_TRUE(s.user.Messages.empty()) << s.user.Messages.front().Text;
  TGoToForm& form = s.main.GoToForm;
  // The point and the CRS typed anew, then OK.
  auto answer = [&](const std::string& point, const std::string& crs) {
    s.user.Clear(form.PointEdit).Paste(form.PointEdit, point).Clear(form.CrsEdit);
    if (!crs.empty()) s.user.Paste(form.CrsEdit, crs);
    s.user.Click(form.Ok);
  };
  struct Case {
    const char* Point;
    const char* Crs;
    CellPosition Cell;  // as gdallocationinfo names it
  };
  std::vector<Case> cases = {{"290000, 9113000", "", {86, 13}}};
  if (GdalBuiltIn()) cases.push_back({"-34.87,-8.0", "EPSG:4326", {61, 56}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Point);
    answer(c.Point, c.Crs);
    s.main.GoTo();
    ASSERT_TRUE(s.user.Messages.empty()) << s.user.Messages.front().Text;
    ASSERT_TRUE(s.main.ImageForm.DrawnZone());
    const ZoneFrame zone = *s.main.ImageForm.DrawnZone();
    EXPECT_EQ(zone.FirstLine, c.Cell.Line);
    EXPECT_EQ(zone.LastLine, c.Cell.Line);
    EXPECT_EQ(zone.FirstColumn, c.Cell.Column);
    EXPECT_EQ(zone.LastColumn, c.Cell.Column);
  }
  for (const char* point : {"290000", "a, b", "280000, 9130000"}) {
    answer(point, "");
    s.user.Dismiss();
    s.main.GoTo();
    ASSERT_EQ(s.user.Messages.size(), 1u) << point;
    EXPECT_EQ(s.user.Messages.back().Caption, "ERROR");
    s.user.Messages.clear();
  }
}
