#include "dialogs/ExtractForm.h"

#include "formats/TextNumbers.h"

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::Label;
using platform::Rect;

namespace {

// Stores the edit's number and warns for as long as it is not below the limit. The box has no
// owner, so the user can correct the edit while it is shown: the change handler then runs
// again inside this one, and once the box is dismissed the edit is read anew. When the user
// closes the dialog while the box is shown, the warnings stop: the command that showed the
// dialog refuses a frame that does not fit.
void StoreLastValue(platform::Ui& ui, const platform::Form& form, const Edit& edit,
                    std::int32_t& value, const std::int32_t& limit, const char* warning) {
  for (;;) {
    value = text::EditInteger(edit.Text);
    if (value < limit) return;
    ui.ShowMessage(warning, "ERROR", platform::MessageIcon::Warning, false);
    if (form.Closed()) {
      value = text::EditInteger(edit.Text);
      return;
    }
  }
}

}  // namespace

TExtractForm::TExtractForm(AppState& state, platform::Ui& ui)
    : Form("TExtractForm", " Extraction", 218, 225),
      GroupBox1(Add<GroupBox>("GroupBox1", Rect{8, 8, 185, 137}, " Frame ")),
      Label1(AddIn<Label>(GroupBox1, "Label1", Rect{16, 24, 60, 13}, "First Line")),
      Label2(AddIn<Label>(GroupBox1, "Label2", Rect{16, 44, 72, 13}, "First Column")),
      Label3(AddIn<Label>(GroupBox1, "Label3", Rect{16, 86, 54, 13}, "Last Line")),
      Label4(AddIn<Label>(GroupBox1, "Label4", Rect{16, 110, 66, 13}, "Last Column")),
      FirstLineEdit(AddIn<Edit>(GroupBox1, "FirstLineEdit", Rect{104, 18, 57, 21})),
      FirstColumnEdit(AddIn<Edit>(GroupBox1, "FirstColumnEdit", Rect{104, 40, 57, 21})),
      LastLineEdit(AddIn<Edit>(GroupBox1, "LastLineEdit", Rect{104, 80, 57, 21})),
      LastColumnEdit(AddIn<Edit>(GroupBox1, "LastColumnEdit", Rect{104, 104, 57, 21})),
      BitBtn1(Add<Button>("BitBtn1", Rect{132, 152, 59, 25}, "OK", Button::Kind::Ok)),
      BitBtn2(Add<Button>("BitBtn2", Rect{8, 152, 75, 25}, "Cancel", Button::Kind::Cancel)),
      state_(state),
      ui_(ui) {
  FirstLineEdit.OnChange = [this] { FirstLineEditChange(); };
  FirstColumnEdit.OnChange = [this] { FirstColumnEditChange(); };
  LastLineEdit.OnChange = [this] { LastLineEditChange(); };
  LastColumnEdit.OnChange = [this] { LastColumnEditChange(); };
  BitBtn1.OnClick = [this] { BitBtn1Click(); };
  BitBtn2.OnClick = [this] { BitBtn2Click(); };
}

void TExtractForm::FirstLineEditChange() { FirstLine = text::EditInteger(FirstLineEdit.Text); }

void TExtractForm::FirstColumnEditChange() { FirstColumn = text::EditInteger(FirstColumnEdit.Text); }

void TExtractForm::LastLineEditChange() {
  StoreLastValue(ui_, *this, LastLineEdit, LastLine, state_.Size.Lines, "The Line value is too big");
}

void TExtractForm::LastColumnEditChange() {
  StoreLastValue(ui_, *this, LastColumnEdit, LastColumn, state_.Size.Columns, "The Column value is too big");
}

// The OK result closes the dialog; the command reads the frame afterwards.
void TExtractForm::BitBtn1Click() {}

void TExtractForm::BitBtn2Click() { Cancelled = true; }
