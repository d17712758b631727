/*
 * Lets the user edit a set of relief options and reports each valid change at once. FormShow
 * copies Options into the controls; from then on the click and edit handlers copy the controls
 * back into Options and end in Changed, which passes the set on. Options takes numbers only after
 * they have been checked together, so it holds the last accepted set even while an edit shows a
 * half-typed text.
 */
#include "dialogs/ReliefForm.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "formats/TextNumbers.h"

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::Label;
using platform::RadioButton;
using platform::Rect;

namespace {

// The number of an edit's whole text; none for a text that is not one decimal number.
std::optional<double> NumberOf(const std::string& text) {
  // The parse has to reach the end of the text: for "45x" it would stop at 2 of 3 characters, and
  // the text is refused.
  const text::ParsedReal parsed = text::ParseDecimal(text);
  if (!parsed.Ok || parsed.End != text.size() || !std::isfinite(parsed.Value)) return std::nullopt;
  return parsed.Value;
}

// Shortest text of a number that reads back the same: "315", "0.5".
std::string TextOf(double value) {
  // For 0.5, no decimals gives a text that reads back as another number, so the loop goes on and
  // returns "0.5" at one decimal.
  for (int decimals = 0; decimals <= 12; ++decimals) {
    std::string text = text::FormatFixed(value, decimals);
    if (NumberOf(text) == value) return text;
  }
  // A value such as 1/3 never reads back the same, so it is shown rounded to 12 decimals.
  return text::FormatFixed(value, 12);
}

}  // namespace

// Members are initialized in the order the header declares them, so each group has to stay
// declared before the controls that AddIn puts into it. The positions of those controls count from
// the corner of their group.
TReliefForm::TReliefForm(AppState& /*state*/, platform::Ui& /*ui*/)
    : Form("TReliefForm", " Relief", 420, 330),
      MethodGroup(Add<GroupBox>("MethodGroup", Rect{8, 8, 190, 177}, " Method ")),
      Standard(AddIn<RadioButton>(MethodGroup, "Standard", Rect{16, 24, 160, 17}, "standard")),
      Horn(AddIn<RadioButton>(MethodGroup, "Horn", Rect{16, 48, 160, 17}, "Horn")),
      ZevenbergenThorne(AddIn<RadioButton>(MethodGroup, "ZevenbergenThorne", Rect{16, 72, 160, 17},
                                           "Zevenbergen-Thorne")),
      Multidirectional(AddIn<RadioButton>(MethodGroup, "Multidirectional", Rect{16, 96, 160, 17},
                                          "multidirectional")),
      Combined(AddIn<RadioButton>(MethodGroup, "Combined", Rect{16, 120, 160, 17}, "combined")),
      Igor(AddIn<RadioButton>(MethodGroup, "Igor", Rect{16, 144, 160, 17}, "igor")),
      SunGroup(Add<GroupBox>("SunGroup", Rect{206, 8, 190, 89}, " Sun (degrees) ")),
      AzimuthLabel(AddIn<Label>(SunGroup, "AzimuthLabel", Rect{16, 28, 70, 13}, "Azimuth")),
      AzimuthEdit(AddIn<Edit>(SunGroup, "AzimuthEdit", Rect{96, 24, 80, 21})),
      AltitudeLabel(AddIn<Label>(SunGroup, "AltitudeLabel", Rect{16, 60, 70, 13}, "Altitude")),
      AltitudeEdit(AddIn<Edit>(SunGroup, "AltitudeEdit", Rect{96, 56, 80, 21})),
      GroundGroup(Add<GroupBox>("GroundGroup", Rect{206, 104, 190, 81}, " Ground ")),
      ZFactorLabel(AddIn<Label>(GroundGroup, "ZFactorLabel", Rect{16, 28, 70, 13}, "Z-factor")),
      ZFactorEdit(AddIn<Edit>(GroundGroup, "ZFactorEdit", Rect{96, 24, 80, 21})),
      ScaleLabel(AddIn<Label>(GroundGroup, "ScaleLabel", Rect{16, 56, 70, 13}, "Scale")),
      ScaleEdit(AddIn<Edit>(GroundGroup, "ScaleEdit", Rect{96, 52, 80, 21})),
      EdgesGroup(Add<GroupBox>("EdgesGroup", Rect{8, 193, 388, 57}, " Edges ")),
      EdgesLeft(AddIn<RadioButton>(EdgesGroup, "EdgesLeft", Rect{16, 24, 170, 17}, "left unshaded")),
      EdgesComputed(AddIn<RadioButton>(EdgesGroup, "EdgesComputed", Rect{200, 24, 170, 17}, "computed")),
      Ok(Add<Button>("Ok", Rect{321, 262, 75, 25}, "OK", Button::Kind::Ok)),
      Cancel(Add<Button>("Cancel", Rect{8, 262, 75, 25}, "Cancel", Button::Kind::Cancel)) {
  OnShow = [this] { FormShow(); };
  const std::pair<RadioButton*, ReliefMethod> methods[] = {
      {&Standard, ReliefMethod::Standard},
      {&Horn, ReliefMethod::Horn},
      {&ZevenbergenThorne, ReliefMethod::ZevenbergenThorne},
      {&Multidirectional, ReliefMethod::Multidirectional},
      {&Combined, ReliefMethod::Combined},
      {&Igor, ReliefMethod::Igor}};
  // The handlers outlive this constructor, so they copy the pointer and the method rather than
  // refer to the local table.
  for (const auto& [radio, method] : methods)
    radio->OnClick = [this, radio, method] { MethodClick(*radio, method); };
  EdgesLeft.OnClick = [this] { EdgesClick(EdgesLeft, false); };
  EdgesComputed.OnClick = [this] { EdgesClick(EdgesComputed, true); };
  for (Edit* edit : {&AzimuthEdit, &AltitudeEdit, &ZFactorEdit, &ScaleEdit})
    edit->OnChange = [this] { NumberEditChange(); };
}

