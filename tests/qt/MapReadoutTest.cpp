// The map position of the cell under the pointer, from a real ASCII grid and from a GeoTIFF of
// cells taller than wide. The suite runs this test again at the scale factors 2 and 1.5, where
// a pointer position falls between logical pixels.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cmath>

#include "QtTestSupport.h"
#include "qt/ChildWindow.h"
#include "support/GdalTools.h"
#include "support/ScratchFolder.h"

namespace {

const QString Olinda = QString(QUARRIX_TESTDATA_DIR) + "/real-dem/olinda_dem_utm25s.asc";
constexpr double Left = 288776.250000803149, Bottom = 9110771.408552948385;
constexpr double CellSize = 89.994067349451;
constexpr int Lines = 111;

std::string Panel(qttest::Frame& frame, int panel) {
  const auto* label = frame.Window.findChild<QLabel*>(QString("StatusPanel%1").arg(panel));
  return label ? label->text().toStdString() : std::string();
}

// A move to a client position that lies three quarters into a logical pixel.
void MoveTo(QWidget* viewport, QPointF at) {
  QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
}

// The real grid opened as a DEM, named as if on the command line, in a window of 300 × 300.
void OpenOlinda(qttest::Frame& frame) {
  frame.Window.ImageFrame()->setGeometry(0, 0, 300, 300);
  const TOpenKindForm& kind = frame.Form.OpenKindForm;
  qttest::WhenShown(qttest::Modal(kind), [&kind](QWidget* dialog) {
    QTest::mouseClick(qttest::WidgetOf<QRadioButton>(dialog, kind.Dem), Qt::LeftButton);
    QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, kind.Ok), Qt::LeftButton);
  });
  frame.Window.OpenFile(Olinda);
}

}  // namespace

TEST(MapReadout, TheCellCentreOfARealGridIsTheCornerPlusHalfACellOnward) {
  if (!QFileInfo::exists(Olinda)) GTEST_SKIP() << Olinda.toStdString() << " is not there";
  qttest::Frame frame;
  OpenOlinda(frame);
  ASSERT_EQ(frame.Form.Size.Lines, Lines);
  qttest::Settle();
  QWidget* viewport = frame.Window.ImageView()->viewport();
  for (const auto& [column, line] : {std::pair(0, 0), std::pair(110, 110), std::pair(55, 20)}) {
    SCOPED_TRACE(column);
    MoveTo(viewport, QPointF(column + 0.75, line + 0.75));
    EXPECT_EQ(Panel(frame, 0),
              QString("Line: %1  Column: %2 ").arg(line, 5).arg(column, 5).toStdString());
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(Panel(frame, 4).c_str(), "X: %lf  Y: %lf", &x, &y), 2) << Panel(frame, 4);
    EXPECT_NEAR(x, Left + (column + 0.5) * CellSize, 1e-9 * 0.6 + 1e-9);
    EXPECT_NEAR(y, Bottom + (Lines - line - 0.5) * CellSize, 1e-8);
    // Nine decimals, as many as half a cell needs and no more.
    const std::string text = Panel(frame, 4);
    EXPECT_EQ(text.find('.', text.find("X: ")) + 10, text.find("  Y: ")) << text;
  }
  MoveTo(viewport, QPointF(111.25, 3.25));
  EXPECT_EQ(Panel(frame, 4), "");
}

TEST(MapReadout, CellsTallerThanWideAreReadOutByTheirWidthAndHeight) {
  if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  // The volcano's 87 lines and 61 columns as a GeoTIFF of cells 10 m wide and 20 m high.
  const ScratchFolder folder;
  const std::string tall = folder.File("tall.tif");
  gdal_tools::OutputOf("gdal_translate -q -a_ullr 0 1740 610 0 '" + std::string(QUARRIX_TESTDATA_DIR) +
                       "/real-dem/volcano.asc' '" + tall + "'");
  qttest::Frame frame;
  frame.Window.ImageFrame()->setGeometry(0, 0, 300, 300);
  frame.Form.OpenNamedFile(tall);
  if (frame.Form.SourceKind != RasterKind::Dem) GTEST_SKIP() << "a build without GDAL";
  qttest::Settle();
  MoveTo(frame.Window.ImageView()->viewport(), QPointF(10.75, 2.75));
  EXPECT_EQ(Panel(frame, 0), "Line:     2  Column:    10 ");
  EXPECT_EQ(Panel(frame, 4), "X: 105  Y: 1690 ");
}

TEST(MapReadout, LatitudeAndLongitudeStandBesideTheMapPositionInEitherNotation) {
  if (!QFileInfo::exists(Olinda)) GTEST_SKIP() << Olinda.toStdString() << " is not there";
  qttest::Frame frame;
  auto* dms = frame.Window.findChild<QAction*>("DegreesMinutesSeconds");
  ASSERT_NE(dms, nullptr);
  dms->setChecked(false);
  OpenOlinda(frame);
  qttest::Settle();
  QWidget* viewport = frame.Window.ImageView()->viewport();
  // The centre of line 20, column 55, as gdaltransform gives it from the grid's projection
  // file: -34.8709475966732 -7.96670760455084.
  MoveTo(viewport, QPointF(55.75, 20.75));
  const std::string decimal = Panel(frame, 4);
  if (decimal.find("Lat/Long: ") != std::string::npos) GTEST_SKIP() << decimal;
  EXPECT_NE(decimal.find("  Lat: -7.966708  Long: -34.870948 "), std::string::npos) << decimal;
  dms->setChecked(true);
  MoveTo(viewport, QPointF(55.75, 20.75));
  const std::string sexagesimal = Panel(frame, 4);
  EXPECT_NE(sexagesimal.find("  Lat: 7\u00B058'00.15\" S  Long: 34\u00B052'15.41\" W "), std::string::npos)
      << sexagesimal;
  dms->setChecked(false);
}

TEST(MapReadout, TheScaleBarStandsAtTheLowerLeftWhileItsViewChoiceIsOn) {
  if (!QFileInfo::exists(Olinda)) GTEST_SKIP() << Olinda.toStdString() << " is not there";
  qttest::Frame frame;
  auto* scaleBar = frame.Window.findChild<QAction*>("ScaleBar");
  ASSERT_NE(scaleBar, nullptr);
  EXPECT_FALSE(scaleBar->isChecked());  // as the tests start
  OpenOlinda(frame);
  qttest::Settle();
  gui::ChildWindow* view = frame.Window.ImageView();
  // Pure black pixels in the lower left quarter of the view: the bar's, and the relief's own.
  auto black = [view] {
    const QImage canvas = view->Canvas();
    int count = 0;
    for (int y = canvas.height() / 2; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width() / 2; ++x) count += canvas.pixelColor(x, y) == Qt::black;
    return count;
  };
  const int without = black();
  scaleBar->setChecked(true);
  qttest::Settle();
  EXPECT_GT(black(), without + 50);
  // Scrolled, the bar stays where it was and is not left behind twice.
  const int with = black();
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 7);
  qttest::Settle();
  EXPECT_NEAR(black(), with, 60);
  scaleBar->setChecked(false);
  qttest::Settle();
  EXPECT_LT(black(), without + 50);
}
