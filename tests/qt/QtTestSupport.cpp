/*
 * Runs the window tests inside one application object and gives them frames, window finders and
 * checks. A test builds a Frame, which points the settings at a temporary file before the
 * interface, the form and the window are made. It then hands WhenShown a finder and an action
 * before it triggers a command, because a modal dialog blocks the test until it is answered. A
 * timer asks the finder again and again from within the dialog's own event loop and runs the
 * action on the window it finds.
 */
#include "QtTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "qt/Application.h"
#include "qt/ProgramSettings.h"

namespace qttest {

namespace {

// One application object for the whole test program, made as the program makes it.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  // Qt keeps referring to argc and argv for as long as the application object lives, so they are
  // static and outlast this call.
  void SetUp() override {
    static int argc = 1;
    static char name[] = "quarrix_qt_tests";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<gui::Application>(argc, argv);
  }
  // The application goes here, while main is still running, and not among the static objects
  // destroyed at exit.
  void TearDown() override { application_.reset(); }

 private:
  std::unique_ptr<gui::Application> application_;
};

// Initialising this variable registers the environment before main runs the tests; nothing reads
// it afterwards. GoogleTest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Closes one modal window a round, the active one first, then the message boxes still visible. It
// ends when a round finds nothing; the limit of 20 rounds keeps a window that refuses to close
// from holding it forever.
void CloseEverythingLeft() {
  for (int i = 0; i < 20; ++i) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      modal->close();
      continue;
    }
    bool closed = false;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
        box->done(0);
        closed = true;
      }
    if (!closed) return;
  }
}

}  // namespace

Frame::KeptChoices::KeptChoices(bool fresh) {
  QStandardPaths::setTestModeEnabled(true);
  // Static, so that one folder serves every Frame of the run: a NextRun frame can then read what
  // the frame before it stored.
  static QTemporaryDir folder;
  gui::KeepProgramSettingsIn(folder.filePath("quarrix.conf"));
  // A NextRun frame stops here and keeps the stored settings as they are.
  if (!fresh) return;
  gui::ProgramSettings settings;
  settings.clear();
  settings.setValue("view/degreesMinutesSeconds", false);
  settings.setValue("view/scaleBar", false);
}

Frame::Frame() : Frame(true) {}
Frame::Frame(NextRun) : Frame(false) {}

// Choices is the first member, so the settings are in place before Ui, Form and Window are
// constructed and can read them.
Frame::Frame(bool fresh) : Choices(fresh) {
  Window.Start();
  // Clicks and screenshots need a window that is really on the screen. EXPECT is used because
  // ASSERT cannot return from a constructor.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
}

// Hidden while Form and Ui still exist; the members are then destroyed in reverse order, Window
// first.
Frame::~Frame() { Window.hide(); }

// Returns at once, so it must be called before the action that opens the window. Whatever the
// callbacks hold by reference has to live until the window has shown or the time is up.
void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act, int timeoutMs) {
  auto* timer = new QTimer;
  // Shared, because the lambda's own copies are constant and the count must last from tick to
  // tick.
  auto elapsed = std::make_shared<int>(0);
  constexpr int step = 10;
  QObject::connect(timer, &QTimer::timeout, [timer, elapsed, find, act, timeoutMs] {
    *elapsed += step;
    QWidget* widget = find();
    if (widget && widget->isVisible()) {
      // Stopped before the action runs: the action may run an event loop itself, and another tick
      // would then act a second time. The timer is deleted later, as this code is running inside
      // its signal.
      timer->stop();
      timer->deleteLater();
      act(widget);
      return;
    }
    // Time is counted in ticks of 10 ms, so the default of 5000 allows 500 looks.
    if (*elapsed < timeoutMs) return;
    timer->stop();
    timer->deleteLater();
    ADD_FAILURE() << "the expected window did not show";
    // Ends the modal loop that the test is blocked in, so that the test can carry on and report.
    CloseEverythingLeft();
  });
  timer->start(step);
}

// The active modal window is looked up at each call of the finder, not when the finder is made.
std::function<QWidget*()> Modal(const QString& objectName) {
  return [objectName]() -> QWidget* {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || (!objectName.isEmpty() && modal->objectName() != objectName)) return nullptr;
    return modal;
  };
}

// Compares the address of the form, not its name or title, so the form must outlive the finder.
std::function<QWidget*()> Modal(const platform::Form& form) {
  return [shown = &form]() -> QWidget* {
    auto* modal = qobject_cast<gui::FormDialog*>(QApplication::activeModalWidget());
    return modal && &modal->Model() == shown ? modal : nullptr;
  };
}

// Searches the top-level widgets, so a box is found even if it is not the active modal window. An
// empty text matches whichever visible box comes first.
std::function<QWidget*()> MessageBoxWith(const QString& text) {
  return [text]() -> QWidget* {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(widget);
          box && box->isVisible() && box->text().contains(text))
        return box;
    return nullptr;
  };
}

void Dismiss(QWidget* messageBox) {
  auto* box = qobject_cast<QMessageBox*>(messageBox);
  ASSERT_NE(box, nullptr);
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  ASSERT_NE(ok, nullptr);
  ok->click();
}

// The window must have been shown, since it has no window handle before that, and the text must be
// Latin-1: other characters turn into 0.
void TypeInto(QWidget* window, const QString& text) {
  for (const QChar c : text) QTest::keyClick(window->windowHandle(), c.toLatin1());
}

void Settle(int ms) { QTest::qWait(ms); }

void ExpectTextsFit(QWidget* dialog) {
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    SCOPED_TRACE(label->objectName().toStdString());
    const QRect parent = label->parentWidget()->rect();
    EXPECT_TRUE(parent.contains(label->geometry())) << label->text().toStdString();
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text().trimmed()));
  }
  for (QPlainTextEdit* memo : dialog->findChildren<QPlainTextEdit*>()) {
    // The margin lies above and below the text, hence twice; the height of each paragraph is added
    // to it.
    qreal height = 2 * memo->document()->documentMargin();
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
      // A paragraph too wide for the memo wraps and counts 2 lines or more.
      EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
      height += memo->document()->documentLayout()->blockBoundingRect(block).height();
    }
    EXPECT_LE(height, memo->viewport()->height());
  }
  for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
    SCOPED_TRACE(radio->objectName().toStdString());
    EXPECT_TRUE(radio->parentWidget()->rect().contains(radio->geometry()));
    EXPECT_LE(radio->sizeHint().width(), radio->width()) << radio->text().toStdString();
  }
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    SCOPED_TRACE(button->objectName().toStdString());
    // A text 60 wide with an icon 16 wide needs 60 + 20 + 8 = 88 pixels of button.
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + icon + 8, button->width());
  }
}


// A later picture of the same name replaces the earlier one. If saving fails the test is marked
// failed, but the path is still returned.
QString SaveScreenshot(QWidget* widget, const QString& name) {
  const QString folder = QString(QUARRIX_BINARY_DIR) + "/screenshots";
  QDir().mkpath(folder);
  const QString path = folder + "/" + name + ".png";
  EXPECT_TRUE(widget->grab().save(path)) << path.toStdString();
  return path;
}

}  // namespace qttest
