/*
 * Asks for the type of the input raster and keeps it in InputType, in the form itself and not in
 * AppState. A click on a radio button sets the type at once; OK only clears the buttons.
 */
#include "dialogs/TransferForm.h"

using platform::Button;
using platform::GroupBox;
using platform::RadioButton;
using platform::Rect;

TTransferForm::TTransferForm(AppState& /*state*/, platform::Ui& /*ui*/)
    : Form("TTransferForm", " TRANSFER", 218, 175),
      InputTypeGroup(Add<GroupBox>("InputTypeGroup", Rect{8, 8, 185, 89}, " Type of file_in ")),
      Image(AddIn<RadioButton>(InputTypeGroup, "Image", Rect{16, 32, 113, 17}, "Image")),
      Dem(AddIn<RadioButton>(InputTypeGroup, "Dem", Rect{16, 56, 145, 17},
                             "Digital Elevation Model")),
      Ok(Add<Button>("Ok", Rect{116, 104, 75, 25}, "OK", Button::Kind::Ok)) {
  Image.OnClick = [this] { ImageClick(); };
  Dem.OnClick = [this] { DemClick(); };
  Ok.OnClick = [this] { OkClick(); };
}

void TTransferForm::ImageClick() {
  CheckRadio(Image);
  // Takes effect before OK, so the type changes even if the dialog is then closed another way.
  InputType = RasterKind::GrayToneImage;
}

void TTransferForm::DemClick() {
  CheckRadio(Dem);
  InputType = RasterKind::Dem;
}

// InputType stays: the next showing starts with no button checked and the last choice kept.
void TTransferForm::OkClick() {
  Image.Checked = false;
  Dem.Checked = false;
}
