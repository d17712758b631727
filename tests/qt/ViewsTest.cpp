// The image and result windows in the real frame: what a zoom click shows, what the pointer
// readout writes in the status bar, and a whole road from a sample DEM to its extracted zone.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QWheelEvent>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "qt/ChildWindow.h"
#include "views/ViewsTestSupport.h"

namespace {

using views_test::Tone;

const QString SampleDem = QString(QUARRIX_SOURCE_DIR) + "/samples/hills_cm_m4.raw";

QColor Gray(int tone) { return QColor(tone, tone, tone); }

// Every pixel of `shown` inside `area` has the colour `expected` gives for it.
::testing::AssertionResult Shows(const QImage& shown, const QRect& area,
                                 const std::function<QColor(int, int)>& expected) {
  int mismatches = 0;
  QString first;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor want = expected(x, y), got = shown.pixelColor(x, y);
      if (got == want) continue;
      if (mismatches++ == 0)
        first = QString("(%1, %2) is %3, expected %4").arg(x).arg(y).arg(got.name(), want.name());
    }
  if (mismatches == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << mismatches << " pixels differ, first " << first.toStdString();
}

// What the window shows after a repaint of its whole client area.
QImage Grab(gui::ChildWindow* view) { return view->viewport()->grab().toImage(); }

QColor Background(gui::ChildWindow* view) { return view->palette().color(QPalette::Window); }

// A gray picture of Tone(column, line), shown in the image window as an open command shows
// one: the raster size into the state first.
void ShowRamp(qttest::Frame& frame, RasterSize size) {
  frame.Form.Size = size;
  frame.Form.SourceKind = RasterKind::GrayToneImage;
  frame.Form.WindowCaption = " 1.- ramp.raw";
  frame.Form.ImageForm.ShowImage(views_test::GrayPicture(size));
  qttest::Settle();
}

// The client point at the middle of raster pixel (column, line) at a magnifying factor.
QPoint ClientPointOf(gui::ChildWindow* view, int factor, int column, int line) {
  return QPoint(column * factor + factor / 2 - view->horizontalScrollBar()->value(),
                line * factor + factor / 2 - view->verticalScrollBar()->value());
}

std::string Panel(qttest::Frame& frame, int panel) {
  const auto* label = frame.Window.findChild<QLabel*>(QString("StatusPanel%1").arg(panel));
  EXPECT_NE(label, nullptr) << panel;
  return label ? label->text().toStdString() : std::string();
}

using Texts = std::vector<std::string>;
Texts Panels(qttest::Frame& frame) {
  return {Panel(frame, 0), Panel(frame, 1), Panel(frame, 2), Panel(frame, 3)};
}

std::string ToneText(int tone) { return QString("Gray Tone : %1 ").arg(tone, 4).toStdString(); }

// Opens the sample DEM as a person does: OPEN DEM, "DEM integer 4", centimetres, 25 m cells.
void OpenSampleDem(qttest::Frame& frame) {
  const TDynamicScaleForm& form = frame.Form.DynamicScaleForm;
  qttest::WhenShown(qttest::Modal(), [&form](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QComboBox*>("fileTypeCombo")->setCurrentIndex(1);
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    name->setText(SampleDem);
    qttest::WhenShown(qttest::Modal(form), [&form](QWidget* scale) {
      QTest::mouseClick(qttest::WidgetOf<QRadioButton>(scale, form.Centimeters), Qt::LeftButton);
      auto* pixel = qttest::WidgetOf<QLineEdit>(scale, form.PixelSizeEdit);
      pixel->setFocus();
      QTest::keyClicks(pixel, "25");
      QTest::keyClick(pixel, Qt::Key_Return);
    });
    QTest::keyClick(name, Qt::Key_Return);
  });
  frame.Window.Buttons().OpenDem->click();
  ASSERT_EQ(frame.Form.SourceKind, RasterKind::Dem);
  ASSERT_EQ(frame.Form.Size.Columns, 320);
  ASSERT_EQ(frame.Form.Size.Lines, 240);
  qttest::Settle();
}

// The altitude the sample stores at (column, line), read from the file itself: 4-byte
// little-endian centimetres, 320 columns a line.
double SampleAltitude(int column, int line) {
  std::ifstream file(SampleDem.toStdString(), std::ios::binary);
  file.seekg((static_cast<std::streamoff>(line) * 320 + column) * 4);
  unsigned char bytes[4] = {};
  file.read(reinterpret_cast<char*>(bytes), 4);
  EXPECT_TRUE(file.good());
  const auto stored = static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                                static_cast<std::uint32_t>(bytes[3]) << 24);
  return stored / 100.0;
}

