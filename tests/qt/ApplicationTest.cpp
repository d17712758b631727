/*
 * Checks two failures the program has to survive or report: an exception thrown in a click
 * handler, and a start without a display. The first runs in this process with nested modal
 * handlers; the second starts the built program as a child process and reads its exit status and
 * error output.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "QtTestSupport.h"
#include "qt/Application.h"

TEST(Application, AnExceptionFromAHandlerIsShownInTheErrorBoxAndTheFormGoesOn) {
  qttest::Frame frame;
  platform::Form form("TThrowingForm", " Throwing", 200, 120);
  platform::Button& plain = form.Add<platform::Button>(
      "ThrowButton", platform::Rect{60, 40, 75, 25}, "Throw", platform::Button::Kind::Plain);
  plain.OnClick = [] { throw std::runtime_error("Floating point division by zero"); };
  bool boxShown = false;
  qttest::WhenShown(qttest::Modal("TThrowingForm"), [&](QWidget* dialog) {
    // Set before the click, as the error box opens and closes within mouseClick. Only then does
    // control return here to see that the form is still visible.
    qttest::WhenShown(qttest::MessageBoxWith("division by zero"), [&](QWidget* widget) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      boxShown = true;
      EXPECT_EQ(box->windowTitle(), "QUARRIX");
      EXPECT_EQ(box->icon(), QMessageBox::Critical);
      qttest::Dismiss(box);
    });
    QTest::mouseClick(dialog->findChild<QPushButton*>("ThrowButton"), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    dialog->close();
  });
  frame.Ui.ShowModal(form);
  EXPECT_TRUE(boxShown);
}

TEST(Application, WithoutADisplayTheProgramEndsWithOneClearLine) {
  const QString program = QString(QUARRIX_BINARY_DIR) + "/quarrix";
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built";
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The platform is forced, so a setting inherited from the test run cannot spare the program the
  // need for an X display.
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("DISPLAY", ":987");
  // Leaves no Wayland session to connect to instead.
  environment.remove("WAYLAND_DISPLAY");
  process.setProcessEnvironment(environment);
  process.start(program, {});
  // In milliseconds; a program that fails to start or hangs ends the test here.
  ASSERT_TRUE(process.waitForFinished(20000));
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);  // no abort, no core
  EXPECT_EQ(process.exitCode(), 1);
  const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
  // Looks for the line within the output, so further messages on the stream do no harm.
  EXPECT_TRUE(errors.contains("quarrix: cannot start: no display could be opened (DISPLAY=:987)"))
      << errors.toStdString();
}
