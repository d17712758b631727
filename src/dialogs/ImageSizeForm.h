#pragma once

#include "app/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TImageSizeForm : public platform::Form {
 public:
  TImageSizeForm(AppState& state, platform::Ui& ui);

 private:
  AppState& state_;
  platform::Ui& ui_;
};
