/*
 * Drives the frame's menu items, tool buttons and keys, and checks that each leads to the expected
 * dialog, message box or change of state. The commands are looked up by object name in a Frame
 * made for the test. Where a command opens a window, a watcher is set first, then the command is
 * triggered; the watcher notes that the window showed and closes it, which lets the command
 * return. The flag it sets is checked straight afterwards.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QToolButton>

#include "QtTestSupport.h"
#include "commands/SaveFiles.h"

namespace {

// A missing item is reported by name with EXPECT, as ASSERT cannot be used in a function that
// returns a value.
QAction* Item(qttest::Frame& frame, const char* name) {
  QAction* action = frame.Window.findChild<QAction*>(name);
  EXPECT_NE(action, nullptr) << name;
  return action;
}

QToolButton* Button(qttest::Frame& frame, const char* name) {
  QToolButton* button = frame.Window.findChild<QToolButton*>(name);
  EXPECT_NE(button, nullptr) << name;
  return button;
}

// Cancels the file dialog with the given title, recording that it showed.
void CancelFileDialog(const QString& title, bool& shown) {
  // The title is copied because the callback runs after this function has returned. The flag is
  // held by reference, so the caller's variable must still exist when the dialog shows.
  qttest::WhenShown(qttest::Modal(), [title, &shown](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), title);
    shown = true;
    // Rejecting ends the dialog's loop with no file chosen, so nothing is opened.
    dialog->reject();
  });
}

// Here the title is part of the search: a dialog with another title is passed over until the time
// runs out, where CancelFileDialog would take it and report the wrong title.
std::function<QWidget*()> FileDialogTitled(const QString& title) {
  return [title]() -> QWidget* {
    // The first pair of brackets makes the finder, the second calls it.
    QWidget* modal = qttest::Modal()();
    return qobject_cast<QFileDialog*>(modal) && modal->windowTitle() == title ? modal : nullptr;
  };
}

}  // namespace

TEST(Routing, OnlyTheOpenToolButtonsClearTransferMode) {
  struct Case {
    const char* entry;
    bool isMenuItem;
    const char* title;
    bool transferModeAfter;
  };
  // Each dialog is reached by both ways in: the menu item leaves transfer mode on, the tool button
  // for the same dialog turns it off.
  const Case cases[] = {
      {"Open", true, "OPEN IMAGE", true},
      {"OpenImageButton", false, "OPEN IMAGE", false},
      {"OpenDigitalElevationModel", true, "OPEN DEM", true},
      {"OpenDemButton", false, "OPEN DEM", false},
  };
  qttest::Frame frame;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Set anew for each case, because the tool buttons clear it.
    frame.Form.TransferMode = true;
    bool shown = false;
    // The watcher has to be waiting first: the trigger or click below returns only after the
    // dialog is cancelled.
    CancelFileDialog(c.title, shown);
    if (c.isMenuItem)
      Item(frame, c.entry)->trigger();
    else
      QTest::mouseClick(Button(frame, c.entry), Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(frame.Form.TransferMode, c.transferModeAfter);
  }
}

TEST(Routing, AboutEntriesShowTheirBoxes) {
  qttest::Frame frame;
  const TMainForm& main = frame.Form;
  const std::pair<const char*, const platform::Form*> cases[] = {
      {"Author", &main.AuthorForm},       {"Copyright", &main.CopyrightForm},
      {"English", &main.EnglishInfoForm}, {"French", &main.FrenchInfoForm},
      {"Spanish", &main.SpanishInfoForm},
  };
  // The box is recognised by its form, so an item wired to another item's box fails the test.
  for (const auto& [item, form] : cases) {
    SCOPED_TRACE(item);
    bool shown = false;
    qttest::WhenShown(qttest::Modal(*form), [&shown](QWidget* dialog) {
      shown = true;
      dialog->close();
    });
    Item(frame, item)->trigger();
    EXPECT_TRUE(shown);
  }
}

TEST(Routing, ZoomButtonTogglesTheMagnifierOverTheWholeApplication) {
  qttest::Frame frame;
  QToolButton* zoom = Button(frame, "ZoomButton");
  QTest::mouseClick(zoom, Qt::LeftButton);
  EXPECT_TRUE(zoom->isChecked());
  EXPECT_TRUE(frame.Form.ZoomButtonDown);
  // The override cursor holds for the whole application, not just for the frame's window.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(13, 12));
  QTest::mouseClick(zoom, Qt::LeftButton);
  EXPECT_FALSE(zoom->isChecked());
  EXPECT_FALSE(frame.Form.ZoomButtonDown);
  // Override cursors are stacked, so null here means that each one set was also taken back; one
  // left over would still show.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Routing, WindowMenuArrangesAndActivatesTheChildren) {
  qttest::Frame frame;
  QMdiArea* area = frame.Window.MdiArea();
  QMdiSubWindow* image = frame.Window.ImageFrame();
  QMdiSubWindow* result = frame.Window.ResultFrame();

  Item(frame, "Tile")->trigger();
  // The client area is read after tiling, so the expected sizes match the area as it then is.
  const QRect client = area->viewport()->rect();
  // One above the other, each as wide as the client area, the front window at the top.
  EXPECT_EQ(image->geometry(), QRect(0, 0, client.width(), client.height() / 2));
  // The lower window takes the odd pixel: a client height of 601 gives 300 above and 301 below,
  // with no gap left.
  EXPECT_EQ(result->geometry(),
            QRect(0, client.height() / 2, client.width(), client.height() - client.height() / 2));

  ASSERT_EQ(area->activeSubWindow(), image);
  // With two children, Next goes from the image to the result and Previous comes back.
  Item(frame, "Next")->trigger();
  EXPECT_EQ(area->activeSubWindow(), result);
  Item(frame, "Previous")->trigger();
  EXPECT_EQ(area->activeSubWindow(), image);
}

TEST(Routing, CascadeStepsTheWindowsByTheCaptionHeightWithTheActiveOneInFront) {
  qttest::Frame frame;
  QMdiArea* area = frame.Window.MdiArea();
  QMdiSubWindow* image = frame.Window.ImageFrame();
  QMdiSubWindow* result = frame.Window.ResultFrame();
  const QRect client = area->viewport()->rect();
  // Multiplied before dividing, because 2 / 3 alone is 0 in whole numbers: a width of 1000 gives
  // 666.
  const QSize size(client.width() * 2 / 3, client.height() * 2 / 3);
  QStyleOptionTitleBar caption;
  caption.initFrom(image);
  // The caption height depends on the style and the platform, so it is asked of the style with the
  // window's own options instead of being written as a number.
  const int step = image->style()->pixelMetric(QStyle::PM_TitleBarHeight, &caption, image);
  // With a step near 0 the two windows would lie on top of each other and the positions below
  // would prove little.
  ASSERT_GT(step, 10);
  // Whichever window is active comes in front, the other behind it at the top left corner.
  for (QMdiSubWindow* front : {image, result}) {
    QMdiSubWindow* back = front == image ? result : image;
    SCOPED_TRACE(front->objectName().toStdString());
    area->setActiveSubWindow(front);
    Item(frame, "Cascade")->trigger();
    EXPECT_EQ(back->geometry(), QRect(QPoint(0, 0), size));
    EXPECT_EQ(front->geometry(), QRect(QPoint(step, step), size));
    // The stacking order runs from the bottom to the top, so the last window of the list is the
    // one in front.
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).back(), front);
    EXPECT_EQ(area->activeSubWindow(), front);
  }
  qttest::SaveScreenshot(&frame.Window, "cascade");
  // A minimised window stays minimised; the other is cascaded alone.
  result->showMinimized();
  // The image window is made the active one, so the cascade starts from a window that is not
  // minimised.
  area->setActiveSubWindow(image);
  Item(frame, "Cascade")->trigger();
  EXPECT_TRUE(result->isMinimized());
  EXPECT_EQ(image->geometry(), QRect(QPoint(0, 0), size));
}

TEST(Routing, ExitEntriesCloseTheMainWindow) {
  // Each way out gets a frame of its own, since the first one closes its window.
  for (bool menuItem : {true, false}) {
    SCOPED_TRACE(menuItem ? "menu item" : "tool button");
    qttest::Frame frame;
    ASSERT_TRUE(frame.Window.isVisible());
    if (menuItem)
      Item(frame, "Exit")->trigger();
    else
      QTest::mouseClick(Button(frame, "ExitButton"), Qt::LeftButton);
    EXPECT_FALSE(frame.Window.isVisible());
  }
}

// A key typed in the main window as the active window, as the window system gives it.
void PressKey(qttest::Frame& frame, QKeyCombination key) {
  // Once the window that showed last has gone and the frame is the active window again.
  for (int wait = 0; wait < 500 && (QApplication::activeModalWidget() || !frame.Window.isActiveWindow());
       ++wait) {
    // Asked again every 10 ms, for at most 500 rounds or about 5 seconds, because the window
    // system may activate the window late.
    frame.Window.activateWindow();
    QTest::qWait(10);
  }
  // A failure here leaves only this function; the test itself goes on.
  ASSERT_TRUE(frame.Window.isActiveWindow());
  QWidget* focus = QApplication::focusWidget();
  // The key goes to the widget that has the focus, as a typed key would. If there is none, or it
  // lies in another window, the main window gets it.
  QTest::keyClick(focus && focus->window() == &frame.Window ? focus : &frame.Window, key.key(),
                  key.keyboardModifiers());
}

// Every command of the tool bar is at hand from the keyboard: its key opens what its button
// opens.
TEST(Routing, EveryToolButtonCommandHasAKey) {
  qttest::Frame frame;
  const TMainForm& main = frame.Form;
  struct Case {
    const char* name;
    QKeyCombination key;
    std::function<QWidget*()> shows;
  };
  // The frame is new and has no zone, so both save commands answer with the message that says so.
  // For the extraction the empty text accepts whatever message box appears.
  const Case cases[] = {
      {"open image", Qt::CTRL | Qt::Key_O, FileDialogTitled("OPEN IMAGE")},
      {"open DEM", Qt::CTRL | Qt::Key_D, FileDialogTitled("OPEN DEM")},
      {"save image", Qt::CTRL | Qt::Key_S, qttest::MessageBoxWith(NoZoneText)},
      {"save DEM", Qt::CTRL | Qt::SHIFT | Qt::Key_S, qttest::MessageBoxWith(NoZoneText)},
      {"transfer", Qt::CTRL | Qt::Key_T, qttest::Modal(main.TransferForm)},
      {"extraction", Qt::CTRL | Qt::Key_E, qttest::MessageBoxWith("")},
      {"about", QKeyCombination(Qt::Key_F1), qttest::Modal(main.AuthorForm)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool shown = false;
    qttest::WhenShown(c.shows, [&shown](QWidget* window) {
      shown = true;
      // The window is answered according to its kind: OK for a message box, cancel for a file
      // dialog, and a plain close for the program's own forms.
      if (auto* box = qobject_cast<QMessageBox*>(window))
        qttest::Dismiss(box);
      else if (auto* dialog = qobject_cast<QFileDialog*>(window))
        dialog->reject();
      else
        window->close();
    });
    // PressKey first waits until the window of the case before has gone; otherwise the key could
    // be sent while that window still blocks the frame.
    PressKey(frame, c.key);
    EXPECT_TRUE(shown);
  }
  // The magnifier goes down and up with its key, its item and its button together.
  QToolButton* zoom = Button(frame, "ZoomButton");
  QAction* magnifier = Item(frame, "Magnifier");
  PressKey(frame, Qt::CTRL | Qt::Key_M);
  EXPECT_TRUE(frame.Form.ZoomButtonDown);
  EXPECT_TRUE(zoom->isChecked());
  EXPECT_TRUE(magnifier->isChecked());
  // Put down by its key and raised by its button, which shows that both work on the same state.
  QTest::mouseClick(zoom, Qt::LeftButton);
  EXPECT_FALSE(frame.Form.ZoomButtonDown);
  EXPECT_FALSE(magnifier->isChecked());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // Ctrl+Q ends the program.
  PressKey(frame, Qt::CTRL | Qt::Key_Q);
  // Comes last, as the window is closed from here on.
  EXPECT_FALSE(frame.Window.isVisible());
}
