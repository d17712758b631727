#pragma once
// The dynamic-scale dialog of a raw DEM: shows the smallest and largest stored value, asks the
// unit of the values and the pixel size. It opens with the unit in force checked; OK is refused
// while there is none and none has been chosen.

#include <cstdint>

#include "state/AppState.h"
#include "dialogs/UnitButtons.h"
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

  void FormShow();
  void PixelSizeEditChange();
  void OkClick();
  void CancelClick();

 private:
  void ChooseUnit(platform::RadioButton& radio, std::int32_t divisor);
  UnitButtons Units() { return {&Meters, &Decimeters, &Centimeters, &Millimeters}; }

  AppState& state_;
  platform::Ui& ui_;
};
