// The image window as people work in it: a zone dragged with the mouse at any zoom fills the
// extraction dialog, the wheel and the keys step through the zoom table, Fit shows the whole
// raster, and a file dropped on the frame or named on the command line opens.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <set>

#include "QtTestSupport.h"
#include "qt/ChildWindow.h"
#include "views/ViewsTestSupport.h"

namespace {

using views_test::Tone;

const QString SampleDem = QString(QUARRIX_SOURCE_DIR) + "/samples/hills_cm_m4.raw";

// A gray-tone image of Tone(column, line) open and shown, as an open command leaves it.
void OpenRamp(qttest::Frame& frame, RasterSize size) {
  // The form's fields are set by hand, without a dialog or a file, and ShowImage comes last
  // because its picture is built from GrayRows. The ASSERT leaves only this helper, so callers
  // wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
  TMainForm& form = frame.Form;
  form.Size = size;
  form.SourceKind = RasterKind::GrayToneImage;
  form.WindowCaption = " 1.- ramp.raw";
  form.GrayRows = ByteGrid::Allocate(size);
  ASSERT_TRUE(form.GrayRows);
  for (int line = 0; line < size.Lines; ++line)
    for (int column = 0; column < size.Columns; ++column)
      form.GrayRows[line][column] = Tone(column, line);
  form.ImageForm.ShowImage(GrayImageOf(form.GrayRows, size));
  qttest::Settle();
}

// The client point on the first screen pixel of raster cell (column, line).
QPoint ClientPointOfCell(gui::ChildWindow* view, int factor, int column, int line) {
  // A positive factor magnifies and a negative one reduces: cell 10 at factor 4 starts at screen
  // pixel 40, and cell 196 at factor -4 lies on pixel 49. The scroll positions then turn screen
  // pixels into client points, so the result holds only until the view scrolls.
  const auto screen = [factor](int index) { return factor > 0 ? index * factor : index / -factor; };
  return QPoint(screen(column) - view->horizontalScrollBar()->value(),
                screen(line) - view->verticalScrollBar()->value());
}

void Wheel(QWidget* viewport, QPoint at, int delta, Qt::KeyboardModifiers keys) {
  // The turn goes in as the angle delta, where 120 is one notch of a common wheel, and the pixel
  // delta stays null. sendEvent delivers before it returns, so the event may live on the stack.
  QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &event);
}

// A missing edit gives a text that no expected number equals, so the comparison fails with a
// readable message instead of a null pointer being followed.
std::string Text(QWidget* dialog, const platform::Edit& edit) {
  auto* widget = qttest::WidgetOf<QLineEdit>(dialog, edit);
  return widget ? widget->text().toStdString() : "(no edit)";
}

}  // namespace

