#pragma once
// The bytes dialog: the width of the values of a raw DEM, 2 or 4 bytes. Its Cancel ends the
// opening that showed it.

#include "state/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TNumBytesForm : public platform::Form {
 public:
  TNumBytesForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& WidthGroup;
  platform::RadioButton& TwoBytes;
  platform::RadioButton& FourBytes;
  platform::Button& Ok;
  platform::Button& Cancel;

  // The last showing was closed with the Cancel button.
  bool Cancelled = false;

  void FormShow();
  void TwoBytesClick();
  void FourBytesClick();
  void OkClick();
  void CancelClick();

 private:
  AppState& state_;
};
