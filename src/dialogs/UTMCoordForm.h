#pragma once

#include "app/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TUTMCoordForm : public platform::Form {
 public:
  TUTMCoordForm(AppState& state, platform::Ui& ui);

 private:
  AppState& state_;
  platform::Ui& ui_;
};
