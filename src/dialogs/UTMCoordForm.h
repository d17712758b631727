#pragma once
// The UTM dialog: the lower left corner written into an ASCII grid. The values stay from one
// showing to the next.

#include "state/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TUTMCoordForm : public platform::Form {
 public:
  TUTMCoordForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& CornerGroup;
  platform::Label& XMinLabel;
  platform::Edit& XMinEdit;
  platform::Label& YMinLabel;
  platform::Edit& YMinEdit;
  platform::Button& Ok;

  double XMinValue = 0;  // as last typed
  double YMinValue = 0;

  void XMinEditChange();
  void YMinEditChange();
};
