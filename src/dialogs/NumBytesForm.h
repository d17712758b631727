#pragma once
// The bytes dialog: the width of the values of a raw DEM, 2 or 4 bytes. Its Cancel ends the
// opening that showed it.

#include "app/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TNumBytesForm : public platform::Form {
 public:
  TNumBytesForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& GroupBox1;
  platform::RadioButton& RadioButton1;
  platform::RadioButton& RadioButton2;
  platform::Button& BitBtn1;
  platform::Button& BitBtn2;

  // The last showing was closed with the Cancel button.
  bool Cancelled = false;

  void FormShow();
  void RadioButton1Click();
  void RadioButton2Click();
  void BitBtn1Click();
  void BitBtn2Click();

 private:
  AppState& state_;
};
