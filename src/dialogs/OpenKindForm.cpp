/*
 * Asks whether a file is an image or a DEM and keeps the answer in Kind for the caller to read
 * after the showing. Each radio button sets Kind as it is clicked.
 */
#include "dialogs/OpenKindForm.h"

using platform::Button;
using platform::GroupBox;
using platform::RadioButton;
using platform::Rect;

TOpenKindForm::TOpenKindForm()
    : Form("TOpenKindForm", " OPEN", 218, 175),
      KindGroup(Add<GroupBox>("KindGroup", Rect{8, 8, 185, 89}, " Type of file ")),
      Image(AddIn<RadioButton>(KindGroup, "Image", Rect{16, 32, 145, 17}, "Gray Tone Image")),
      Dem(AddIn<RadioButton>(KindGroup, "Dem", Rect{16, 56, 145, 17}, "Digital Elevation Model")),
      Ok(Add<Button>("Ok", Rect{116, 104, 75, 25}, "OK", Button::Kind::Ok)),
      Cancel(Add<Button>("Cancel", Rect{8, 104, 75, 25}, "Cancel", Button::Kind::Cancel)) {
  Image.OnClick = [this] { ImageClick(); };
  Dem.OnClick = [this] { DemClick(); };
  // Kind and the buttons are reset together, so an earlier answer can't pass for one about the new
  // file.
  OnShow = [this] {
    Kind = RasterKind::None;
    Image.Checked = false;
    Dem.Checked = false;
  };
}

void TOpenKindForm::ImageClick() {
  CheckRadio(Image);
  Kind = RasterKind::GrayToneImage;
}

void TOpenKindForm::DemClick() {
  CheckRadio(Dem);
  Kind = RasterKind::Dem;
}
