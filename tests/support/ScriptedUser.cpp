#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using platform::Control;
using platform::Form;

namespace {

const char* KindName(platform::Control::Type type) {
  switch (type) {
    case Control::Type::Label: return "label";
    case Control::Type::Edit: return "edit";
    case Control::Type::RadioButton: return "radio button";
    case Control::Type::Button: return "button";
    case Control::Type::GroupBox: return "group box";
    case Control::Type::Memo: return "memo";
  }
  return "control";
}

// A box the script cannot answer ends the test: a handler may show the same box again at
// once (a check that repeats until the edit is corrected), so going on would never end.
[[noreturn]] void AbandonScript() {
  throw std::runtime_error("the script cannot answer a message box");
}

}  // namespace

ScriptedUser::~ScriptedUser() {
  if (!checked_) ExpectDone();
}

std::string ScriptedUser::Action::Describe() const {
  switch (ActionKind) {
    case Kind::AnswerFile: return "answer file dialog \"" + Target + "\" with " + Text;
    case Kind::CancelFile: return "cancel file dialog \"" + Target + "\"";
    case Kind::SetText: return "set " + Target + "." + Control + " to \"" + Text + "\"";
    case Kind::Click: return "click " + Target + "." + Control;
    case Kind::CloseBox: return "close " + Target + " by its close box";
    case Kind::Dismiss: return "dismiss a message box";
  }
  return "?";
}

ScriptedUser& ScriptedUser::Push(Action action) {
  actions_.push_back(std::move(action));
  return *this;
}

ScriptedUser& ScriptedUser::AnswerFile(std::string title, std::string path, int filterIndex) {
  return Push({Kind::AnswerFile, std::move(title), "", std::move(path), filterIndex});
}

ScriptedUser& ScriptedUser::CancelFile(std::string title) {
  return Push({Kind::CancelFile, std::move(title), "", "", 0});
}

ScriptedUser& ScriptedUser::Type(std::string form, std::string edit, std::string text) {
  // The text of each step is only known once the edit's text at that moment is: typing
  // appends to whatever the edit holds, so each step is a relative "append one character".
  for (char c : text) Push({Kind::SetText, form, edit, std::string("\x01") + c, 0});
  return *this;
}

ScriptedUser& ScriptedUser::Paste(std::string form, std::string edit, std::string text) {
  return Push({Kind::SetText, std::move(form), std::move(edit), "\x01" + text, 0});
}

ScriptedUser& ScriptedUser::Backspace(std::string form, std::string edit, int count) {
  for (int i = 0; i < count; ++i) Push({Kind::SetText, form, edit, "\x02", 0});
  return *this;
}

ScriptedUser& ScriptedUser::Clear(std::string form, std::string edit) {
  return Push({Kind::SetText, std::move(form), std::move(edit), "", 0});
}

ScriptedUser& ScriptedUser::Click(std::string form, std::string control) {
  return Push({Kind::Click, std::move(form), std::move(control), "", 0});
}

ScriptedUser& ScriptedUser::CloseBox(std::string form) {
  return Push({Kind::CloseBox, std::move(form), "", "", 0});
}

ScriptedUser& ScriptedUser::Dismiss(std::string expectedText) {
  return Push({Kind::Dismiss, "", "", std::move(expectedText), 0});
}

void ScriptedUser::ExpectDone() {
  checked_ = true;
  if (actions_.empty()) return;
  std::string left;
  for (const auto& action : actions_) left += "\n  " + action.Describe();
  ADD_FAILURE() << "the script has actions left over:" << left;
  actions_.clear();
}

Form* ScriptedUser::ShownForm(const std::string& className) const {
  for (Form* form : shown_)
    if (form->ClassName == className) return form;
  return nullptr;
}

