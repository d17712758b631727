#pragma once
// The relief dialog: how the relief of a DEM is shaded — the method, the sun's azimuth and
// altitude, the z-factor, the scale and the edges. Each change that gives a whole set of
// options (numbers that are numbers, an altitude from 0 to 90, a z-factor above 0, a scale of
// 0 or more) is handed at once to OnOptionsChanged, so that the picture follows the values
// while the dialog is open; a value that is not one of those is not taken until it is.

#include <functional>

#include "platform/Form.h"
#include "platform/Ui.h"
#include "state/AppState.h"
#include "terrain/ReliefOptions.h"

class TReliefForm : public platform::Form {
 public:
  TReliefForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& MethodGroup;
  platform::RadioButton& Standard;
  platform::RadioButton& Horn;
  platform::RadioButton& ZevenbergenThorne;
  platform::RadioButton& Multidirectional;
  platform::RadioButton& Combined;
  platform::RadioButton& Igor;
  platform::GroupBox& SunGroup;
  platform::Label& AzimuthLabel;
  platform::Edit& AzimuthEdit;
  platform::Label& AltitudeLabel;
  platform::Edit& AltitudeEdit;
  platform::GroupBox& GroundGroup;
  platform::Label& ZFactorLabel;
  platform::Edit& ZFactorEdit;
  platform::Label& ScaleLabel;
  platform::Edit& ScaleEdit;
  platform::GroupBox& EdgesGroup;
  platform::RadioButton& EdgesLeft;
  platform::RadioButton& EdgesComputed;
  platform::Button& Ok;
  platform::Button& Cancel;

  // The options shown: set before the dialog is shown, changed by the user.
  ReliefOptions Options;
  // Called with the options after each change the user makes that gives a whole set of them.
  std::function<void(const ReliefOptions&)> OnOptionsChanged;

  // The controls show Options.
  void FormShow();
  void MethodClick(platform::RadioButton& radio, ReliefMethod method);
  void EdgesClick(platform::RadioButton& radio, bool computed);
  void NumberEditChange();

 private:
  void Changed();
};
