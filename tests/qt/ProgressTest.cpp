/*
 * Tests the progress box that QtUi::Progress puts up for long work. The test plays the worker: it
 * reports a text and a fraction, sleeps, and reports again. A sleeping thread handles no events,
 * so what the user does is posted to the queue and takes effect inside a later Progress call,
 * whose false result tells the worker to stop. A report of 1.0 ends the box, and so does SetCursor
 * with the arrow, after which new work may run even if the last was cancelled.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>

#include "QtTestSupport.h"
#include "qt/Application.h"

namespace {

// Null also when the box exists but is hidden, so the tests read null as nothing on the screen.
QWidget* ShownProgress() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "ProgressDialog" && widget->isVisible()) return widget;
  return nullptr;
}

// Starts work that reports `what` and waits until its box shows.
QWidget* StartLongWork(gui::QtUi& ui, const std::string& what) {
  // This first report shows nothing yet. After 600 ms the second one brings up the box; the sleep
  // alone could not, as it handles no events. The result is null if no box came up, which the
  // callers assert against.
  ui.Progress(what, 0.0);
  QThread::msleep(600);
  ui.Progress(what, 0.1);
  return ShownProgress();
}

// A click of the left button on the widget, posted as events to it.
void PostClick(QWidget* widget) {
  // Posted, not sent: the click waits in the queue until events are next handled. postEvent takes
  // over the events made with new. On release the set of held buttons is already empty, which is
  // how Qt describes that event.
  const QPointF centre = QRectF(widget->rect()).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    QCoreApplication::postEvent(
        widget, new QMouseEvent(type, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
}

void PostKey(QWidget* widget, int key) {
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
    QCoreApplication::postEvent(widget, new QKeyEvent(type, key, Qt::NoModifier));
}

}  // namespace

TEST(Progress, LongWorkShowsItsFileAndProgressWithCancelAndShortWorkShowsNothing) {
  qttest::Frame frame;
  // Short work: done before anything shows.
  EXPECT_TRUE(frame.Ui.Progress("Reading a.asc", 0.0));
  EXPECT_TRUE(frame.Ui.Progress("Reading a.asc", 0.5));
  EXPECT_TRUE(frame.Ui.Progress("Reading a.asc", 1.0));
  EXPECT_EQ(ShownProgress(), nullptr);

  frame.Ui.Progress("Reading big.asc", 0.0);
  QThread::msleep(600);
  EXPECT_TRUE(frame.Ui.Progress("Reading big.asc", 0.25));
  QWidget* dialog = ShownProgress();
  ASSERT_NE(dialog, nullptr);
  auto* label = dialog->findChild<QLabel*>("ProgressLabel");
  auto* bar = dialog->findChild<QProgressBar*>("ProgressBar");
  auto* cancel = dialog->findChild<QPushButton*>("ProgressCancel");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(label->text(), "Reading big.asc");
  EXPECT_EQ(cancel->text(), "Cancel");
  EXPECT_EQ(dialog->windowTitle(), "QUARRIX");
  // Measured against the bar's own maximum, so a quarter is right whatever scale the bar uses.
  EXPECT_EQ(bar->value(), bar->maximum() / 4);
  qttest::ExpectTextsFit(dialog);
  qttest::SaveScreenshot(dialog, "progress");
  // The main window takes no input meanwhile.
  EXPECT_EQ(QApplication::activeModalWidget(), dialog);
  frame.Ui.Progress("Reading big.asc", 1.0);
  EXPECT_EQ(ShownProgress(), nullptr);

  // Work that ends in a message box ends its progress too.
  frame.Ui.Progress("Saving zone.asc", 0.0);
  QThread::msleep(600);
  frame.Ui.Progress("Saving zone.asc", 0.5);
  ASSERT_NE(ShownProgress(), nullptr);
  frame.Ui.SetCursor(platform::CursorArrow);
  EXPECT_EQ(ShownProgress(), nullptr);
}

TEST(Progress, ALongPathKeepsTheFileNameInSightAndNothingOverlaps) {
  qttest::Frame frame;
  const std::string folder = "/" + std::string(40, 'f') + "/" + std::string(60, 'g') + "/" +
                             std::string(80, 'h') + "/" + std::string(90, 'i');
  const std::string what = "Saving " + folder + "/the_zone_m4.raw";
  QWidget* dialog = StartLongWork(frame.Ui, what);
  ASSERT_NE(dialog, nullptr);
  auto* label = dialog->findChild<QLabel*>("ProgressLabel");
  auto* bar = dialog->findChild<QProgressBar*>("ProgressBar");
  auto* cancel = dialog->findChild<QPushButton*>("ProgressCancel");
  ASSERT_TRUE(label && bar && cancel);
  // Start and end are checked and the middle is left open, since that is where a path may be
  // shortened; the tool tip keeps the 297 characters whole.
  EXPECT_TRUE(label->text().startsWith("Saving /fff")) << label->text().toStdString();
  EXPECT_TRUE(label->text().endsWith("/the_zone_m4.raw")) << label->text().toStdString();
  EXPECT_EQ(label->toolTip().toStdString(), what);
  qttest::ExpectTextsFit(dialog);
  EXPECT_LE(dialog->frameGeometry().width(), dialog->screen()->availableGeometry().width());
  for (const QWidget* one : {static_cast<QWidget*>(label), static_cast<QWidget*>(bar)}) {
    EXPECT_TRUE(dialog->rect().contains(one->geometry()));
    EXPECT_FALSE(one->geometry().intersects(cancel->geometry()));
  }
  EXPECT_TRUE(dialog->rect().contains(cancel->geometry()));
  qttest::SaveScreenshot(dialog, "progress-long-path");
  frame.Ui.Progress(what, 1.0);
}

// Cancel, Escape and the box's close button each stop the work at its next report; work that
// follows shows its own box again.
TEST(Progress, CancelEscapeAndTheCloseBoxStopTheWorkAndTheBoxGoes) {
  qttest::Frame frame;
  const std::function<void(QWidget*)> ways[] = {
      [](QWidget* box) { PostClick(box->findChild<QPushButton*>("ProgressCancel")); },
      [](QWidget* box) { PostKey(box, Qt::Key_Escape); },
      [](QWidget* box) { QCoreApplication::postEvent(box, new QCloseEvent); }};
  for (const auto& stop : ways) {
    SCOPED_TRACE(&stop - ways);
    QWidget* box = StartLongWork(frame.Ui, "Reading big.raw");
    ASSERT_NE(box, nullptr);
    stop(box);
    QThread::msleep(60);
    // The posted event is handled in this call, which takes the box down and returns false at
    // once, not only at the report after it.
    EXPECT_FALSE(frame.Ui.Progress("Reading big.raw", 0.5));
    EXPECT_EQ(ShownProgress(), nullptr);
    // Work that starts afterwards goes on until it is stopped again.
    frame.Ui.SetCursor(platform::CursorArrow);
    EXPECT_TRUE(frame.Ui.Progress("Reading big.raw", 0.0));
    EXPECT_TRUE(frame.Ui.Progress("Reading big.raw", 1.0));
  }
}

TEST(Progress, WhileACommandWorksNoOtherStartsTheBoxStaysAndTheFrameDoesNotClose) {
  qttest::Frame frame;
  const gui::MainWindow::ToolButtons& buttons = frame.Window.Buttons();
  QAction* exitItem = frame.Window.findChild<QAction*>("Exit");
  ASSERT_NE(exitItem, nullptr);
  int updates = 0;
  int boxShownAtEachUpdate = 0;
  // A message box that opens in the middle of the work is counted and closed, so that the
  // work goes on.
  int messageBoxesDuringWork = 0;
  bool working = false;
  QTimer watcher;
  // Fires only when events are handled, so during the work it runs from inside Progress.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* shown = qobject_cast<QMessageBox*>(widget); working && shown && shown->isVisible()) {
        ++messageBoxesDuringWork;
        shown->done(0);
      }
  });
  watcher.start(10);
  frame.Window.RunCommand([&] {
    working = true;
    QWidget* box = StartLongWork(frame.Ui, "Saving big.asc");
    ASSERT_NE(box, nullptr);
    // What the user does meanwhile: the extraction's tool button, the Exit item, the close box
    // of the frame; and an error box comes late from a paint.
    PostClick(buttons.ExtractZone);
    PostClick(buttons.Zoom);
    // Queued so that Exit comes while the work runs; a direct trigger() would act here, before the
    // next report.
    QMetaObject::invokeMethod(exitItem, &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::postEvent(&frame.Window, new QCloseEvent);
    gui::ShowErrorBoxLater("came from a paint");
    // Steps 2 to 9 report 0.2 to 0.9, which makes the eight updates expected below; the box itself
    // appeared at 0.1.
    for (int step = 2; step < 10; ++step) {
      QThread::msleep(60);
      EXPECT_TRUE(frame.Ui.Progress("Saving big.asc", step / 10.0));
      ++updates;
      // Compared with the first box, so another one put up in its place would not count.
      if (ShownProgress() == box) ++boxShownAtEachUpdate;
    }
    frame.Ui.Progress("Saving big.asc", 1.0);
    working = false;
  });
  watcher.stop();
  EXPECT_EQ(updates, 8);
  EXPECT_EQ(boxShownAtEachUpdate, updates);
  EXPECT_EQ(messageBoxesDuringWork, 0);
  EXPECT_EQ(frame.Ui.DialogOf(frame.Form.ExtractForm), nullptr);  // never shown
  // Button and model are both checked, as the posted click must have changed neither.
  EXPECT_FALSE(buttons.Zoom->isChecked());
  EXPECT_FALSE(frame.Form.ZoomButtonDown);
  EXPECT_TRUE(frame.Window.isVisible());
  EXPECT_EQ(ShownProgress(), nullptr);

  // Once the work is over, the late error box shows, and the frame closes again.
  bool shownLate = false;
  // The box is held back during the work, so waiting for it from here on is early enough.
  qttest::WhenShown(qttest::MessageBoxWith("came from a paint"), [&](QWidget* box) {
    shownLate = true;
    qttest::Dismiss(box);
  });
  qttest::Settle(100);
  EXPECT_TRUE(shownLate);
  EXPECT_FALSE(frame.Window.CommandRunning());
  // The same item that was ignored during the work closes the frame now.
  exitItem->trigger();
  EXPECT_FALSE(frame.Window.isVisible());
}

// A call from the queue ends the work while Progress is still busy with the box. The box may then
// be destroyed only after that update, which would otherwise go on with a deleted widget.
TEST(Progress, ABoxEndedByAnEventDuringItsUpdateGoesOnceTheUpdateIsOver) {
  qttest::Frame frame;
  // QPointer turns null when the widget is destroyed, so the check at the end tells a deleted box
  // from one that is merely hidden.
  QPointer<QWidget> box = StartLongWork(frame.Ui, "Reading big.asc");
  ASSERT_FALSE(box.isNull());
  QMetaObject::invokeMethod(
      qApp, [&] { frame.Ui.SetCursor(platform::CursorArrow); }, Qt::QueuedConnection);
  QThread::msleep(60);
  frame.Ui.Progress("Reading big.asc", 0.5);
  EXPECT_TRUE(box.isNull());
  EXPECT_EQ(ShownProgress(), nullptr);
}