std::string AltitudeText(double altitude) {
  char text[64];
  std::snprintf(text, sizeof text, "Altitude: %5.3f ", altitude);
  return text;
}

}  // namespace

TEST(Views, ZoomClicksMagnifyAroundThePixelClickedAndReduceToEveryFourthPixel) {
  qttest::Frame frame;
  frame.Window.ImageFrame()->setGeometry(0, 0, 400, 300);
  // Wider than the view even at 1:4, where its 120 lines take 30 of the view.
  ShowRamp(frame, {120, 1600});
  gui::ChildWindow* view = frame.Window.ImageView();
  QWidget* viewport = view->viewport();
  QScrollBar* horizontal = view->horizontalScrollBar();
  QScrollBar* vertical = view->verticalScrollBar();
  QToolButton* zoom = frame.Window.Buttons().Zoom;
  QTest::mouseClick(zoom, Qt::LeftButton);
  ASSERT_TRUE(frame.Form.ZoomButtonDown);

  // Three left clicks on raster pixel (80, 60): 2:1, 3:1, 4:1.
  for (int factor = 1; factor <= 3; ++factor) {
    ASSERT_EQ(frame.Form.ImageForm.ZoomFactor, factor);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, ClientPointOf(view, factor, 80, 60));
    if (factor < 3) qttest::Settle();
  }
  ASSERT_EQ(frame.Form.ImageForm.ZoomFactor, 4);
  EXPECT_EQ(frame.Window.ImageFrame()->windowTitle(), " 1.- ramp.raw (4:1) ");
  // Centred in the 400 × 300 frame: half of it, 50 columns and 37 lines at 4:1, lies left
  // of and above the pixel clicked.
  EXPECT_EQ(horizontal->value(), (80 - 50) * 4);
  EXPECT_EQ(vertical->value(), (60 - 37) * 4);
  auto magnified = [&](int x, int y) {
    return Gray(Tone((x + horizontal->value()) / 4, (y + vertical->value()) / 4));
  };
  // The view painted after the click shows each raster pixel as a 4 × 4 block.
  qttest::Settle();
  EXPECT_TRUE(Shows(Grab(view), viewport->rect(), magnified));
  // The paint box spans 6400 × 480 pixels; the bars move over what does not show.
  EXPECT_TRUE(horizontal->isVisible());
  EXPECT_TRUE(vertical->isVisible());
  EXPECT_EQ(horizontal->maximum(), 6400 - viewport->width());
  EXPECT_EQ(vertical->maximum(), 480 - viewport->height());
  qttest::SaveScreenshot(frame.Window.ImageFrame(), "image_window_4to1");

  // The readout names the pixel under the pointer, scroll positions included.
  QTest::mouseMove(viewport, QPoint(10, 10));
  EXPECT_EQ(Panel(frame, 0), "Line:    25  Column:    32 ");
  EXPECT_EQ(Panel(frame, 1), ToneText(Tone(32, 25)));

  // Six right clicks: 3:1, 2:1, 1:1, 1:2, 1:3, 1:4.
  for (int i = 0; i < 6; ++i) {
    QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(50, 40));
    if (i < 5) qttest::Settle();
  }
  ASSERT_EQ(frame.Form.ImageForm.ZoomFactor, -4);
  EXPECT_EQ(frame.Window.ImageFrame()->windowTitle(), " 1.- ramp.raw (1:4) ");
  qttest::Settle();
  EXPECT_EQ(horizontal->maximum(), 400 - viewport->width());
  EXPECT_EQ(vertical->maximum(), 0);
  // A repaint shows every fourth pixel of every fourth line, on the background below.
  const QColor background = Background(view);
  EXPECT_TRUE(Shows(Grab(view), viewport->rect(), [&](int x, int y) {
    return y < 30 ? Gray(Tone(4 * (x + horizontal->value()), 4 * y)) : background;
  }));
  QTest::mouseClick(zoom, Qt::LeftButton);
}

