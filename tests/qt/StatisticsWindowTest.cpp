// The Statistics window of the real frame: the figures of the open raster or of its zone, the
// histogram drawn under them, linear or logarithmic.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>

#include "QtTestSupport.h"
#include "commands/Zone.h"
#include "qt/HistogramChart.h"
#include "qt/StatisticsWindow.h"

namespace {

// A DEM of 4 × 5 cells, 10 m a column from 100 m, no data in the last cell.
void OpenSmallDem(TMainForm& form) {
  DoubleGrid meters = DoubleGrid::Allocate({4, 5});
  for (int line = 0; line < 4; ++line)
    for (int column = 0; column < 5; ++column) meters[line][column] = 100 + 10.0 * column;
  meters[3][4] = -9999;
  form.SourceKind = RasterKind::Dem;
  form.Size = {4, 5};
  form.PixelSize = 10;
  form.HasNoDataValue = true;
  form.NoDataValue = -9999;
  form.SourcePath = "small.asc";
  form.DemRows = AltitudeRows(std::move(meters));
}

std::string ValueOf(gui::StatisticsWindow* window, const char* key) {
  QLabel* label = window->ValueOf(key);
  return label ? label->text().toStdString() : "(none)";
}

// The share of the histogram's pixels that are dark: its bars.
double DarkShare(const QImage& picture) {
  int dark = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 100;
  return static_cast<double>(dark) / (picture.width() * picture.height());
}

}  // namespace

TEST(StatisticsWindow, ShowsTheFiguresOfTheRasterAndOfTheZoneWithTheirHistogram) {
  qttest::Frame frame;
  OpenSmallDem(frame.Form);
  auto* item = frame.Window.findChild<QAction*>("Statistics");
  ASSERT_NE(item, nullptr);
  item->trigger();
  qttest::Settle();
  gui::StatisticsWindow* window = frame.Window.Statistics();
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Statistics");
  EXPECT_EQ(ValueOf(window, "cells"), "20");
  EXPECT_EQ(ValueOf(window, "nodata_cells"), "1");
  EXPECT_EQ(ValueOf(window, "minimum"), "100.000000");
  EXPECT_EQ(ValueOf(window, "maximum"), "140.000000");
  EXPECT_EQ(ValueOf(window, "mean"), "118.947368");
  const Histogram& shown = window->Chart()->Shown();
  ASSERT_EQ(shown.Bins(), 256);
  EXPECT_EQ(shown.Count(0), 4);
  EXPECT_EQ(shown.Count(255), 3);
  const QImage linear = window->Chart()->grab().toImage();
  qttest::SaveScreenshot(window, "statistics-linear");
  window->LogarithmicBox()->setChecked(true);
  EXPECT_TRUE(window->Chart()->Logarithmic());
  const QImage logarithmic = window->Chart()->grab().toImage();
  qttest::SaveScreenshot(window, "statistics-logarithmic");
  EXPECT_GT(DarkShare(linear), 0.001);
  // The last bar, of 3 cells beside bars of 4, is the taller on a logarithmic scale.
  EXPECT_GT(DarkShare(logarithmic), DarkShare(linear));

  // The zone, once the result window is the active one: its first two columns.
  const ZoneFrame zone{0, 3, 0, 1};
  PutZone(frame.Form, zone, ByteGrid::Allocate({4, 2}), true);
  PutZoneAltitudes(frame.Form, frame.Form.DemRows.Zone(zone));
  frame.Window.MdiArea()->setActiveSubWindow(frame.Window.ResultFrame());
  item->trigger();
  qttest::Settle();
  EXPECT_EQ(ValueOf(window, "cells"), "8");
  EXPECT_EQ(ValueOf(window, "nodata_cells"), "0");
  EXPECT_EQ(ValueOf(window, "mean"), "105.000000");
  window->close();
}

TEST(StatisticsWindow, WithoutARasterSaysSoAndWithoutValidCellsShowsTheCountsAlone) {
  qttest::Frame frame;
  qttest::WhenShown(qttest::MessageBoxWith("No raster is open"), qttest::Dismiss);
  frame.Window.findChild<QAction*>("Statistics")->trigger();
  qttest::Settle();
  EXPECT_FALSE(frame.Window.Statistics()->isVisible());

  OpenSmallDem(frame.Form);
  DoubleGrid blank = DoubleGrid::Allocate({1, 2});
  blank[0][0] = blank[0][1] = -9999;
  frame.Form.Size = {1, 2};
  frame.Form.NoDataValue = -9999;
  frame.Form.DemRows = AltitudeRows(std::move(blank));
  frame.Window.findChild<QAction*>("Statistics")->trigger();
  qttest::Settle();
  gui::StatisticsWindow* window = frame.Window.Statistics();
  EXPECT_EQ(ValueOf(window, "nodata_cells"), "2");
  EXPECT_EQ(window->ValueOf("mean"), nullptr);
  EXPECT_EQ(window->Chart()->Shown().Bins(), 0);
  window->grab();
  window->close();
}
