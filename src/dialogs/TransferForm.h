#pragma once
// The transfer dialog: whether the raster to transfer is an image or a DEM.

#include <cstdint>

#include "app/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TTransferForm : public platform::Form {
 public:
  TTransferForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& GroupBox1;
  platform::RadioButton& RadioButton1;
  platform::RadioButton& RadioButton2;
  platform::Button& BitBtn1;

  // 0 until a type is first chosen, then 1 image or 2 DEM; only the radio buttons set it.
  std::int32_t InputType = 0;

  void RadioButton1Click();
  void RadioButton2Click();
  void BitBtn1Click();
};
