#pragma once
// The Qt implementation of the interface the logic calls: forms as dialogs built once and
// reused, message boxes, Qt file dialogs, the application-wide cursor, the status bar and
// the MDI window commands of the main window.

#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "platform/Ui.h"

class QWidget;

namespace gui {

class FormDialog;
class MainWindow;
class ProgressBox;

class QtUi : public platform::Ui {
 public:
  QtUi();
  ~QtUi() override;
  QtUi(const QtUi&) = delete;
  QtUi& operator=(const QtUi&) = delete;

  // The main window tells the interface it is there, and that it is gone (null).
  void SetMainWindow(MainWindow* window) { main_ = window; }
  MainWindow* Window() const { return main_; }

  // The dialog of a form that has been shown, or null.
  FormDialog* DialogOf(const platform::Form& form) const;
  // The window that a new modal window belongs to: the form shown last, else the main window.
  QWidget* Owner() const;

  bool RunFileDialog(platform::FileDialog& dialog) override;
  // The form's dialog is modal to the window under it: the form shown before it, else the
  // main window.
  platform::ModalResult ShowModal(platform::Form& form) override;
  // The box belongs to the window that asks (Owner), is modal to it and comes in front of it
  // with the keyboard; the call returns when it is dismissed.
  void ShowMessage(const std::string& text, platform::MessageSeverity severity,
                   platform::MessageIcon icon) override;
  // Yes and No, No the default, modal to the window that asks and in front of it.
  bool AskToReplace(const std::string& question) override;
  void RegisterCursor(int number, const platform::CursorImage& image) override;
  // The hourglass and the registered cursors show over every window of the application; the
  // arrow lets each window show its own cursor again.
  void SetCursor(int number) override;
  void SetStatusText(int panel, const std::string& text) override;
  void RunWindowCommand(platform::WindowCommand command) override;
  // Closes the main window once the command that asks it has ended.
  void CloseMainWindow() override;
  // Work that lasts longer than half a second shows an application-modal progress box with
  // what it does and a Cancel button; Cancel, Escape and the box's close button stop the work
  // (false comes back) and the box goes at once. The windows are repainted meanwhile but take
  // no input, and posted events that would open a window of their own wait for the work's end.
  bool Progress(const std::string& what, double fraction) override;

 private:
  FormDialog& DialogFor(platform::Form& form);
  void Place(FormDialog& dialog, const platform::Form& form) const;
  void EndProgress();
  void UpdateWindowsDuringWork();

  MainWindow* main_ = nullptr;
  std::map<const platform::Form*, QPointer<FormDialog>> dialogs_;
  std::vector<QPointer<FormDialog>> shown_;  // innermost last
  std::map<int, QCursor> cursors_;
  // The work in progress: what, since when, the dialog once shown.
  std::string progressWhat_;
  QElapsedTimer progressClock_;
  QElapsedTimer progressEvents_;
  std::unique_ptr<ProgressBox> progress_;
  // Set while the windows are updated from inside Progress; a box ended then is kept here
  // until the update is over.
  bool updatingWindows_ = false;
  std::unique_ptr<ProgressBox> endedProgress_;
};

}  // namespace gui