TEST(ZoneByMouse, ADragAtAnyZoomFillsTheDialogWithTheCellsUnderItsCornersAndExtractsThem) {
  qttest::Frame frame;
  frame.Window.ImageFrame()->setGeometry(0, 0, 500, 400);
  ASSERT_NO_FATAL_FAILURE(OpenRamp(frame, {200, 240}));
  gui::ChildWindow* view = frame.Window.ImageView();
  QWidget* viewport = view->viewport();
  const TExtractForm& form = frame.Form.ExtractForm;
  struct Case {
    int Factor;
    int Keys;  // presses of + (or − when negative) from 1:1
    ZoneFrame Dragged;
  };
  // The frames read first line, last line, first column, last column, within 200 lines by 240
  // columns. Three presses of + go 1, 2, 3, 4 and three of − go 1, -2, -3, -4. At 1:4 the corners
  // are multiples of four, since the mouse can only name the cells that a pixel shows: 236 lies on
  // pixel 59 and comes back as 59 × 4.
  const Case cases[] = {{1, 0, {10, 49, 20, 69}}, {4, 3, {40, 52, 50, 71}}, {-4, -3, {8, 196, 16, 236}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Factor);
    // Showing the raster again puts the zoom back to 1:1, from which the key presses are counted.
    // Without it the third case would start at 4:1, and three presses of − would end at 1:1.
    frame.Form.ImageForm.ShowImage(GrayImageOf(frame.Form.GrayRows, frame.Form.Size));
    qttest::Settle();
    for (int i = 0; i < std::abs(c.Keys); ++i)
      QTest::keyClick(view, c.Keys > 0 ? Qt::Key_Plus : Qt::Key_Minus);
    ASSERT_EQ(frame.Form.ImageForm.ZoomFactor, c.Factor);
    // The scroll bars must have their final range and position before ClientPointOfCell reads
    // them.
    qttest::Settle();
    // From the first pixel of the first cell to the last pixel of the last one: at 1:4 the
    // cell that pixel shows is the first of the four it stands for.
    const ZoneFrame& z = c.Dragged;
    const QPoint from = ClientPointOfCell(view, c.Factor, z.FirstColumn, z.FirstLine);
    // When magnified, the last pixel of a cell is one before the start of the next: column 71 at
    // 4:1 ends at 72 × 4 - 1 = 287, less the scroll position.
    const QPoint to =
        c.Factor > 0
            ? ClientPointOfCell(view, c.Factor, z.LastColumn + 1, z.LastLine + 1) - QPoint(1, 1)
            : ClientPointOfCell(view, c.Factor, z.LastColumn, z.LastLine);
    bool asked = false;
    // The dialog opens while the mouse release is being handled, so its answer is arranged before
    // the drag begins. `asked` proves that it came, as the checks inside would otherwise be
    // skipped silently.
    qttest::WhenShown(qttest::Modal(form), [&](QWidget* dialog) {
      asked = true;
      EXPECT_EQ(Text(dialog, form.FirstLineEdit), std::to_string(z.FirstLine));
      EXPECT_EQ(Text(dialog, form.FirstColumnEdit), std::to_string(z.FirstColumn));
      EXPECT_EQ(Text(dialog, form.LastLineEdit), std::to_string(z.LastLine));
      EXPECT_EQ(Text(dialog, form.LastColumnEdit), std::to_string(z.LastColumn));
      QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, form.Ok), Qt::LeftButton);
    });
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // A stop halfway shows that the drag is under way before the end point is reached.
    QTest::mouseMove(viewport, (from + to) / 2);
    ASSERT_TRUE(frame.Form.ImageForm.DraggingZone());
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    ASSERT_TRUE(asked);
    const ZoneFrame extracted = frame.Form.ExtractFrame;
    EXPECT_EQ(extracted.FirstLine, z.FirstLine);
    EXPECT_EQ(extracted.LastLine, z.LastLine);
    EXPECT_EQ(extracted.FirstColumn, z.FirstColumn);
    EXPECT_EQ(extracted.LastColumn, z.LastColumn);
    EXPECT_EQ(frame.Form.ExtractRows[0][0], Tone(z.FirstColumn, z.FirstLine));
    EXPECT_EQ(frame.Form.ExtractRows[z.LastLine - z.FirstLine][z.LastColumn - z.FirstColumn],
              Tone(z.LastColumn, z.LastLine));
    ASSERT_TRUE(frame.Form.ImageForm.DrawnZone());
  }
}