bool ScriptedUser::ActOnForm(const Action& action) {
  Form* form = ShownForm(action.Target);
  if (!form) {
    ADD_FAILURE() << "the script wants to " << action.Describe() << ", but " << action.Target
                  << " is not shown";
    return false;
  }
  if (form != shown_.back() && ownerlessBoxes_ == 0) {
    ADD_FAILURE() << "the script wants to " << action.Describe() << ", but "
                  << shown_.back()->ClassName << " is shown over it";
    return false;
  }
  if (action.ActionKind == Kind::CloseBox) {
    form->UserCloseBox();
    return true;
  }
  Control* control = form->Find(action.Control);
  if (!control) {
    ADD_FAILURE() << action.Target << " has no control " << action.Control;
    return false;
  }
  if (action.ActionKind == Kind::SetText) {
    if (control->ControlType != Control::Type::Edit) {
      ADD_FAILURE() << action.Target << "." << action.Control << " is a "
                    << KindName(control->ControlType) << ", not an edit";
      return false;
    }
    auto& edit = static_cast<platform::Edit&>(*control);
    std::string text = edit.Text;
    if (!action.Text.empty() && action.Text[0] == '\x01')
      text += action.Text.substr(1);
    else if (action.Text == "\x02") {
      if (text.empty()) return true;  // nothing to delete: no change
      text.pop_back();
    } else
      text = action.Text;
    form->UserSetText(edit, std::move(text));
    return true;
  }
  if (control->ControlType == Control::Type::RadioButton) {
    form->UserClickRadio(static_cast<platform::RadioButton&>(*control));
    return true;
  }
  if (control->ControlType == Control::Type::Button) {
    form->UserClickButton(static_cast<platform::Button&>(*control));
    return true;
  }
  ADD_FAILURE() << action.Target << "." << action.Control << " is a "
                << KindName(control->ControlType) << ", which cannot be clicked";
  return false;
}

bool ScriptedUser::RunFileDialog(platform::FileDialog& dialog) {
  FileDialogs.push_back(dialog);
  if (actions_.empty()) {
    ADD_FAILURE() << "the program shows the file dialog \"" << dialog.Title
                  << "\" but the script has no action left";
    return false;
  }
  const Action action = actions_.front();
  if ((action.ActionKind != Kind::AnswerFile && action.ActionKind != Kind::CancelFile) ||
      action.Target != dialog.Title) {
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
  if (form.OnShow) form.OnShow();
  shown_.push_back(&form);
  while (!form.Closed()) {
    if (actions_.empty()) {
      ADD_FAILURE() << "the program shows " << form.ClassName
                    << " but the script has no action left; closing it";
      form.UserCloseBox();
      break;
    }
    const Action action = actions_.front();
    const bool formAction = action.ActionKind == Kind::SetText ||
                            action.ActionKind == Kind::Click || action.ActionKind == Kind::CloseBox;
    if (!formAction || action.Target != form.ClassName) {
      ADD_FAILURE() << "the program shows " << form.ClassName
                    << " but the script's next action is: " << action.Describe()
                    << "; closing the form";
      form.UserCloseBox();
      break;
    }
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
                               platform::MessageIcon icon, bool withOwner) {
  const std::string caption = platform::MessageCaption(severity);
  Messages.push_back({text, severity, caption, icon, withOwner});
  if (!withOwner) ++ownerlessBoxes_;
  for (;;) {
    if (actions_.empty()) {
      ADD_FAILURE() << "the program shows the message \"" << text << "\" (" << caption
                    << ") but the script has no action left";
      AbandonScript();
    }
    const Action action = actions_.front();
    if (action.ActionKind == Kind::Dismiss) {
      actions_.pop_front();
      if (text.find(action.Text) == std::string::npos)
        ADD_FAILURE() << "the message box says \"" << text << "\", expected a text containing \""
                      << action.Text << "\"";
      break;
    }
    const bool formAction = action.ActionKind == Kind::SetText ||
                            action.ActionKind == Kind::Click || action.ActionKind == Kind::CloseBox;
    if (withOwner || !formAction || !ShownForm(action.Target)) {
      ADD_FAILURE() << "the program shows the message \"" << text << "\" (" << caption
                    << ") but the script's next action is: " << action.Describe();
      AbandonScript();
    }
    // A box without owner leaves the form under it usable: the action runs now, and its
    // handlers may nest further boxes.
    actions_.pop_front();
    if (!ActOnForm(action)) break;
  }
  if (!withOwner) --ownerlessBoxes_;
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
  if (panel >= 0 && panel < 4) Status[panel] = text;
}

void ScriptedUser::RunWindowCommand(platform::WindowCommand command) {
  WindowCommands.push_back(command);
}

void ScriptedUser::CloseMainWindow() { MainWindowClosed = true; }
