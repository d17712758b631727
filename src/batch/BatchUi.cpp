#include "batch/BatchUi.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "dialogs/DynamicScaleForm.h"
#include "dialogs/ExtractForm.h"
#include "dialogs/FinalDynScaleForm.h"
#include "dialogs/ImageSizeForm.h"
#include "dialogs/NumBytesForm.h"
#include "dialogs/PixelSizeForm.h"
#include "dialogs/TransferForm.h"
#include "dialogs/UTMCoordForm.h"
#include "formats/SafeOutput.h"
#include "formats/TextNumbers.h"
#include "platform/StandardStreams.h"

using platform::Button;
using platform::Edit;
using platform::Form;
using platform::RadioButton;

namespace {

constexpr const char* MissingUnitText = "give the unit of the stored values with --unit m|dm|cm|mm";

// Types the whole text as a person retyping a field: the old text is cleared first, so the
// field's handler runs even when the text does not change.
void Retype(Edit& edit, const std::string& text) {
  edit.Owner().UserSetText(edit, "");
  edit.Owner().UserSetText(edit, text);
}

void ClickRadio(RadioButton& radio) { radio.Owner().UserClickRadio(radio); }

void PressOk(Form& form) {
  for (const auto& control : form.Controls())
    if (auto* button = dynamic_cast<Button*>(control.get());
        button && button->ButtonKind == Button::Kind::Ok) {
      form.UserClickButton(*button);
      return;
    }
  form.UserCloseBox();
}

// The kinds of save that store altitudes as integers in a unit.
bool IntegerDemForm(const std::string& kind) { return kind == "m2" || kind == "m4"; }

// The unit's radio button of either unit dialog.
template <typename UnitForm>
RadioButton& UnitRadio(UnitForm& form, const std::string& unit) {
  if (unit == "m") return form.Meters;
  if (unit == "dm") return form.Decimeters;
  if (unit == "cm") return form.Centimeters;
  return form.Millimeters;
}

}  // namespace

BatchUi::BatchUi(bool quiet, bool strict, std::ostream& out, std::ostream& err)
    : out_(out), err_(err), strict_(strict), showProgress_(!quiet && platform::IsTerminal(stderr)) {}

void BatchUi::Begin(const BatchAction& action) {
  action_ = &action;
  open_.reset();
  save_.reset();
  frame_.reset();
  openAsked_ = false;
}

void BatchUi::AnswerFrame(const ZoneFrame& frame) { frame_ = frame; }

void BatchUi::AnswerOpen(std::string path, int filterIndex) {
  open_ = std::make_pair(std::move(path), filterIndex);
}

void BatchUi::AnswerSave(std::string base, int filterIndex) {
  save_ = std::make_pair(std::move(base), filterIndex);
}

void BatchUi::EndRun(int code, const std::string& message) {
  out_.flush();
  EndProgressLine();
  err_ << "quarrix-batch: " << message << "\n" << std::flush;
  RemovePendingFiles();
  std::exit(code);
}

void BatchUi::Missing(const std::string& what) { EndRun(2, action_->Name + ": " + what); }

bool BatchUi::RunFileDialog(platform::FileDialog& dialog) {
  auto& answer = dialog.DialogKind == platform::FileDialog::Kind::Open ? open_ : save_;
  if (!answer) {
    // The open dialog shown again after a refused file: the file was not opened.
    if (dialog.DialogKind == platform::FileDialog::Kind::Open && openAsked_)
      EndRun(1, action_->Name + ": the file was not opened");
    Missing("unexpected dialog \"" + dialog.Title + "\"");
  }
  dialog.FileName = answer->first;
  dialog.FilterIndex = answer->second;
  answer.reset();
  if (dialog.DialogKind == platform::FileDialog::Kind::Open) openAsked_ = true;
  return true;
}

platform::ModalResult BatchUi::ShowModal(Form& form) {
  form.Result = platform::ModalResult::None;
  if (form.OnShow) form.OnShow();
  Answer(form);
  if (!form.Closed()) Missing("the dialog \"" + form.Caption + "\" was not answered");
  return form.Result;
}

