#pragma once

#include "app/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TNumBytesForm : public platform::Form {
 public:
  TNumBytesForm(AppState& state, platform::Ui& ui);

 private:
  AppState& state_;
  platform::Ui& ui_;
};
