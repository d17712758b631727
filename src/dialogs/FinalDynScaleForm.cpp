#include "dialogs/FinalDynScaleForm.h"

using platform::Button;
using platform::GroupBox;
using platform::RadioButton;
using platform::Rect;

TFinalDynScaleForm::TFinalDynScaleForm(AppState& state, platform::Ui& /*ui*/)
    : Form("TFinalDynScaleForm", " Dynamic Scale (of an ASCII File)", 300, 220),
      GroupBox1(Add<GroupBox>("GroupBox1", Rect{8, 8, 265, 129}, " Define the Unit Values used ")),
      RadioButton1(AddIn<RadioButton>(GroupBox1, "RadioButton1", Rect{16, 24, 113, 17}, "meters")),
      RadioButton2(AddIn<RadioButton>(GroupBox1, "RadioButton2", Rect{16, 50, 113, 17}, "decimeters")),
      RadioButton3(AddIn<RadioButton>(GroupBox1, "RadioButton3", Rect{16, 76, 113, 17}, "centimeters")),
      RadioButton4(AddIn<RadioButton>(GroupBox1, "RadioButton4", Rect{16, 102, 113, 17}, "millimeters")),
      BitBtn1(Add<Button>("BitBtn1", Rect{198, 149, 75, 25}, "OK", Button::Kind::Ok)),
      state_(state) {
  RadioButton1.OnClick = [this] { RadioButton1Click(); };
  RadioButton2.OnClick = [this] { RadioButton2Click(); };
  RadioButton3.OnClick = [this] { RadioButton3Click(); };
  RadioButton4.OnClick = [this] { RadioButton4Click(); };
}

void TFinalDynScaleForm::ChooseUnit(RadioButton& radio, std::int32_t divisor) {
  CheckRadio(radio);
  state_.UnitDivisor = divisor;
}

void TFinalDynScaleForm::RadioButton1Click() { ChooseUnit(RadioButton1, 1); }
void TFinalDynScaleForm::RadioButton2Click() { ChooseUnit(RadioButton2, 10); }
void TFinalDynScaleForm::RadioButton3Click() { ChooseUnit(RadioButton3, 100); }
void TFinalDynScaleForm::RadioButton4Click() { ChooseUnit(RadioButton4, 1000); }
