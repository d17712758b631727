#pragma once
// The transfer dialog: whether the raster to transfer is an image or a DEM.

#include <cstdint>

#include "app/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TTransferForm : public platform::Form {
 public:
  TTransferForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& InputTypeGroup;
  platform::RadioButton& Image;
  platform::RadioButton& Dem;
  platform::Button& Ok;

  // 0 until a type is first chosen, then 1 image or 2 DEM; only the radio buttons set it.
  std::int32_t InputType = 0;

  void ImageClick();
  void DemClick();
  void OkClick();
};
