#pragma once
// The size dialog: lines and columns of a raw raster that has no descriptive file. Each edit
// writes its number into the state at every change.

#include "state/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TImageSizeForm : public platform::Form {
 public:
  TImageSizeForm(AppState& state, platform::Ui& ui);

  platform::Label& NoDescriptiveFileLabel;
  platform::GroupBox& SizeGroup;
  platform::Label& LinesLabel;
  platform::Edit& LinesEdit;
  platform::Label& ColumnsLabel;
  platform::Edit& ColumnsEdit;
  platform::Button& Ok;

  void LinesEditChange();
  void ColumnsEditChange();

 private:
  AppState& state_;
};
