#include "dialogs/TransferForm.h"

using platform::Button;
using platform::GroupBox;
using platform::RadioButton;
using platform::Rect;

TTransferForm::TTransferForm(AppState& /*state*/, platform::Ui& /*ui*/)
    : Form("TTransferForm", " TRANSFER", 218, 175),
      GroupBox1(Add<GroupBox>("GroupBox1", Rect{8, 8, 185, 89}, " Type of file_in ")),
      RadioButton1(AddIn<RadioButton>(GroupBox1, "RadioButton1", Rect{16, 32, 113, 17}, "Image")),
      RadioButton2(AddIn<RadioButton>(GroupBox1, "RadioButton2", Rect{16, 56, 145, 17},
                                      "Digital Elevation Model")),
      BitBtn1(Add<Button>("BitBtn1", Rect{116, 104, 75, 25}, "OK", Button::Kind::Ok)) {
  RadioButton1.OnClick = [this] { RadioButton1Click(); };
  RadioButton2.OnClick = [this] { RadioButton2Click(); };
  BitBtn1.OnClick = [this] { BitBtn1Click(); };
}

void TTransferForm::RadioButton1Click() {
  CheckRadio(RadioButton1);
  InputType = RasterKind::GrayToneImage;
}

void TTransferForm::RadioButton2Click() {
  CheckRadio(RadioButton2);
  InputType = RasterKind::Dem;
}

// InputType stays: the next showing starts with no button checked and the last choice kept.
void TTransferForm::BitBtn1Click() {
  RadioButton1.Checked = false;
  RadioButton2.Checked = false;
}
