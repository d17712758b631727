/*
 * Lets the user give the zone to extract, either as lines and columns or as four extent numbers.
 * Each change of a frame edit is parsed into its field at once and then announced through
 * OnFrameChange, so Frame can be read at any time. The radio buttons are the only record of the
 * way chosen: Given reads them, and ShowChoice sets the edits and the label to match. FormShow
 * fits the ways on offer to the open raster each time. The extent is kept as text here and is not
 * parsed.
 */
#include "dialogs/ExtractForm.h"

#include "formats/TextNumbers.h"
#include "geo/CoordinateTransform.h"
#include "state/Georeference.h"

#include <utility>

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::Label;
using platform::RadioButton;
using platform::Rect;

namespace {

// Stores the edit's number, and warns once when it is not below the limit. The box is modal:
// the user corrects the edit once it is dismissed, and each change that leaves the value too
// big warns again. A value left too big stays in the edit; the command that showed the dialog
// refuses a frame that does not fit.
void StoreLastValue(platform::Ui& ui, const Edit& edit, std::int32_t& value,
                    const std::int32_t& limit, const char* warning) {
  // Stored before the check, so the field agrees with the edit even while the warning is open.
  value = text::EditInteger(edit.Text);
  // Indices start at 0, so the limit itself is already outside: with 100 lines, 99 is accepted and
  // 100 warns.
  if (value >= limit)
    ui.ShowMessage(warning, platform::MessageSeverity::Error, platform::MessageIcon::Warning);
}

}  // namespace

// The groups are created before the controls placed in them because the header declares them
// first; that order has to be kept when a control is added.
TExtractForm::TExtractForm(AppState& state, platform::Ui& ui)
    : Form("TExtractForm", " Extraction", 456, 225),
      FrameGroup(Add<GroupBox>("FrameGroup", Rect{8, 8, 185, 137}, " Frame ")),
      FirstLineLabel(AddIn<Label>(FrameGroup, "FirstLineLabel", Rect{16, 24, 60, 13},
                                  "First Line")),
      FirstColumnLabel(AddIn<Label>(FrameGroup, "FirstColumnLabel", Rect{16, 44, 72, 13},
                                    "First Column")),
      LastLineLabel(AddIn<Label>(FrameGroup, "LastLineLabel", Rect{16, 86, 54, 13}, "Last Line")),
      LastColumnLabel(AddIn<Label>(FrameGroup, "LastColumnLabel", Rect{16, 110, 66, 13},
                                   "Last Column")),
      FirstLineEdit(AddIn<Edit>(FrameGroup, "FirstLineEdit", Rect{104, 18, 57, 21})),
      FirstColumnEdit(AddIn<Edit>(FrameGroup, "FirstColumnEdit", Rect{104, 40, 57, 21})),
      LastLineEdit(AddIn<Edit>(FrameGroup, "LastLineEdit", Rect{104, 80, 57, 21})),
      LastColumnEdit(AddIn<Edit>(FrameGroup, "LastColumnEdit", Rect{104, 104, 57, 21})),
      GivenGroup(Add<GroupBox>("GivenGroup", Rect{200, 8, 240, 137}, " Zone given by ")),
      LinesColumnsRadio(AddIn<RadioButton>(GivenGroup, "LinesColumnsRadio", Rect{12, 20, 216, 17},
                                           "Lines and columns")),
      MapRadio(AddIn<RadioButton>(GivenGroup, "MapRadio", Rect{12, 40, 216, 17}, "Map coordinates")),
      LongitudeLatitudeRadio(AddIn<RadioButton>(GivenGroup, "LongitudeLatitudeRadio",
                                                Rect{12, 60, 216, 17}, "Longitude, latitude (WGS 84)")),
      ExtentLabel(AddIn<Label>(GivenGroup, "ExtentLabel", Rect{12, 86, 216, 13}, "")),
      ExtentEdit(AddIn<Edit>(GivenGroup, "ExtentEdit", Rect{12, 104, 216, 21})),
      Ok(Add<Button>("Ok", Rect{132, 152, 59, 25}, "OK", Button::Kind::Ok)),
      Cancel(Add<Button>("Cancel", Rect{8, 152, 75, 25}, "Cancel", Button::Kind::Cancel)),
      state_(state),
      ui_(ui) {
  FirstLineEdit.OnChange = [this] { FirstLineEditChange(); };
  FirstColumnEdit.OnChange = [this] { FirstColumnEditChange(); };
  LastLineEdit.OnChange = [this] { LastLineEditChange(); };
  LastColumnEdit.OnChange = [this] { LastColumnEditChange(); };
  Ok.OnClick = [this] { OkClick(); };
  Cancel.OnClick = [this] { CancelClick(); };
  // The pointer is captured by value, because the loop variable is gone by the time a click comes.
  for (RadioButton* radio : {&LinesColumnsRadio, &MapRadio, &LongitudeLatitudeRadio})
    radio->OnClick = [this, radio] {
      CheckRadio(*radio);
      ShowChoice();
    };
  OnShow = [this] { FormShow(); };
  // A way must be checked before the first ShowChoice, which works from the checked button.
  CheckRadio(LinesColumnsRadio);
  ShowChoice();
}

