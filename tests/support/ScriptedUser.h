#pragma once
// A scripted user for the tests: a queue of actions that answers file dialogs, types into
// edits one character at a time, clicks, closes forms and dismisses message boxes, exactly
// as a person at the keyboard would. Everything the program shows is recorded. When the
// program asks for something the script did not expect, or the script has actions left
// over at the end, the test fails with a message that says so.

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Form.h"
#include "platform/Ui.h"

class ScriptedUser : public platform::Ui {
 public:
  ScriptedUser() = default;
  ~ScriptedUser() override;

  // The script, in the order the program will ask. File dialogs are told by their title;
  // controls are those of the forms the program shows.
  ScriptedUser& AnswerFile(std::string title, std::string path, int filterIndex);
  ScriptedUser& CancelFile(std::string title);
  // Types each character of text at the end of the edit: one change per character.
  ScriptedUser& Type(platform::Edit& edit, std::string text);
  // Pastes text at the end of the edit: one change.
  ScriptedUser& Paste(platform::Edit& edit, std::string text);
  // Deletes the last character, `count` times: one change each.
  ScriptedUser& Backspace(platform::Edit& edit, int count = 1);
  // Selects all and deletes: one change (none if the edit is already empty).
  ScriptedUser& Clear(platform::Edit& edit);
  ScriptedUser& Click(platform::RadioButton& radio);
  ScriptedUser& Click(platform::Button& button);
  ScriptedUser& CloseBox(platform::Form& form);
  // Answers the question whether a save replaces files that exist: Yes or No. A question that
  // the script does not answer is answered Yes, as a user who replaces a file on purpose would.
  ScriptedUser& AnswerReplace(bool replace);
  // Dismisses the message box now shown; its text must contain `expectedText`.
  ScriptedUser& Dismiss(std::string expectedText = "");
  // Presses Cancel in the progress box of the work that reports next: at its `report`-th
  // report of progress (1 for the first, which tells 0 done), or at its first report of
  // `fraction` or more.
  ScriptedUser& CancelWorkAtReport(int report);
  ScriptedUser& CancelWorkAtFraction(double fraction);

  // Fails the test if actions are left; the destructor checks the same.
  void ExpectDone();
  bool Done() const { return actions_.empty(); }

  struct Message {
    std::string Text;
    platform::MessageSeverity Severity = platform::MessageSeverity::Error;
    std::string Caption;  // the caption the severity gives the box
    platform::MessageIcon Icon = platform::MessageIcon::None;
  };
  std::vector<Message> Messages;
  std::vector<std::string> ReplaceQuestions;
  std::vector<std::string> FormsShown;           // class names, in order
  std::vector<platform::FileDialog> FileDialogs;  // as the program set them up
  std::vector<int> CursorLog;                     // every SetCursor
  int Cursor = platform::CursorArrow;
  std::map<int, platform::CursorImage> RegisteredCursors;
  std::array<std::string, 6> Status;
  int StatusWrites = 0;
  std::vector<platform::WindowCommand> WindowCommands;
  bool MainWindowClosed = false;
  struct ProgressReport {
    std::string What;
    double Fraction = 0;
    bool Cancelled = false;  // the user pressed Cancel at this report
  };
  std::vector<ProgressReport> ProgressReports;

  // platform::Ui
  bool RunFileDialog(platform::FileDialog& dialog) override;
  bool AskToReplace(const std::string& question) override;
  platform::ModalResult ShowModal(platform::Form& form) override;
  void ShowMessage(const std::string& text, platform::MessageSeverity severity,
                   platform::MessageIcon icon) override;
  void RegisterCursor(int number, const platform::CursorImage& image) override;
  void SetCursor(int number) override;
  void SetStatusText(int panel, const std::string& text) override;
  void RunWindowCommand(platform::WindowCommand command) override;
  void CloseMainWindow() override;
  bool Progress(const std::string& what, double fraction) override;

 private:
  enum class Kind {
    AnswerFile, CancelFile, SetText, ClickRadio, ClickButton, CloseBox, Dismiss, CancelWork,
    AnswerReplace
  };
  struct Action {
    Kind ActionKind;
    std::string Title;                           // of a file dialog
    platform::Form* TargetForm = nullptr;        // of an action on a form
    platform::Control* TargetControl = nullptr;  // of an action on a control
    std::string Text;  // path, new edit text, or expected message text
    int FilterIndex = 0;  // of a file dialog; the report at which work is cancelled
    double Fraction = -1;  // the progress at which work is cancelled, when not by report
    std::string Describe() const;
  };

  ScriptedUser& Push(Action action);
  ScriptedUser& PushOnControl(Kind kind, platform::Control& control, std::string text);
  // Runs one action on a shown form; false (after a failure) when it does not fit.
  bool ActOnForm(const Action& action);
  bool Shown(const platform::Form* form) const;

  std::deque<Action> actions_;
  std::vector<platform::Form*> shown_;   // modal forms now shown, innermost last
  int reportsBeforeCancel_ = 0;          // progress reports while a Cancel is next
  bool checked_ = false;
};
