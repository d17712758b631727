#pragma once
// The ASCII unit dialog: the unit to save a DEM in when it was opened from an ASCII grid.

#include <cstdint>

#include "state/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TFinalDynScaleForm : public platform::Form {
 public:
  TFinalDynScaleForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& UnitGroup;
  platform::RadioButton& Meters;
  platform::RadioButton& Decimeters;
  platform::RadioButton& Centimeters;
  platform::RadioButton& Millimeters;
  platform::Button& Ok;


 private:
  void ChooseUnit(platform::RadioButton& radio, std::int32_t divisor);

  AppState& state_;
};
