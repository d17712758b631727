#pragma once
// The application object: title, style, fonts, icon, and the event loop's error box. An
// exception that escapes a handler of the logic is shown in the standard error box titled
// with the application title, and the program goes on.

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <exception>

namespace gui {

// Long work under way, while the windows are updated in its middle: error boxes wait for
// its end, since a box runs an event loop of its own, in which the user could act on windows
// that the work is changing. Scopes nest.
class WorkUnderWay {
 public:
  WorkUnderWay();
  ~WorkUnderWay();
  WorkUnderWay(const WorkUnderWay&) = delete;
  WorkUnderWay& operator=(const WorkUnderWay&) = delete;
  static bool Now();
};

// Gives a message box its plain text so that the box fits the screen it shows on: a line too
// wide for half the screen breaks between words, or inside a word longer than that; a text of
// more lines than half the screen's height shows its first lines, and all of it under the
// box's details.
void SetMessageText(QMessageBox& box, const QString& text);

// Runs the dialog modally to the window it belongs to (to the whole application when it belongs
// to none), in front of that window and with the keyboard; gives its result.
int ExecInFront(QDialog& dialog);

// Shows the standard error box over the modal window shown, else the active window, in the way
// of ExecInFront; in the middle of work, once it is over.
void ShowErrorBox(const QString& message);

// Runs a handler of the logic; an exception it throws is shown in the error box.
template <typename Handler>
void Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowErrorBox(QString());
  }
}

// The same for a handler run inside a paint event, where no window may be shown: the error
// box comes once the paint (and any work under way) is over. Boxes come in the order asked.
void ShowErrorBoxLater(const QString& message);
template <typename Handler>
void GuardedInPaint(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBoxLater(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowErrorBoxLater(QString());
  }
}

// The program keeps its own choices between runs in a file of its own (ProgramSettings). Qt's
// own dialogs keep theirs (a file dialog its folders, history and view, written when it goes)
// in the user's settings of Qt; for the application's life these lie in a folder of its own,
// removed with it. (Where Qt keeps them in the registry, on Windows, it offers no other place.)
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  QTemporaryDir qtSettings_;
};

// Makes a failure of Qt to start its window system (no display) end the program with one
// line on standard error and exit status 1, rather than an abort. Call before Application,
// whose construction ends the guard. Nothing on Windows, which always has its display.
void InstallStartupGuard();

}  // namespace gui
