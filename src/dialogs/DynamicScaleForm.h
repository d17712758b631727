#pragma once
// The dynamic-scale dialog of a raw DEM: shows the smallest and largest stored value and the
// histogram of the stored values, asks the unit of the values and the pixel size. The range
// typed in the minimum and maximum is marked on the histogram, so that the values outside it
// show. It opens with the unit in force checked; OK is refused while there is none and none
// has been chosen.

#include <cstdint>

#include "state/AppState.h"
#include "terrain/Histogram.h"
#include "dialogs/UnitButtons.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TDynamicScaleForm : public platform::Form {
 public:
  TDynamicScaleForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& ScaleGroup;
  platform::Label& MinLabel;
  platform::Edit& MinEdit;  // written by the open command; only the chart's mark follows it
  platform::Label& MaxLabel;
  platform::Edit& MaxEdit;
  platform::GroupBox& UnitGroup;
  platform::RadioButton& Meters;
  platform::RadioButton& Decimeters;
  platform::RadioButton& Centimeters;
  platform::RadioButton& Millimeters;
  platform::GroupBox& PixelSizeGroup;
  platform::Label& PixelSizeLabel;
  platform::Edit& PixelSizeEdit;
  platform::Button& Ok;
  platform::Button& Cancel;
  platform::HistogramChart& Chart;

  // Set once a unit has been clicked or the dialog cancelled; never cleared.
  bool UnitChosen = false;

  // The stored values as the open command finds them: their smallest and largest value in the
  // edits, their histogram in the chart with that range marked.
  void ShowScale(std::int64_t smallest, std::int64_t largest, const Histogram& histogram);

  void FormShow();
  void PixelSizeEditChange();
  void OkClick();
  void CancelClick();

 private:
  void ChooseUnit(platform::RadioButton& radio, std::int32_t divisor);
  // The range typed in the edits, marked on the chart.
  void MarkTypedRange();
  UnitButtons Units() { return {&Meters, &Decimeters, &Centimeters, &Millimeters}; }

  AppState& state_;
  platform::Ui& ui_;
};
