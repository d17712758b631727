#include "dialogs/NumBytesForm.h"

using platform::Button;
using platform::GroupBox;
using platform::RadioButton;

TNumBytesForm::TNumBytesForm(AppState& state, platform::Ui& /*ui*/)
    : Form("TNumBytesForm", " Number of Bytes", 220, 160),
      GroupBox1(Add<GroupBox>("GroupBox1", platform::Rect{8, 8, 187, 73}, "")),
      RadioButton1(
          AddIn<RadioButton>(GroupBox1, "RadioButton1", platform::Rect{16, 24, 113, 17}, "2 bytes")),
      RadioButton2(
          AddIn<RadioButton>(GroupBox1, "RadioButton2", platform::Rect{16, 48, 113, 17}, "4 bytes")),
      BitBtn1(Add<Button>("BitBtn1", platform::Rect{120, 89, 75, 25}, "OK", Button::Kind::Ok)),
      BitBtn2(Add<Button>("BitBtn2", platform::Rect{8, 89, 75, 25}, "Cancel", Button::Kind::Cancel)),
      state_(state) {
  OnShow = [this] { FormShow(); };
  RadioButton1.OnClick = [this] { RadioButton1Click(); };
  RadioButton2.OnClick = [this] { RadioButton2Click(); };
  BitBtn1.OnClick = [this] { BitBtn1Click(); };
  BitBtn2.OnClick = [this] { BitBtn2Click(); };
}

void TNumBytesForm::FormShow() { Cancelled = false; }

void TNumBytesForm::RadioButton1Click() {
  CheckRadio(RadioButton1);
  state_.NumBytes = 2;
}

void TNumBytesForm::RadioButton2Click() {
  CheckRadio(RadioButton2);
  state_.NumBytes = 4;
}

void TNumBytesForm::BitBtn1Click() {
  RadioButton1.Checked = false;
  RadioButton2.Checked = false;
}

void TNumBytesForm::BitBtn2Click() { Cancelled = true; }
