#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>

#include "QtTestSupport.h"

namespace {

QProgressDialog* ShownProgress() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
      return dialog;
  return nullptr;
}

}  // namespace

TEST(Progress, LongWorkShowsItsProgressWithoutCancelAndShortWorkShowsNothing) {
  qttest::Frame frame;
  // Short work: done before anything shows.
  frame.Ui.Progress("Reading a.asc", 0.0);
  frame.Ui.Progress("Reading a.asc", 0.5);
  frame.Ui.Progress("Reading a.asc", 1.0);
  EXPECT_EQ(ShownProgress(), nullptr);

  frame.Ui.Progress("Reading big.asc", 0.0);
  QThread::msleep(600);
  frame.Ui.Progress("Reading big.asc", 0.25);
  QProgressDialog* dialog = ShownProgress();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->labelText(), "Reading big.asc");
  EXPECT_EQ(dialog->windowTitle(), "QUARRIX");
  EXPECT_EQ(dialog->value(), dialog->maximum() / 4);
  EXPECT_TRUE(dialog->findChildren<QPushButton*>().empty());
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
