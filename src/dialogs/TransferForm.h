#pragma once

#include "app/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TTransferForm : public platform::Form {
 public:
  TTransferForm(AppState& state, platform::Ui& ui);

 private:
  AppState& state_;
  platform::Ui& ui_;
};
