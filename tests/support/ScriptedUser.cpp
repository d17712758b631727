/*
 * Plays a queue of actions back to the program under test. The chained calls only append to the
 * queue; actions are taken when the program calls in through the platform::Ui overrides, which
 * look at the front action and pop it when it fits. ShowModal is the driving loop: a click it
 * performs may run a handler that opens another form or box, and that one takes its actions from
 * the same queue before the click returns. The script must therefore list a nested box's actions
 * right after the click that opens it. Replace questions and progress reports need no action and
 * have a default answer.
 */
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

using platform::Button;
using platform::Control;
using platform::Edit;
using platform::Form;
using platform::RadioButton;

namespace {

// A box the script cannot answer ends the test: a handler may show the same box again at
// once (a check that repeats until the edit is corrected), so going on would never end.
[[noreturn]] void AbandonScript() {
  throw std::runtime_error("the script cannot answer a message box");
}

// One step of Type, Paste, Backspace or Clear: "\x01" and the text to append, "\x02" to
// delete the last character (no change when there is none), or the whole new text.
void SetTextStep(Form& form, Edit& edit, const std::string& step) {
  std::string text = edit.Text;
  // The marker is tested on the first character only: with "1" in the edit, the steps "\x01a" and
  // "\x01b" give "1a", then "1ab". The empty step of Clear has no first character and falls
  // through to the last branch, which sets the text to "".
  if (!step.empty() && step[0] == '\x01')
    text += step.substr(1);
  else if (step == "\x02") {
    if (text.empty()) return;
    text.pop_back();
  } else
    text = step;
  form.UserSetText(edit, std::move(text));
}

}  // namespace

// A test that has called ExpectDone itself is not checked again here, so actions queued after that
// call need another call to be checked.
ScriptedUser::~ScriptedUser() {
  if (!checked_) ExpectDone();
}

std::string ScriptedUser::Action::Describe() const {
  const std::string control =
      TargetControl ? TargetForm->ClassName + "." + TargetControl->Name : "";
  switch (ActionKind) {
    case Kind::AnswerFile: return "answer file dialog \"" + Title + "\" with " + Text;
    case Kind::CancelFile: return "cancel file dialog \"" + Title + "\"";
    case Kind::SetText: return "set " + control + " to \"" + Text + "\"";
    case Kind::ClickRadio:
    case Kind::ClickButton: return "click " + control;
    case Kind::CloseBox: return "close " + TargetForm->ClassName + " by its close box";
    case Kind::Dismiss: return "dismiss a message box";
    // FilterIndex carries the answer here: 1 for Yes, 0 for No.
    case Kind::AnswerReplace: return FilterIndex ? "answer Yes to replace" : "answer No to replace";
    // A Fraction of 0 or more means cancelling by progress; the default of -1 leaves FilterIndex
    // as the number of the report.
    case Kind::CancelWork:
      return Fraction >= 0 ? "press Cancel once the work is " + std::to_string(Fraction) + " done"
                           : "press Cancel at progress report " + std::to_string(FilterIndex);
  }
  return "?";
}

ScriptedUser& ScriptedUser::Push(Action action) {
  actions_.push_back(std::move(action));
  return *this;
}

// The form is taken from the control's owner, and ShowModal compares it by address with the form
// it is showing.
ScriptedUser& ScriptedUser::PushOnControl(Kind kind, Control& control, std::string text) {
  return Push({kind, "", &control.Owner(), &control, std::move(text), 0});
}

ScriptedUser& ScriptedUser::AnswerFile(std::string title, std::string path, int filterIndex) {
  return Push({Kind::AnswerFile, std::move(title), nullptr, nullptr, std::move(path), filterIndex});
}

ScriptedUser& ScriptedUser::CancelFile(std::string title) {
  return Push({Kind::CancelFile, std::move(title), nullptr, nullptr, "", 0});
}

ScriptedUser& ScriptedUser::Type(Edit& edit, std::string text) {
  // The text of each step is only known once the edit's text at that moment is: typing
  // appends to whatever the edit holds, so each step is a relative "append one character".
  for (char c : text) PushOnControl(Kind::SetText, edit, std::string("\x01") + c);
  return *this;
}

ScriptedUser& ScriptedUser::Paste(Edit& edit, std::string text) {
  return PushOnControl(Kind::SetText, edit, "\x01" + text);
}

ScriptedUser& ScriptedUser::Backspace(Edit& edit, int count) {
  for (int i = 0; i < count; ++i) PushOnControl(Kind::SetText, edit, "\x02");
  return *this;
}