TEST(Views, ThePointerReadoutWritesTheStatusPanelsAndEmptiesThemOutsideTheRaster) {
  qttest::Frame frame;
  ShowRamp(frame, {120, 160});
  QWidget* viewport = frame.Window.ImageView()->viewport();
  ASSERT_GT(viewport->width(), 180);
  QTest::mouseMove(viewport, QPoint(37, 21));
  EXPECT_EQ(Panels(frame), Texts({"Line:    21  Column:    37 ", ToneText(Tone(37, 21)), "",
                                  "Image Size: 120 lines x 160 columns  "}));
  QTest::mouseMove(viewport, QPoint(159, 119));
  EXPECT_EQ(Panel(frame, 0), "Line:   119  Column:   159 ");
  QTest::mouseMove(viewport, QPoint(160, 119));
  EXPECT_EQ(Panels(frame), Texts({"", "", "", ""}));

  // A DEM adds the altitude in metres.
  ASSERT_NO_FATAL_FAILURE(OpenSampleDem(frame));
  viewport = frame.Window.ImageView()->viewport();
  ASSERT_GT(viewport->width(), 330);
  QTest::mouseMove(viewport, QPoint(201, 77));
  const int relief = frame.Form.GrayRows[77][201];
  EXPECT_EQ(Panels(frame), Texts({"Line:    77  Column:   201 ", ToneText(relief),
                                  AltitudeText(SampleAltitude(201, 77)),
                                  "Image Size: 240 lines x 320 columns  "}));
  QTest::mouseMove(viewport, QPoint(330, 10));
  EXPECT_EQ(Panels(frame), Texts({"", "", "", ""}));
}

TEST(Views, AZoneExtractedFromASampleDemShowsInTheResultWindowInFront) {
  qttest::Frame frame;
  ASSERT_NO_FATAL_FAILURE(OpenSampleDem(frame));
  bool asked = false;
  const TExtractForm& form = frame.Form.ExtractForm;
  qttest::WhenShown(qttest::Modal(form), [&](QWidget* dialog) {
    asked = true;
    const std::pair<const platform::Edit*, const char*> frameEdits[] = {
        {&form.FirstLineEdit, "40"},
        {&form.LastLineEdit, "159"},
        {&form.FirstColumnEdit, "60"},
        {&form.LastColumnEdit, "259"},
    };
    for (const auto& [frameEdit, value] : frameEdits) {
      auto* edit = qttest::WidgetOf<QLineEdit>(dialog, *frameEdit);
      ASSERT_NE(edit, nullptr) << frameEdit->Name;
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, value);
    }
    QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, form.Ok), Qt::LeftButton);
  });
  QTest::mouseClick(frame.Window.Buttons().ExtractZone, Qt::LeftButton);
  ASSERT_TRUE(asked);
  ASSERT_EQ(frame.Form.ExtractSize.Lines, 120);
  ASSERT_EQ(frame.Form.ExtractSize.Columns, 200);
  qttest::Settle(50);

  QMdiSubWindow* result = frame.Window.ResultFrame();
  EXPECT_EQ(result->windowTitle(), " EXTRACTED ZONE ");
  EXPECT_EQ(frame.Window.MdiArea()->activeSubWindow(), result);
  EXPECT_EQ(frame.Window.MdiArea()->subWindowList(QMdiArea::StackingOrder).last(), result);
  ASSERT_NE(frame.Form.ResultImageForm.Bitmap(), nullptr);
  EXPECT_EQ(frame.Form.ResultImageForm.Bitmap()->Width(), 200);
  EXPECT_EQ(frame.Form.ResultImageForm.Bitmap()->Height(), 120);

  // The result window shows at 1:1 the pixels the image window shows in the frame.
  gui::ChildWindow* resultView = frame.Window.ResultView();
  const QImage image = Grab(frame.Window.ImageView());
  const QColor background = Background(resultView);
  EXPECT_TRUE(Shows(Grab(resultView), resultView->viewport()->rect(), [&](int x, int y) {
    return x < 200 && y < 120 ? image.pixelColor(60 + x, 40 + y) : background;
  }));
  // Its readout counts from the zone's corner and gives the zone's altitudes.
  QTest::mouseMove(resultView->viewport(), QPoint(5, 7));
  EXPECT_EQ(Panels(frame),
            Texts({"Line:     7  Column:     5 ", ToneText(frame.Form.GrayRows[47][65]),
                   AltitudeText(SampleAltitude(65, 47)), "Image Size: 120 lines x 200 columns  "}));
  // However long the size text, the panels stay side by side.
  qttest::Settle();
  for (int i = 0; i < 3; ++i) {
    const auto* panel = frame.Window.findChild<QLabel*>(QString("StatusPanel%1").arg(i));
    const auto* next = frame.Window.findChild<QLabel*>(QString("StatusPanel%1").arg(i + 1));
    EXPECT_LT(panel->geometry().right(), next->geometry().left()) << i;
  }

  // One above the other, both pictures show whole.
  frame.Window.WindowItems().Tile->trigger();
  qttest::Settle(50);
  qttest::SaveScreenshot(&frame.Window, "image_and_result_windows");
}

