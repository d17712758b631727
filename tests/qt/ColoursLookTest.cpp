// A person tints a DEM through the Colours dialog and sees its colours with their legend.

#include <gtest/gtest.h>

#include <QAction>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>

#include "QtTestSupport.h"
#include "qt/ChildWindow.h"

TEST(ColoursLook, TheTerrainTableTintsTheReliefAndALegendStandsBesideIt) {
  qttest::Frame frame;
  frame.Form.OpenNamedFile(std::string(QUARRIX_TESTDATA_DIR) + "/real-dem/olinda_dem_utm25s.tif");
  if (frame.Form.SourceKind != RasterKind::Dem) GTEST_SKIP() << "a build without GDAL";
  const TColoursForm& form = frame.Form.ColoursForm;
  qttest::WhenShown(qttest::Modal(form), [&](QWidget* dialog) {
    qttest::WidgetOf<QRadioButton>(dialog, form.Terrain)->click();
    qttest::WidgetOf<QRadioButton>(dialog, form.OverRelief)->click();
    QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, form.Ok), Qt::LeftButton);
  });
  auto* item = frame.Window.findChild<QAction*>("Colours");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Colours\u2026");
  item->trigger();
  ASSERT_TRUE(frame.Form.Tint.Tinted());
  ASSERT_TRUE(frame.Form.ImageForm.Legend());
  qttest::Settle(50);
  const QImage shown = frame.Window.ImageView()->viewport()->grab().toImage();
  ASSERT_GE(shown.width(), 111);
  // The picture at its top left is in colour, no longer gray.
  int coloured = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const QColor c = shown.pixelColor(x, y);
      coloured += c.red() != c.green() || c.green() != c.blue();
    }
  EXPECT_GT(coloured, 800);
  // The legend's panel at the right: the colour bar in the terrain's colours, the summit white.
  const int right = shown.width() - 1;
  int white = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = right - 120; x < right; ++x) white += shown.pixelColor(x, y) == QColor(Qt::white);
  EXPECT_GT(white, 0);
  qttest::SaveScreenshot(&frame.Window, "colours_terrain_legend");
}