ScriptedUser& ScriptedUser::Clear(Edit& edit) { return PushOnControl(Kind::SetText, edit, ""); }

ScriptedUser& ScriptedUser::Click(RadioButton& radio) {
  return PushOnControl(Kind::ClickRadio, radio, "");
}

ScriptedUser& ScriptedUser::Click(Button& button) {
  return PushOnControl(Kind::ClickButton, button, "");
}

ScriptedUser& ScriptedUser::CloseBox(Form& form) {
  return Push({Kind::CloseBox, "", &form, nullptr, "", 0});
}

ScriptedUser& ScriptedUser::AnswerReplace(bool replace) {
  return Push({Kind::AnswerReplace, "", nullptr, nullptr, "", replace ? 1 : 0});
}

// Only an AnswerReplace at the front is consumed. With any other action next, the answer is Yes
// and the queue stays as it was, for the box or form that action is meant for.
bool ScriptedUser::AskToReplace(const std::string& question) {
  ReplaceQuestions.push_back(question);
  if (actions_.empty() || actions_.front().ActionKind != Kind::AnswerReplace) return true;
  const bool replace = actions_.front().FilterIndex != 0;
  actions_.pop_front();
  return replace;
}

ScriptedUser& ScriptedUser::Dismiss(std::string expectedText) {
  return Push({Kind::Dismiss, "", nullptr, nullptr, std::move(expectedText), 0});
}

ScriptedUser& ScriptedUser::CancelWorkAtReport(int report) {
  return Push({Kind::CancelWork, "", nullptr, nullptr, "", report});
}

// The fraction must not be negative: a value below 0 would be read as a cancel by report number.
ScriptedUser& ScriptedUser::CancelWorkAtFraction(double fraction) {
  return Push({Kind::CancelWork, "", nullptr, nullptr, "", 0, fraction});
}

void ScriptedUser::ExpectDone() {
  checked_ = true;
  if (actions_.empty()) return;
  std::string left;
  for (const auto& action : actions_) left += "\n  " + action.Describe();
  ADD_FAILURE() << "the script has actions left over:" << left;
  actions_.clear();
}

bool ScriptedUser::Shown(const Form* form) const {
  return std::find(shown_.begin(), shown_.end(), form) != shown_.end();
}

// ShowModal calls this only with an action whose TargetForm is the form it is showing, so the
// pointer is not null here.
bool ScriptedUser::ActOnForm(const Action& action) {
  Form& form = *action.TargetForm;
  if (!Shown(&form)) {
    ADD_FAILURE() << "the script wants to " << action.Describe() << ", but " << form.ClassName
                  << " is not shown";
    return false;
  }
  // Shown has already succeeded, so shown_ is not empty and back() is valid. Only the innermost
  // modal form can take input.
  if (&form != shown_.back()) {
    ADD_FAILURE() << "the script wants to " << action.Describe() << ", but "
                  << shown_.back()->ClassName << " is shown over it";
    return false;
  }
  // The casts rely on the queueing calls: SetText is queued only for an Edit, ClickRadio for a
  // RadioButton and ClickButton for a Button.
  switch (action.ActionKind) {
    case Kind::SetText:
      SetTextStep(form, static_cast<Edit&>(*action.TargetControl), action.Text);
      return true;
    case Kind::ClickRadio:
      form.UserClickRadio(static_cast<RadioButton&>(*action.TargetControl));
      return true;
    case Kind::ClickButton:
      form.UserClickButton(static_cast<Button&>(*action.TargetControl));
      return true;
    case Kind::CloseBox: form.UserCloseBox(); return true;
    case Kind::AnswerFile:
    case Kind::CancelFile:
    case Kind::Dismiss:
    case Kind::CancelWork:
    case Kind::AnswerReplace: break;
  }
  return false;
}

// On a mismatch the dialog is answered as cancelled and the action stays queued, so a later
// request can still take it or ExpectDone lists it.
bool ScriptedUser::RunFileDialog(platform::FileDialog& dialog) {
  FileDialogs.push_back(dialog);
  if (actions_.empty()) {
    ADD_FAILURE() << "the program shows the file dialog \"" << dialog.Title
                  << "\" but the script has no action left";
    return false;
  }
  const Action action = actions_.front();
  if ((action.ActionKind != Kind::AnswerFile && action.ActionKind != Kind::CancelFile) ||
      action.Title != dialog.Title) {
    ADD_FAILURE() << "the program shows the file dialog \"" << dialog.Title
                  << "\" but the script's next action is: " << action.Describe();
    return false;
  }
  actions_.pop_front();
  if (action.ActionKind == Kind::CancelFile) return false;
  dialog.FileName = action.Text;
  dialog.FilterIndex = action.FilterIndex;
  return true;
}

