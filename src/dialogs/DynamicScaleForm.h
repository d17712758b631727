#pragma once
// The dynamic-scale dialog of a raw DEM: shows the smallest and largest stored value, asks the
// unit of the values and the pixel size. OK is refused until a unit has been chosen once.

#include <cstdint>

#include "app/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TDynamicScaleForm : public platform::Form {
 public:
  TDynamicScaleForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& ScaleGroup;
  platform::Label& MinLabel;
  platform::Edit& MinEdit;  // written by the open command; nothing reads it back
  platform::Label& MaxLabel;
  platform::Edit& MaxEdit;
  platform::GroupBox& UnitGroup;
  platform::RadioButton& Meters;
  platform::RadioButton& Decimeters;
  platform::RadioButton& Centimeters;
  platform::RadioButton& Millimeters;
  platform::GroupBox& PixelSizeGroup;
  platform::Label& PixelSizeLabel;
  platform::Edit& PixelSizeEdit;
  platform::Button& Ok;
  platform::Button& Cancel;

  // Set once a unit has been clicked or the dialog cancelled; never cleared.
  bool UnitChosen = false;

  void PixelSizeEditChange();
  void OkClick();
  void CancelClick();

 private:
  void ChooseUnit(platform::RadioButton& radio, std::int32_t divisor);

  AppState& state_;
  platform::Ui& ui_;
};
