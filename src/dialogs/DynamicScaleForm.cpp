#include "dialogs/DynamicScaleForm.h"

#include "formats/TextNumbers.h"

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::Label;
using platform::RadioButton;
using platform::Rect;

TDynamicScaleForm::TDynamicScaleForm(AppState& state, platform::Ui& ui)
    : Form("TDynamicScaleForm", " Dynamic Scale", 380, 300),
      GroupBox1(Add<GroupBox>("GroupBox1", Rect{8, 8, 174, 121}, " Integer Dynamic Scale ")),
      Label1(AddIn<Label>(GroupBox1, "Label1", Rect{16, 36, 56, 13}, "Minimum")),
      MinEdit(AddIn<Edit>(GroupBox1, "MinEdit", Rect{88, 32, 73, 21})),
      Label2(AddIn<Label>(GroupBox1, "Label2", Rect{16, 76, 56, 13}, "Maximum")),
      MaxEdit(AddIn<Edit>(GroupBox1, "MaxEdit", Rect{88, 72, 73, 21})),
      GroupBox2(Add<GroupBox>("GroupBox2", Rect{190, 8, 165, 121}, " Measurement Units ")),
      RadioButton1(AddIn<RadioButton>(GroupBox2, "RadioButton1", Rect{16, 24, 113, 17}, "meters")),
      RadioButton2(AddIn<RadioButton>(GroupBox2, "RadioButton2", Rect{16, 48, 113, 17}, "decimeters")),
      RadioButton3(AddIn<RadioButton>(GroupBox2, "RadioButton3", Rect{16, 72, 113, 17}, "centimeters")),
      RadioButton4(AddIn<RadioButton>(GroupBox2, "RadioButton4", Rect{16, 96, 113, 17}, "millimeters")),
      GroupBox3(Add<GroupBox>("GroupBox3", Rect{8, 137, 347, 77}, " Pixel Size ")),
      Label3(AddIn<Label>(GroupBox3, "Label3", Rect{16, 34, 138, 13}, "in meters (float value)")),
      PixSizeEdit(AddIn<Edit>(GroupBox3, "PixSizeEdit", Rect{168, 30, 80, 21})),
      BitBtn1(Add<Button>("BitBtn1", Rect{280, 229, 75, 25}, "OK", Button::Kind::Ok)),
      BitBtn2(Add<Button>("BitBtn2", Rect{8, 229, 75, 25}, "Cancel", Button::Kind::Cancel)),
      state_(state),
      ui_(ui) {
  RadioButton1.OnClick = [this] { RadioButton1Click(); };
  RadioButton2.OnClick = [this] { RadioButton2Click(); };
  RadioButton3.OnClick = [this] { RadioButton3Click(); };
  RadioButton4.OnClick = [this] { RadioButton4Click(); };
  PixSizeEdit.OnChange = [this] { PixSizeEditChange(); };
  BitBtn1.OnClick = [this] { BitBtn1Click(); };
  BitBtn2.OnClick = [this] { BitBtn2Click(); };
}

void TDynamicScaleForm::ChooseUnit(RadioButton& radio, std::int32_t divisor) {
  UnitChosen = true;
  CheckRadio(radio);
  state_.UnitDivisor = divisor;
}

void TDynamicScaleForm::RadioButton1Click() { ChooseUnit(RadioButton1, 1); }
void TDynamicScaleForm::RadioButton2Click() { ChooseUnit(RadioButton2, 10); }
void TDynamicScaleForm::RadioButton3Click() { ChooseUnit(RadioButton3, 100); }
void TDynamicScaleForm::RadioButton4Click() { ChooseUnit(RadioButton4, 1000); }

void TDynamicScaleForm::PixSizeEditChange() { state_.PixelSize = text::EditReal(PixSizeEdit.Text); }

void TDynamicScaleForm::BitBtn1Click() {
  if (!UnitChosen) {
    ui_.ShowMessage("No Dynamic Scale", "ERROR", platform::MessageIcon::Warning, true);
    Result = platform::ModalResult::None;
    return;
  }
  for (RadioButton* radio : {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4})
    radio->Checked = false;
}

void TDynamicScaleForm::BitBtn2Click() { UnitChosen = true; }