TEST(ZoneByMouse, TheZoneStaysDrawnTypingMovesItAndEscapeCancelsADrag) {
  qttest::Frame frame;
  frame.Window.ImageFrame()->setGeometry(0, 0, 500, 400);
  ASSERT_NO_FATAL_FAILURE(OpenRamp(frame, {200, 240}));
  gui::ChildWindow* view = frame.Window.ImageView();
  QWidget* viewport = view->viewport();
  const TExtractForm& form = frame.Form.ExtractForm;
  // The handler runs during the first mouse release below. It changes the last column from the
  // dragged 40 to 90 and accepts.
  qttest::WhenShown(qttest::Modal(form), [&](QWidget* dialog) {
    auto* last = qttest::WidgetOf<QLineEdit>(dialog, form.LastColumnEdit);
    last->setFocus();
    // The text is selected so that the keys replace the dragged number instead of adding to it.
    last->selectAll();
    QTest::keyClicks(last, "90");
    // The outline follows the frame typed, before the dialog closes.
    ASSERT_TRUE(frame.Form.ImageForm.DrawnZone());
    EXPECT_EQ(frame.Form.ImageForm.DrawnZone()->LastColumn, 90);
    QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, form.Ok), Qt::LeftButton);
  });
  QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mouseMove(viewport, QPoint(40, 60));
  qttest::Settle();
  // While it is dragged, the outline has the zone's size beside it.
  qttest::SaveScreenshot(frame.Window.ImageFrame(), "zone_dragged");
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(40, 60));
  EXPECT_EQ(frame.Form.ExtractSize.Columns, 81);
  EXPECT_EQ(frame.Form.ExtractSize.Lines, 41);

  // The outline is drawn: black dashes along the zone's edge, on the first line of the zone.
  qttest::Settle();
  const QImage shown = viewport->grab().toImage();
  int black = 0;
  // The edge is 81 pixels long and dashed, so only part of it is black; asking for more than 20
  // leaves room for the gaps.
  for (int x = 10; x <= 90; ++x) black += shown.pixelColor(x, 20) == Qt::black;
  EXPECT_GT(black, 20);

  // Escape ends a drag; the zone drawn before stays, and no dialog comes.
  QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(viewport, QPoint(150, 150));
  ASSERT_TRUE(frame.Form.ImageForm.DraggingZone());
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_FALSE(frame.Form.ImageForm.DraggingZone());
  // The button is still down after Escape, so its release must neither finish the cancelled zone
  // nor change the extract. The checks below expect the values of the first drag.
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(150, 150));
  ASSERT_TRUE(frame.Form.ImageForm.DrawnZone());
  EXPECT_EQ(frame.Form.ImageForm.DrawnZone()->LastColumn, 90);
  EXPECT_EQ(frame.Form.ExtractSize.Columns, 81);

  // With the magnifier down a plain click zooms and Shift + drag draws a zone.
  QTest::mouseClick(frame.Window.Buttons().Zoom, Qt::LeftButton);
  bool asked = false;
  qttest::WhenShown(qttest::Modal(form), [&](QWidget* dialog) {
    // Cancel closes the dialog, so this drag shows only that Shift still asks for a zone while the
    // magnifier is down.
    asked = true;
    QTest::mouseClick(qttest::WidgetOf<QPushButton>(dialog, form.Cancel), Qt::LeftButton);
  });
  QTest::mousePress(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 30));
  QTest::mouseMove(viewport, QPoint(50, 50));
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ShiftModifier, QPoint(50, 50));
  EXPECT_TRUE(asked);
  // The factor is still 1, so the Shift drag was not taken for a zoom click; the plain click that
  // follows is one and gives 2.
  EXPECT_EQ(frame.Form.ImageForm.ZoomFactor, 1);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(frame.Form.ImageForm.ZoomFactor, 2);
  QTest::mouseClick(frame.Window.Buttons().Zoom, Qt::LeftButton);
}

