/*
 * Asks for the value width and puts 2 or 4 into the shared AppState at the click on a radio
 * button. Cancelled tells the caller how the dialog ended and is reset at each showing.
 */
#include "dialogs/NumBytesForm.h"

using platform::Button;
using platform::GroupBox;
using platform::RadioButton;

TNumBytesForm::TNumBytesForm(AppState& state, platform::Ui& /*ui*/)
    : Form("TNumBytesForm", " Number of Bytes", 220, 160),
      WidthGroup(Add<GroupBox>("WidthGroup", platform::Rect{8, 8, 187, 73}, "")),
      TwoBytes(
          AddIn<RadioButton>(WidthGroup, "TwoBytes", platform::Rect{16, 24, 113, 17}, "2 bytes")),
      FourBytes(
          AddIn<RadioButton>(WidthGroup, "FourBytes", platform::Rect{16, 48, 113, 17}, "4 bytes")),
      Ok(Add<Button>("Ok", platform::Rect{120, 89, 75, 25}, "OK", Button::Kind::Ok)),
      Cancel(Add<Button>("Cancel", platform::Rect{8, 89, 75, 25}, "Cancel", Button::Kind::Cancel)),
      state_(state) {
  OnShow = [this] { FormShow(); };
  TwoBytes.OnClick = [this] { TwoBytesClick(); };
  FourBytes.OnClick = [this] { FourBytesClick(); };
  Ok.OnClick = [this] { OkClick(); };
  Cancel.OnClick = [this] { CancelClick(); };
}

// Without this reset, one Cancel would still count at the next showing.
void TNumBytesForm::FormShow() { Cancelled = false; }

void TNumBytesForm::TwoBytesClick() {
  CheckRadio(TwoBytes);
  state_.NumBytes = 2;
}

void TNumBytesForm::FourBytesClick() {
  CheckRadio(FourBytes);
  state_.NumBytes = 4;
}

void TNumBytesForm::OkClick() {
  // Clears only the buttons; the width already stored in NumBytes stays.
  TwoBytes.Checked = false;
  FourBytes.Checked = false;
}

// NumBytes is not restored, so a width clicked before Cancel remains; callers must test Cancelled.
void TNumBytesForm::CancelClick() { Cancelled = true; }