// The olinda DEM at 4:1 scrolled to its lower right corner shows every cell up to the last
// line and column, whichever way it was zoomed: the Zoom In key, Ctrl + wheel, or a magnifier
// click from 3:1 on the last cell.
TEST(Views, EveryZoomPathPaintsTheSamePixelsUpToTheLastLineAndColumn) {
  const QString olinda = QString(QUARRIX_TESTDATA_DIR) + "/real-dem/olinda_dem_utm25s.asc";
  if (!QFileInfo::exists(olinda)) GTEST_SKIP() << olinda.toStdString() << " is not there";
  enum class Path { Keys, Wheel, Magnifier };
  for (Path path : {Path::Keys, Path::Wheel, Path::Magnifier}) {
    SCOPED_TRACE(static_cast<int>(path));
    qttest::Frame frame;
    frame.Window.ImageFrame()->setGeometry(0, 0, 300, 280);
    const TOpenKindForm& kind = frame.Form.OpenKindForm;
    qttest::WhenShown(qttest::Modal(kind), [&kind](QWidget* dialog) {
      QTest::mouseClick(qttest::WidgetOf<QRadioButton>(dialog, kind.Dem), Qt::LeftButton);
      QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, kind.Ok), Qt::LeftButton);
    });
    frame.Window.OpenFile(olinda);
    ASSERT_EQ(frame.Form.Size.Columns, 111);
    qttest::Settle();
    gui::ChildWindow* view = frame.Window.ImageView();
    QWidget* viewport = view->viewport();
    QScrollBar* horizontal = view->horizontalScrollBar();
    QScrollBar* vertical = view->verticalScrollBar();
    const QPoint middle = viewport->rect().center();
    frame.Window.MdiArea()->setActiveSubWindow(frame.Window.ImageFrame());
    switch (path) {
      case Path::Keys:
        for (int i = 0; i < 3; ++i) frame.Window.WindowItems().ZoomIn->trigger();
        break;
      case Path::Wheel:
        for (int i = 0; i < 3; ++i) {
          QWheelEvent wheel(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, 120),
                            Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
          QApplication::sendEvent(viewport, &wheel);
          qttest::Settle();
        }
        break;
      case Path::Magnifier:
        QTest::mouseClick(frame.Window.Buttons().Zoom, Qt::LeftButton);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, middle);
        qttest::Settle();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, middle);
        qttest::Settle();
        ASSERT_EQ(frame.Form.ImageForm.ZoomFactor, 3);
        horizontal->setValue(horizontal->maximum());
        vertical->setValue(vertical->maximum());
        qttest::Settle();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, ClientPointOf(view, 3, 110, 110));
        break;
    }
    qttest::Settle();
    ASSERT_EQ(frame.Form.ImageForm.ZoomFactor, 4);
    horizontal->setValue(horizontal->maximum());
    vertical->setValue(vertical->maximum());
    qttest::Settle();
    ASSERT_EQ(horizontal->value() + viewport->width(), 444);
    ASSERT_EQ(vertical->value() + viewport->height(), 444);
    const platform::Bitmap& bitmap = *frame.Form.ImageForm.Bitmap();
    auto cell = [&](int x, int y) {
      const platform::Color c = bitmap.GetPixel((x + horizontal->value()) / 4,
                                                (y + vertical->value()) / 4);
      return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    };
    // What the window shows once the paints asked for are done (a part drawn outside them
    // is kept as it is).
    viewport->repaint();
    EXPECT_TRUE(Shows(view->Canvas(), viewport->rect(), cell));
    EXPECT_TRUE(Shows(Grab(view), viewport->rect(), cell));
  }
}
