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

  platform::GroupBox& GroupBox1;
  platform::Label& Label1;
  platform::Edit& MinEdit;  // written by the open command; nothing reads it back
  platform::Label& Label2;
  platform::Edit& MaxEdit;
  platform::GroupBox& GroupBox2;
  platform::RadioButton& RadioButton1;
  platform::RadioButton& RadioButton2;
  platform::RadioButton& RadioButton3;
  platform::RadioButton& RadioButton4;
  platform::GroupBox& GroupBox3;
  platform::Label& Label3;
  platform::Edit& PixSizeEdit;
  platform::Button& BitBtn1;
  platform::Button& BitBtn2;

  // Set once a unit has been clicked or the dialog cancelled; never cleared.
  bool UnitChosen = false;

  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void PixSizeEditChange();
  void BitBtn1Click();
  void BitBtn2Click();

 private:
  void ChooseUnit(platform::RadioButton& radio, std::int32_t divisor);

  AppState& state_;
  platform::Ui& ui_;
};
