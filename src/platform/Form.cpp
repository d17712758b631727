/*
 * Turns the user's clicks and typing into changes of the form's data and handler calls, passing
 * over controls that are not enabled.
 */
#include "platform/Form.h"

namespace platform {

void Form::CheckRadio(RadioButton& radio) {
  // Radio buttons placed directly on the form share a null Parent, so they form one group.
  for (const auto& control : controls_)
    if (control->ControlType == Control::Type::RadioButton && control->Parent == radio.Parent)
      static_cast<RadioButton&>(*control).Checked = false;
  // Comes after the loop, which unchecks this button too.
  radio.Checked = true;
}

void Form::UserClickButton(Button& button) {
  if (!button.Enabled) return;
  if (button.ButtonKind == Button::Kind::Ok) Result = ModalResult::Ok;
  if (button.ButtonKind == Button::Kind::Cancel) Result = ModalResult::Cancel;
  if (button.OnClick) button.OnClick();
}

void Form::UserClickRadio(RadioButton& radio) {
  if (!radio.Enabled) return;
  if (radio.OnClick) {
    radio.OnClick();
    return;
  }
  // Without a handler the buttons of one parent check and uncheck one another.
  CheckRadio(radio);
}

void Form::UserSetText(Edit& edit, std::string text) {
  // Unchanged text must not run OnChange.
  if (!edit.Enabled || edit.Text == text) return;
  edit.Text = std::move(text);
  if (edit.OnChange) edit.OnChange();
}

}  // namespace platform
