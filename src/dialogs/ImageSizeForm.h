#pragma once
// The size dialog: lines and columns of a raw raster that has no descriptive file. Each edit
// writes its number into the state at every change.

#include "app/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TImageSizeForm : public platform::Form {
 public:
  TImageSizeForm(AppState& state, platform::Ui& ui);

  platform::Label& NoDescriptiveFileLabel;
  platform::GroupBox& SizeGroup;
  platform::Label& LinesLabel;
  platform::Edit& NumLineEdit;
  platform::Label& ColumnsLabel;
  platform::Edit& NumColEdit;
  platform::Button& Ok;

  void NumLineEditChange();
  void NumColEditChange();

 private:
  AppState& state_;
};
