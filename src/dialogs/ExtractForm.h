#pragma once

#include "app/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TExtractForm : public platform::Form {
 public:
  TExtractForm(AppState& state, platform::Ui& ui);

 private:
  AppState& state_;
  platform::Ui& ui_;
};
