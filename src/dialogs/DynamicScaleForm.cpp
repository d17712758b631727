/*
 * Lets the user set the unit and the pixel size of a raw DEM while its histogram is shown. Clicks
 * on the units and typing in the pixel size go into the shared application state at once, without
 * waiting for OK. The minimum and maximum only move the mark on the chart. OK merely checks that a
 * unit is in force and otherwise keeps the dialog open.
 */
#include "dialogs/DynamicScaleForm.h"

#include "formats/TextNumbers.h"

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::HistogramChart;
using platform::Label;
using platform::RadioButton;
using platform::Rect;

TDynamicScaleForm::TDynamicScaleForm(AppState& state, platform::Ui& ui)
    : Form("TDynamicScaleForm", " Dynamic Scale", 680, 300),
      ScaleGroup(Add<GroupBox>("ScaleGroup", Rect{8, 8, 174, 121}, " Integer Dynamic Scale ")),
      MinLabel(AddIn<Label>(ScaleGroup, "MinLabel", Rect{16, 36, 56, 13}, "Minimum")),
      MinEdit(AddIn<Edit>(ScaleGroup, "MinEdit", Rect{88, 32, 73, 21})),
      MaxLabel(AddIn<Label>(ScaleGroup, "MaxLabel", Rect{16, 76, 56, 13}, "Maximum")),
      MaxEdit(AddIn<Edit>(ScaleGroup, "MaxEdit", Rect{88, 72, 73, 21})),
      UnitGroup(Add<GroupBox>("UnitGroup", Rect{190, 8, 165, 121}, " Measurement Units ")),
      Meters(AddIn<RadioButton>(UnitGroup, "Meters", Rect{16, 24, 113, 17}, "meters")),
      Decimeters(AddIn<RadioButton>(UnitGroup, "Decimeters", Rect{16, 48, 113, 17}, "decimeters")),
      Centimeters(AddIn<RadioButton>(UnitGroup, "Centimeters", Rect{16, 72, 113, 17},
                                     "centimeters")),
      Millimeters(AddIn<RadioButton>(UnitGroup, "Millimeters", Rect{16, 96, 113, 17},
                                     "millimeters")),
      PixelSizeGroup(Add<GroupBox>("PixelSizeGroup", Rect{8, 137, 347, 77}, " Pixel Size ")),
      PixelSizeLabel(AddIn<Label>(PixelSizeGroup, "PixelSizeLabel", Rect{16, 34, 138, 13},
                                  "in meters (float value)")),
      PixelSizeEdit(AddIn<Edit>(PixelSizeGroup, "PixelSizeEdit", Rect{168, 30, 80, 21})),
      Ok(Add<Button>("Ok", Rect{280, 229, 75, 25}, "OK", Button::Kind::Ok)),
      Cancel(Add<Button>("Cancel", Rect{8, 229, 75, 25}, "Cancel", Button::Kind::Cancel)),
      Chart(Add<HistogramChart>("Chart", Rect{363, 8, 301, 246})),
      state_(state),
      ui_(ui) {
  OnShow = [this] { FormShow(); };
  // Pairs each unit button with its divisor, so that one handler serves all four.
  WireUnitButtons(Units(), [this](RadioButton& button, std::int32_t divisor) {
    ChooseUnit(button, divisor);
  });
  PixelSizeEdit.OnChange = [this] { PixelSizeEditChange(); };
  MinEdit.OnChange = MaxEdit.OnChange = [this] { MarkTypedRange(); };
  Ok.OnClick = [this] { OkClick(); };
  Cancel.OnClick = [this] { CancelClick(); };
}

// Fills the edits first and the chart after them, since the mark is read back from the text of the
// edits.
void TDynamicScaleForm::ShowScale(std::int64_t smallest, std::int64_t largest, const Histogram& histogram) {
  MinEdit.Text = text::FormatInt(smallest);
  MaxEdit.Text = text::FormatInt(largest);
  Chart.Counts = histogram.Counts();
  Chart.Lower = histogram.Lower();
  Chart.Upper = histogram.Upper();
  // Called outright, so the mark is right whether or not setting the texts above runs OnChange.
  MarkTypedRange();
}

// Both ends are read afresh at each change, so one handler does for either edit and the chart
// never keeps half of an earlier range.
void TDynamicScaleForm::MarkTypedRange() {
  Chart.Marked = std::pair<double, double>(text::EditInteger(MinEdit.Text), text::EditInteger(MaxEdit.Text));
}

// OK at once keeps the unit in force (the one last chosen here or in the ASCII unit dialog).
void TDynamicScaleForm::FormShow() { CheckUnitButton(Units(), state_.UnitDivisor); }

// UnitChosen records that a click took place, which lets OkClick pass without looking at the
// divisor.
void TDynamicScaleForm::ChooseUnit(RadioButton& radio, std::int32_t divisor) {
  UnitChosen = true;
  CheckRadio(radio);
  state_.UnitDivisor = divisor;
}

// A cell size typed makes the cells square.
void TDynamicScaleForm::PixelSizeEditChange() {
  state_.PixelSize = text::EditReal(PixelSizeEdit.Text);
  // Without this, a height left from before would stay beside the new width: typing 10 over cells
  // of 30 by 25 would give 10 by 25.
  state_.PixelSizeY = 0;
}

void TDynamicScaleForm::OkClick() {
  // A divisor of 0 means that no unit is in force. With 0 and no click the refusal follows; a
  // divisor of 100 passes even when nothing was clicked.
  if (UnitChosen || state_.UnitDivisor > 0) return;
  ui_.ShowMessage("No Dynamic Scale", platform::MessageSeverity::Error,
                  platform::MessageIcon::Warning);
  // Takes back the result of the OK button, so that the dialog stays open for a unit to be chosen.
  Result = platform::ModalResult::None;
}

void TDynamicScaleForm::CancelClick() { UnitChosen = true; }
