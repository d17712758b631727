#pragma once
// The ASCII unit dialog: the unit to save a DEM in when it was opened from an ASCII grid.

#include <cstdint>

#include "app/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TFinalDynScaleForm : public platform::Form {
 public:
  TFinalDynScaleForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& GroupBox1;
  platform::RadioButton& RadioButton1;
  platform::RadioButton& RadioButton2;
  platform::RadioButton& RadioButton3;
  platform::RadioButton& RadioButton4;
  platform::Button& BitBtn1;

  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();

 private:
  void ChooseUnit(platform::RadioButton& radio, std::int32_t divisor);

  AppState& state_;
};
