#include "dialogs/ImageSizeForm.h"

#include "formats/TextNumbers.h"

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::Label;

TImageSizeForm::TImageSizeForm(AppState& state, platform::Ui& /*ui*/)
    : Form("TImageSizeForm", " Image Size", 250, 180),
      Label1(Add<Label>("Label1", platform::Rect{16, 8, 216, 13},
                        "NOTA: Absence of a  descriptive File")),
      GroupBox1(Add<GroupBox>("GroupBox1", platform::Rect{8, 28, 226, 77}, "SIZE")),
      Label2(AddIn<Label>(GroupBox1, "Label2", platform::Rect{16, 24, 48, 13}, "lines")),
      NumLineEdit(AddIn<Edit>(GroupBox1, "NumLineEdit", platform::Rect{104, 20, 80, 21})),
      Label3(AddIn<Label>(GroupBox1, "Label3", platform::Rect{16, 52, 48, 13}, "columns")),
      NumColEdit(AddIn<Edit>(GroupBox1, "NumColEdit", platform::Rect{104, 48, 80, 21})),
      BitBtn1(Add<Button>("BitBtn1", platform::Rect{159, 113, 75, 25}, "OK", Button::Kind::Ok)),
      state_(state) {
  CenterOnMainForm = false;
  NumLineEdit.OnChange = [this] { NumLineEditChange(); };
  NumColEdit.OnChange = [this] { NumColEditChange(); };
}

void TImageSizeForm::NumLineEditChange() { state_.Size.Lines = text::EditInteger(NumLineEdit.Text); }

void TImageSizeForm::NumColEditChange() { state_.Size.Columns = text::EditInteger(NumColEdit.Text); }
