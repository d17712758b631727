#pragma once
// Support for the tests of the window program: the application object, the whole frame as
// the program builds it, acting on windows that show while a modal loop runs, screenshots.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/MainForm.h"
#include "qt/FormDialog.h"
#include "qt/MainWindow.h"
#include "qt/QtUi.h"

class QMessageBox;

namespace qttest {

// The interface, the main form and the frame, created in the program's order and shown.
struct Frame {
  // A run of its own: the settings the program keeps between runs start empty.
  Frame();
  // The run after the one before: the settings as it left them.
  enum class NextRun { AfterTheLast };
  explicit Frame(NextRun);
  ~Frame();
  // The settings the program keeps between runs lie in a file of the test program's own, apart
  // from the user's, and start as the tests expect: decimal degrees, no scale bar over the
  // pictures, no recent files, no folder kept for a file dialog.
  struct KeptChoices {
    explicit KeptChoices(bool fresh);
  } Choices;
  gui::QtUi Ui;
  TMainForm Form{Ui};
  gui::MainWindow Window{Form, Ui};

 private:
  explicit Frame(bool fresh);
};

// Runs `act` on the widget that `find` gives, as soon as it gives a visible one; fails the
// test and closes every window left open (so the test goes on) if none shows in time.
void WhenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act,
               int timeoutMs = 5000);

// The modal window now shown, if it is of the given object name (any name when empty).
std::function<QWidget*()> Modal(const QString& objectName = QString());
// The modal window now shown, if it is the dialog of the form.
std::function<QWidget*()> Modal(const platform::Form& form);

// The widget that shows the control in the dialog of its form, or null.
template <typename T>
T* WidgetOf(QWidget* dialog, const platform::Control& control) {
  auto* formDialog = qobject_cast<gui::FormDialog*>(dialog);
  return formDialog ? qobject_cast<T*>(formDialog->Widget(control)) : nullptr;
}
// A visible message box, if its text contains the given text.
std::function<QWidget*()> MessageBoxWith(const QString& text);

// Presses the OK button of a message box.
void Dismiss(QWidget* messageBox);

// Types the characters through the window system, one key each, as a keyboard does; the
// keys go to the window's focus widget unless a modal window blocks the window.
void TypeInto(QWidget* window, const QString& text);

// Lets queued events run for a while.
void Settle(int ms = 20);

// Every label, radio button and button shows its whole text inside its parent, and every line
// of a memo fits on one line of the visible text.
void ExpectTextsFit(QWidget* dialog);

// Writes a picture of the widget to <build>/screenshots/<name>.png and gives its path.
QString SaveScreenshot(QWidget* widget, const QString& name);

}  // namespace qttest