// Lines and columns is the fallback, so an answer exists even when no button is checked.
TExtractForm::ZoneGiven TExtractForm::Given() const {
  if (MapRadio.Checked) return ZoneGiven::MapCoordinates;
  if (LongitudeLatitudeRadio.Checked) return ZoneGiven::LongitudeLatitude;
  return ZoneGiven::LinesAndColumns;
}

void TExtractForm::Choose(ZoneGiven given) {
  RadioButton& radio = given == ZoneGiven::MapCoordinates      ? MapRadio
                       : given == ZoneGiven::LongitudeLatitude ? LongitudeLatitudeRadio
                                                               : LinesColumnsRadio;
  // Goes through the click rather than CheckRadio alone, so that the OnClick handler also runs
  // ShowChoice.
  UserClickRadio(radio);
}

// Map coordinates need a georeference; longitudes and latitudes a CRS that GDAL carries into
// WGS 84 (asked only of a dialog that someone sees: the question loads GDAL's library).
void TExtractForm::FormShow() {
  // A pixel size above 0 is the sign that the raster has a georeference.
  MapRadio.Enabled = state_.PixelSize > 0;
  // The cheap tests come first and the transform last, so that GDAL is asked only when all the
  // others hold. Keep that order when adding a condition.
  LongitudeLatitudeRadio.Enabled =
      MapRadio.Enabled && !state_.Crs.empty() && ui_.ShowsForms() &&
      CoordinateTransform::Between(RasterCrs(state_), Wgs84()).Ok();
  // The choice is kept from one showing to the next, but the raster may have changed since. A way
  // that is checked and no longer offered falls back to lines and columns, which need no
  // georeference.
  for (const RadioButton* radio : {&MapRadio, &LongitudeLatitudeRadio})
    if (radio->Checked && !radio->Enabled) CheckRadio(LinesColumnsRadio);
  // Needed here because CheckRadio above changes only the buttons, not the edits and the label
  // that depend on them.
  ShowChoice();
}

// Exactly one side takes typing: the four frame edits or the extent edit. Run this after every
// change of the checked button.
void TExtractForm::ShowChoice() {
  const bool byFrame = Given() == ZoneGiven::LinesAndColumns;
  for (Edit* edit : {&FirstLineEdit, &FirstColumnEdit, &LastLineEdit, &LastColumnEdit})
    edit->Enabled = byFrame;
  ExtentEdit.Enabled = !byFrame;
  // The caption tells the order in which the four numbers are expected; both forms put the
  // lower-left corner before the upper-right one.
  ExtentLabel.Caption = Given() == ZoneGiven::LongitudeLatitude ? "West, South, East, North (degrees)"
                                                                : "XMIN, YMIN, XMAX, YMAX";
}

// Copies the fields without any check, so the frame may be reversed or reach past the raster; the
// caller has to test it.
ZoneFrame TExtractForm::Frame() const {
  ZoneFrame frame;
  frame.FirstLine = FirstLine;
  frame.LastLine = LastLine;
  frame.FirstColumn = FirstColumn;
  frame.LastColumn = LastColumn;
  return frame;
}

void TExtractForm::SetFrame(const ZoneFrame& zone) {
  const std::pair<Edit*, std::int32_t> values[] = {{&FirstLineEdit, zone.FirstLine},
                                                   {&FirstColumnEdit, zone.FirstColumn},
                                                   {&LastLineEdit, zone.LastLine},
                                                   {&LastColumnEdit, zone.LastColumn}};
  for (const auto& [edit, value] : values) UserSetText(*edit, text::FormatInt(value));
}

// The first values are stored without a warning; only the last line and column are compared with
// the raster's size here.
void TExtractForm::FirstLineEditChange() {
  FirstLine = text::EditInteger(FirstLineEdit.Text);
  // The callback is optional, and calling an empty std::function would throw, hence the test in
  // each handler.
  if (OnFrameChange) OnFrameChange();
}

void TExtractForm::FirstColumnEditChange() {
  FirstColumn = text::EditInteger(FirstColumnEdit.Text);
  if (OnFrameChange) OnFrameChange();
}

void TExtractForm::LastLineEditChange() {
  // The size is read from the state at each change, so the limit is that of the raster open at the
  // time. OnFrameChange runs after the warning has been dismissed, also for a value that is too
  // big.
  StoreLastValue(ui_, LastLineEdit, LastLine, state_.Size.Lines, "The Line value is too big");
  if (OnFrameChange) OnFrameChange();
}

void TExtractForm::LastColumnEditChange() {
  StoreLastValue(ui_, LastColumnEdit, LastColumn, state_.Size.Columns, "The Column value is too big");
  if (OnFrameChange) OnFrameChange();
}

// The OK result closes the dialog; the command reads the frame afterwards.
void TExtractForm::OkClick() {}

// Only raises the flag: the four values stay as typed, and the form itself never lowers it again.
void TExtractForm::CancelClick() { Cancelled = true; }