TEST(Zoom, CtrlWheelAndKeysReachEveryFactorAndStopAtTheEnds) {
  qttest::Frame frame;
  frame.Window.ImageFrame()->setGeometry(0, 0, 500, 400);
  ASSERT_NO_FATAL_FAILURE(OpenRamp(frame, {200, 240}));
  gui::ChildWindow* view = frame.Window.ImageView();
  QWidget* viewport = view->viewport();
  ImageWindow& window = frame.Form.ImageForm;
  // These are 20 factors from 1 up and 19 from -2 down, 39 in all. There is no 0 or -1 among them,
  // because the way down from 20 passes from 1 straight to -2.
  std::set<int> all;
  for (int factor = 1; factor <= 20; ++factor) all.insert(factor);
  for (int factor = -20; factor <= -2; ++factor) all.insert(factor);

  struct Road {
    const char* Name;
    std::function<void(bool in)> Step;
  };
  // Both roads are stepped through the same interface, so the wheel and the keys must visit the
  // same factors and stop at the same ends.
  const Road roads[] = {
      {"wheel", [&](bool in) { Wheel(viewport, QPoint(100, 80), in ? 120 : -120, Qt::ControlModifier); }},
      {"keys", [&](bool in) { QTest::keyClick(view, in ? Qt::Key_Plus : Qt::Key_Minus); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.Name);
    std::set<int> seen{window.ZoomFactor};
    // From 1 to 20 takes 19 steps and from 20 to -20 takes 38, so 45 steps go past the end each
    // time and show that the factor stays there.
    for (int i = 0; i < 45; ++i) {
      road.Step(true);
      seen.insert(window.ZoomFactor);
    }
    EXPECT_EQ(window.ZoomFactor, 20);
    EXPECT_EQ(frame.Window.ImageFrame()->windowTitle(), " 1.- ramp.raw (20:1) ");
    for (int i = 0; i < 45; ++i) {
      road.Step(false);
      seen.insert(window.ZoomFactor);
    }
    EXPECT_EQ(window.ZoomFactor, -20);
    EXPECT_EQ(seen, all);
    // Back to 1:1, which is 1 when reached from a magnification.
    while (window.ZoomFactor != 2) road.Step(true);
    // Stepping down from 2 leaves exactly 1, where the next road has to start.
    road.Step(false);
    ASSERT_EQ(window.ZoomFactor, 1);
  }

  // Ctrl + wheel keeps the cell under the pointer where it is.
  qttest::Settle();
  // The cell is measured at 2:1 and not at 1:1, where the raster is smaller than the window and
  // there is nothing to scroll. With the bars at 0, x = 120 shows column 60 at 2:1; at 3:1 that
  // column starts at 180, so the bar must move to about 60 to keep it under the pointer.
  const QPoint pointer(120, 90);
  Wheel(viewport, pointer, 120, Qt::ControlModifier);
  ASSERT_EQ(window.ZoomFactor, 2);
  const QPoint cell((pointer.x() + view->horizontalScrollBar()->value()) / 2,
                    (pointer.y() + view->verticalScrollBar()->value()) / 2);
  Wheel(viewport, pointer, 120, Qt::ControlModifier);
  ASSERT_EQ(window.ZoomFactor, 3);
  EXPECT_EQ((pointer.x() + view->horizontalScrollBar()->value()) / 3, cell.x());
  EXPECT_EQ((pointer.y() + view->verticalScrollBar()->value()) / 3, cell.y());

  // The plain wheel scrolls down, Shift + wheel sideways; the factor stays.
  const int top = view->verticalScrollBar()->value(), left = view->horizontalScrollBar()->value();
  // A negative turn is towards the user, which moves down or, with Shift, to the right. The view
  // is at 3:1 here, so there is room to scroll both ways.
  Wheel(viewport, pointer, -120, Qt::NoModifier);
  EXPECT_GT(view->verticalScrollBar()->value(), top);
  EXPECT_EQ(view->horizontalScrollBar()->value(), left);
  Wheel(viewport, pointer, -120, Qt::ShiftModifier);
  EXPECT_GT(view->horizontalScrollBar()->value(), left);
  EXPECT_EQ(window.ZoomFactor, 3);
}

TEST(Zoom, FitPicksTheLargestFactorThatShowsTheWholeRaster) {
  qttest::Frame frame;
  frame.Window.ImageFrame()->setGeometry(0, 0, 500, 400);
  gui::ChildWindow* view = frame.Window.ImageView();
  ImageWindow& window = frame.Form.ImageForm;
  struct Case {
    RasterSize Size;
    bool Magnified;
  };
  // The small raster must be magnified and the large one reduced. With 1000 lines by 1600 columns,
  // 1:4 gives 400 by 250 pixels, while 1:3 needs 533 columns in a frame 500 wide.
  for (const Case& c : {Case{{60, 80}, true}, Case{{1000, 1600}, false}}) {
    ASSERT_NO_FATAL_FAILURE(OpenRamp(frame, c.Size));
    frame.Window.MdiArea()->setActiveSubWindow(frame.Window.ImageFrame());
    frame.Window.WindowItems().Fit->trigger();
    qttest::Settle();
    // The client size is taken after Fit, when the scroll bars no longer narrow it.
    const QSize client = view->viewport()->size();
    const auto shown = [&](int factor, int cells) {
      return factor > 0 ? cells * factor : cells / -factor;
    };
    const int factor = window.ZoomFactor;
    EXPECT_EQ(factor > 1, c.Magnified) << factor;
    EXPECT_LE(shown(factor, c.Size.Columns), client.width());
    EXPECT_LE(shown(factor, c.Size.Lines), client.height());
    // The factor is the largest if one step further in overflows the window in at least one
    // direction. The result is followed without a check, which needs a factor below the upper end:
    // at 20:1 even 80 columns would take 1600 pixels.
    const int next = *NextZoomFactor(factor, ZoomDirection::In);
    EXPECT_TRUE(shown(next, c.Size.Columns) > client.width() ||
                shown(next, c.Size.Lines) > client.height())
        << factor;
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
  }

  // A raster that fits at 3:1 only once the scroll bars are gone, fitted while they show.
  const QSize room = view->viewport()->size();
  // The size is cut to thirds of the room without scroll bars. A room 490 wide gives 163 columns,
  // which take 489 pixels at 3:1 but 652 at 4:1. At 5:1 both bars show and take space, so a fit
  // measured against the narrowed view would stop at 2:1.
  ASSERT_NO_FATAL_FAILURE(OpenRamp(frame, {room.height() / 3, room.width() / 3}));
  while (window.ZoomFactor < 5) QTest::keyClick(view, Qt::Key_Plus);
  qttest::Settle();
  ASSERT_TRUE(view->horizontalScrollBar()->isVisible() && view->verticalScrollBar()->isVisible());
  frame.Window.WindowItems().Fit->trigger();
  qttest::Settle();
  EXPECT_EQ(window.ZoomFactor, 3);
  EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(view->verticalScrollBar()->isVisible());
}

namespace {

// Answers the dynamic-scale dialog of the sample: centimetres, 25 m cells.
void AnswerSampleScale(qttest::Frame& frame) {
  const TDynamicScaleForm& form = frame.Form.DynamicScaleForm;
  // The handler is only registered here, so this function must be called before the open that
  // brings up the dialog. It runs after this function has returned, which is sound because the
  // captured reference leads to the form inside `frame`, not to a local.
  qttest::WhenShown(qttest::Modal(form), [&form](QWidget* scale) {
    QTest::mouseClick(qttest::WidgetOf<QRadioButton>(scale, form.Centimeters), Qt::LeftButton);
    auto* pixel = qttest::WidgetOf<QLineEdit>(scale, form.PixelSizeEdit);
    pixel->setFocus();
    QTest::keyClicks(pixel, "25");
    QTest::keyClick(pixel, Qt::Key_Return);
  });
}

// The state an open leaves behind, reduced to values that can be compared. The defaulted
// comparison takes in each field and compares the doubles exactly, so the three roads must agree
// to the last bit.
struct Opened {
  RasterKind Kind;
  RasterSize Size;
  double PixelSize;
  std::string Caption;
  std::string DialogName;
  int DialogFilter;
  double Altitude;
  bool operator==(const Opened&) const = default;
};

Opened What(qttest::Frame& frame) {
  const TMainForm& f = frame.Form;
  // One altitude well inside the raster stands for the cells read, and -1 marks a form that holds
  // no DEM.
  return {f.SourceKind, f.Size, f.PixelSize,
          frame.Window.ImageFrame()->windowTitle().toStdString(), f.OpenDemDialog.FileName,
          f.OpenDemDialog.FilterIndex, f.DemRows ? f.DemRows.At(77, 201) : -1};
}

}  // namespace

TEST(OpenByName, ADroppedFileAndACommandLineFileOpenTheSameStateAsTheDialogRoad) {
  Opened byDialog{}, byDrop{}, byCommandLine{};
  {
    qttest::Frame frame;
    qttest::WhenShown(qttest::Modal(), [&](QWidget* widget) {
      auto* dialog = qobject_cast<QFileDialog*>(widget);
      ASSERT_NE(dialog, nullptr);
      // These object names belong to Qt's own file dialog, so the lookups work only when that
      // dialog is shown and not the system's. The second file type is chosen before the name is
      // entered, and the resulting FilterIndex is part of the state compared.
      dialog->findChild<QComboBox*>("fileTypeCombo")->setCurrentIndex(1);
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      name->setText(SampleDem);
      // The scale dialog follows the file dialog, so its answer is arranged just before Return
      // accepts the name.
      AnswerSampleScale(frame);
      QTest::keyClick(name, Qt::Key_Return);
    });
    frame.Window.Buttons().OpenDem->click();
    byDialog = What(frame);
  }
  {
    qttest::Frame frame;
    AnswerSampleScale(frame);
    // The events only point to the mime data, so it must outlive both the enter and the drop.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(SampleDem)});
    const QPoint at = frame.Window.rect().center();
    // A drop is preceded by a drag enter, and Qt offers the drop only to a widget that has
    // accepted the drag.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame.Window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame.Window, &drop);
    // Waiting here also covers an open that begins only after the drop event has been handled.
    qttest::Settle(50);
    byDrop = What(frame);
  }
  {
    qttest::Frame frame;
    AnswerSampleScale(frame);
    frame.Window.OpenFile(SampleDem);
    byCommandLine = What(frame);
  }
  // These two checks keep three opens that all did nothing from passing as equal.
  EXPECT_EQ(byDialog.Kind, RasterKind::Dem);
  EXPECT_EQ(byDialog.Size.Columns, 320);
  EXPECT_EQ(byDrop, byDialog);
  EXPECT_EQ(byCommandLine, byDialog);
}
