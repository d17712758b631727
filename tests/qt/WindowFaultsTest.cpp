// Faults of the frame seen in daily use: Tile with every window minimised, Escape on an About
// box, the minimise button of a modal dialog, the transfer mode in the status bar.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "QtTestSupport.h"

TEST(WindowFaults, TileBringsBackWindowsThatAreAllMinimised) {
  qttest::Frame frame;
  frame.Window.ImageFrame()->showMinimized();
  frame.Window.ResultFrame()->showMinimized();
  qttest::Settle();
  frame.Window.WindowItems().Tile->trigger();
  qttest::Settle();
  // The area is read after Tile has settled, so it is the viewport the windows were laid out in.
  const QRect area = frame.Window.MdiArea()->viewport()->rect();
  for (QMdiSubWindow* window : {frame.Window.ImageFrame(), frame.Window.ResultFrame()}) {
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->width(), area.width());
    // Two windows share the height one above the other, each over the full width. The slack of one
    // pixel absorbs odd heights: in 401 pixels each window must have at least 401 / 2 - 1 = 199.
    EXPECT_GE(window->height(), area.height() / 2 - 1);
  }
}

TEST(WindowFaults, EscapeClosesAnAboutBoxAndModalDialogsHaveNoMinimiseButton) {
  qttest::Frame frame;
  bool closed = false;
  // The handler has to be in place before the action is triggered, because the box is modal and
  // the trigger returns only once it has closed. That is also why `closed` can be checked directly
  // afterwards.
  qttest::WhenShown(qttest::Modal(frame.Form.AuthorForm), [&](QWidget* box) {
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::CustomizeWindowHint));
    QTest::keyClick(box, Qt::Key_Escape);
    closed = !box->isVisible();
  });
  frame.Window.findChild<QAction*>("Author")->trigger();
  EXPECT_TRUE(closed);
}

TEST(WindowFaults, TheStatusBarTellsWhileTheOpensLoadWithoutShowing) {
  qttest::Frame frame;
  auto* panel = frame.Window.findChild<QLabel*>("StatusPanel5");
  ASSERT_NE(panel, nullptr);
  frame.Form.TransferMode = true;
  frame.Form.ShowTransferMode();
  qttest::Settle();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->text(), "Transfer mode: the Files menu opens without showing");
  frame.Form.TransferMode = false;
  frame.Form.ShowTransferMode();
  // Hiding takes effect at once, so no Settle is needed here.
  EXPECT_FALSE(panel->isVisible());
}