void BatchUi::Answer(Form& form) {
  const BatchAction& action = *action_;
  if (auto* sizeForm = dynamic_cast<TImageSizeForm*>(&form)) {
    if (!action.Has("--size"))
      Missing("the file has no descriptive file; give its size with --size LINES,COLUMNS");
    const auto size = *IntegerList(action.Get("--size"), 2);
    Retype(sizeForm->LinesEdit, text::FormatInt(size[0]));
    Retype(sizeForm->ColumnsEdit, text::FormatInt(size[1]));
  } else if (auto* bytes = dynamic_cast<TNumBytesForm*>(&form)) {
    ClickRadio(action.Get("--as") == "raw4" ? bytes->FourBytes : bytes->TwoBytes);
  } else if (auto* scale = dynamic_cast<TDynamicScaleForm*>(&form)) {
    // Every open of stored integers says their unit: a unit left from an earlier open of the
    // run would make the action mean something that its own options do not say.
    if (!action.Has("--unit")) Missing(MissingUnitText);
    ClickRadio(UnitRadio(*scale, action.Get("--unit")));
    if (action.Has("--pixel-size")) Retype(scale->PixelSizeEdit, action.Get("--pixel-size"));
  } else if (auto* unit = dynamic_cast<TFinalDynScaleForm*>(&form)) {
    // The unit of an ASCII DEM's altitudes once stored as integers; an ASCII grid keeps them
    // in meters, so OK alone answers the dialog then.
    const std::string kind = action.Get(action.Name == "transfer" ? "--to" : "--as");
    if (!action.Has("--unit") && IntegerDemForm(kind))
      Missing("the altitudes of an ASCII DEM are stored as integers in a unit: give --unit "
              "m|dm|cm|mm");
    if (action.Has("--unit")) ClickRadio(UnitRadio(*unit, action.Get("--unit")));
  } else if (auto* corner = dynamic_cast<TUTMCoordForm*>(&form)) {
    if (!action.Has("--xmin") || !action.Has("--ymin"))
      Missing("an ASCII grid needs the lower-left corner: give --xmin X --ymin Y");
    Retype(corner->XMinEdit, action.Get("--xmin"));
    Retype(corner->YMinEdit, action.Get("--ymin"));
  } else if (auto* pixel = dynamic_cast<TPixelSizeForm*>(&form)) {
    if (!action.Has("--pixel-size"))
      Missing("an ASCII grid needs the cell size: give --pixel-size SIZE");
    Retype(pixel->PixelSizeEdit, action.Get("--pixel-size"));
  } else if (auto* frame = dynamic_cast<TExtractForm*>(&form)) {
    // first line, first column, last line, last column
    std::vector<long long> zone;
    if (frame_)
      zone = {frame_->FirstLine, frame_->FirstColumn, frame_->LastLine, frame_->LastColumn};
    else
      zone = *IntegerList(action.Operands[0], 4);
    Retype(frame->FirstLineEdit, text::FormatInt(zone[0]));
    Retype(frame->FirstColumnEdit, text::FormatInt(zone[1]));
    Retype(frame->LastLineEdit, text::FormatInt(zone[2]));
    Retype(frame->LastColumnEdit, text::FormatInt(zone[3]));
  } else if (auto* transfer = dynamic_cast<TTransferForm*>(&form)) {
    ClickRadio(action.Operands[0] == "image" ? transfer->Image : transfer->Dem);
  } else {
    Missing("unexpected dialog \"" + form.Caption + "\"");
  }
  PressOk(form);
}

// An error, or with --strict a caution too, ends the run; a caution is a warning otherwise.
void BatchUi::ShowMessage(const std::string& text, platform::MessageSeverity severity,
                          platform::MessageIcon) {
  if (severity == platform::MessageSeverity::Error || strict_)
    EndRun(1, "ERROR: " + text);
  EndProgressLine();
  err_ << "quarrix-batch: warning: " << text << "\n";
}

void BatchUi::EndProgressLine() {
  if (!progressLineOpen_) return;
  err_ << "\n" << std::flush;
  progressLineOpen_ = false;
}

bool BatchUi::Progress(const std::string& what, double fraction) {
  if (!showProgress_) return true;
  const int percent = static_cast<int>(fraction * 100);
  if (what == progressWhat_ && percent == lastPercent_) return true;
  if (what != progressWhat_) {
    EndProgressLine();
    progressWhat_ = what;
  }
  lastPercent_ = percent;
  err_ << "\r" << what << ": " << text::FormatInt(percent) << "%" << std::flush;
  progressLineOpen_ = true;
  if (percent >= 100) EndProgressLine();
  return true;
}
