#pragma once
// The pixel size dialog: the cell size written into an ASCII grid of an image.

#include "state/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TPixelSizeForm : public platform::Form {
 public:
  TPixelSizeForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& PixelSizeGroup;
  platform::Label& PixelSizeLabel;
  platform::Edit& PixelSizeEdit;
  platform::Button& Ok;

  // As last typed, in meters. A real number: a cell size of 2.5 m is written as 2.5.
  double PixelSizeValue = 0;

  void PixelSizeEditChange();
};
