#pragma once
// The transfer dialog: whether the raster to transfer is an image or a DEM.

#include "state/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TTransferForm : public platform::Form {
 public:
  TTransferForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& InputTypeGroup;
  platform::RadioButton& Image;
  platform::RadioButton& Dem;
  platform::Button& Ok;

  // None until a type is first chosen, then an image or a DEM; only the radio buttons set it.
  RasterKind InputType = RasterKind::None;

  void ImageClick();
  void DemClick();
  void OkClick();
};
