#pragma once
// The question asked when a file named outside the open dialogs (dropped on the frame, or
// given on the command line) does not tell by its name whether it holds an image or a DEM.

#include "state/AppState.h"
#include "platform/Form.h"

class TOpenKindForm : public platform::Form {
 public:
  TOpenKindForm();

  platform::GroupBox& KindGroup;
  platform::RadioButton& Image;
  platform::RadioButton& Dem;
  platform::Button& Ok;
  platform::Button& Cancel;

  // What the file holds: None until a button is checked, and again at each showing.
  RasterKind Kind = RasterKind::None;

  void ImageClick();
  void DemClick();
};