platform::ModalResult ScriptedUser::ShowModal(Form& form) {
  FormsShown.push_back(form.ClassName);
  form.Result = platform::ModalResult::None;
  // Runs before the first action is looked at, so a message box shown by OnShow needs its Dismiss
  // ahead of the form's own actions.
  if (form.OnShow) form.OnShow();
  shown_.push_back(&form);
  while (!form.Closed()) {
    if (actions_.empty()) {
      ADD_FAILURE() << "the program shows " << form.ClassName
                    << " but the script has no action left; closing it";
      form.UserCloseBox();
      // Leaves without testing Closed() again, so the loop ends even if the form did not close.
      break;
    }
    const Action action = actions_.front();
    // Actions for file dialogs, message boxes, replace questions and progress have no target form,
    // so they count as a mismatch here too.
    if (action.TargetForm != &form) {
      ADD_FAILURE() << "the program shows " << form.ClassName
                    << " but the script's next action is: " << action.Describe()
                    << "; closing the form";
      form.UserCloseBox();
      break;
    }
    // Popped before it is performed: a box opened by the click's handler must find the action
    // after the click at the front. The local copy stays valid meanwhile.
    actions_.pop_front();
    if (!ActOnForm(action)) {
      form.UserCloseBox();
      break;
    }
  }
  shown_.pop_back();
  return form.Result;
}

void ScriptedUser::ShowMessage(const std::string& text, platform::MessageSeverity severity,
                               platform::MessageIcon icon) {
  const std::string caption = platform::MessageCaption(severity);
  Messages.push_back({text, severity, caption, icon});
  if (actions_.empty()) {
    ADD_FAILURE() << "the program shows the message \"" << text << "\" (" << caption
                  << ") but the script has no action left";
    AbandonScript();
  }
  // The box is modal: dismissing it is all the user can do.
  const Action action = actions_.front();
  if (action.ActionKind != Kind::Dismiss) {
    ADD_FAILURE() << "the program shows the message \"" << text << "\" (" << caption
                  << ") but the script's next action is: " << action.Describe();
    AbandonScript();
  }
  actions_.pop_front();
  // A wrong text fails the test, but the box is already dismissed and the script goes on. An empty
  // expected text is found in any message.
  if (text.find(action.Text) == std::string::npos)
    ADD_FAILURE() << "the message box says \"" << text << "\", expected a text containing \""
                  << action.Text << "\"";
}

void ScriptedUser::RegisterCursor(int number, const platform::CursorImage& image) {
  RegisteredCursors[number] = image;
}

void ScriptedUser::SetCursor(int number) {
  Cursor = number;
  CursorLog.push_back(number);
}

void ScriptedUser::SetStatusText(int panel, const std::string& text) {
  ++StatusWrites;
  // Writes to a panel outside the array still count in StatusWrites, but their text is dropped.
  if (panel >= 0 && panel < static_cast<int>(Status.size())) Status[panel] = text;
}

void ScriptedUser::RunWindowCommand(platform::WindowCommand command) {
  WindowCommands.push_back(command);
}

void ScriptedUser::CloseMainWindow() { MainWindowClosed = true; }

// Reports are counted only while a CancelWork is at the front. With CancelWorkAtReport(3), the
// first two return true and the third returns false, which tells the work to stop. With
// CancelWorkAtFraction(0.5), reports of 0, 0.4 and 0.6 cancel at 0.6.
bool ScriptedUser::Progress(const std::string& what, double fraction) {
  bool cancelled = false;
  if (!actions_.empty() && actions_.front().ActionKind == Kind::CancelWork) {
    const Action& action = actions_.front();
    ++reportsBeforeCancel_;
    cancelled = action.Fraction >= 0 ? fraction >= action.Fraction
                                     : reportsBeforeCancel_ == action.FilterIndex;
    if (cancelled) {
      // The reference `action` ends with this pop, so the outcome is kept in `cancelled`. The
      // count restarts so that a following CancelWork begins again at report 1.
      actions_.pop_front();
      reportsBeforeCancel_ = 0;
    }
  }
  ProgressReports.push_back({what, fraction, cancelled});
  return !cancelled;
}