void TReliefForm::FormShow() {
  // The value of Options.Method is the index into this table, so its order must follow that of the
  // ReliefMethod values. A value past the end checks no button.
  RadioButton* const methods[] = {&Standard, &Horn, &ZevenbergenThorne, &Multidirectional, &Combined, &Igor};
  const auto method = static_cast<std::size_t>(Options.Method);
  if (method < std::size(methods)) CheckRadio(*methods[method]);
  CheckRadio(Options.ComputeEdges ? EdgesComputed : EdgesLeft);
  AzimuthEdit.Text = TextOf(Options.AzimuthDegrees);
  AltitudeEdit.Text = TextOf(Options.AltitudeDegrees);
  ZFactorEdit.Text = TextOf(Options.ZFactor);
  ScaleEdit.Text = TextOf(Options.Scale);
}

// Edits that hold an invalid text don't hold this back: Options still has the last accepted
// numbers, and those go out with the new method.
void TReliefForm::MethodClick(RadioButton& radio, ReliefMethod method) {
  CheckRadio(radio);
  Options.Method = method;
  Changed();
}

void TReliefForm::EdgesClick(RadioButton& radio, bool computed) {
  CheckRadio(radio);
  Options.ComputeEdges = computed;
  Changed();
}

// All four edits are read again whichever one changed. With the scale empty, a new azimuth of 300
// is not taken yet; it is taken together with the scale once that is a number again.
void TReliefForm::NumberEditChange() {
  const auto azimuth = NumberOf(AzimuthEdit.Text);
  const auto altitude = NumberOf(AltitudeEdit.Text);
  const auto zFactor = NumberOf(ZFactorEdit.Text);
  const auto scale = NumberOf(ScaleEdit.Text);
  if (!azimuth || !altitude || !zFactor || !scale) return;
  // The limits 0 and 90 of the altitude and a scale of 0 are accepted, a z-factor of 0 is not. The
  // azimuth has no limits here, so -45 or 400 passes as typed.
  if (*altitude < 0 || *altitude > 90 || *zFactor <= 0 || *scale < 0) return;
  Options.AzimuthDegrees = *azimuth;
  Options.AltitudeDegrees = *altitude;
  Options.ZFactor = *zFactor;
  Options.Scale = *scale;
  Changed();
}

void TReliefForm::Changed() {
  // Calling an empty std::function would throw, so the dialog also works with no listener set.
  if (OnOptionsChanged) OnOptionsChanged(Options);
}
