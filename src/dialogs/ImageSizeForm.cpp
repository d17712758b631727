/*
 * Asks for the lines and columns of a raster and writes them straight into the shared AppState.
 * Each edit has its own change handler that parses the text and stores one half of the size, so OK
 * has no handler here.
 */
#include "dialogs/ImageSizeForm.h"

#include "formats/TextNumbers.h"

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::Label;

TImageSizeForm::TImageSizeForm(AppState& state, platform::Ui& /*ui*/)
    : Form("TImageSizeForm", " Image Size", 250, 180),
      NoDescriptiveFileLabel(Add<Label>("NoDescriptiveFileLabel", platform::Rect{16, 8, 216, 13},
                                        "NOTA: Absence of a  descriptive File")),
      SizeGroup(Add<GroupBox>("SizeGroup", platform::Rect{8, 28, 226, 77}, "SIZE")),
      LinesLabel(AddIn<Label>(SizeGroup, "LinesLabel", platform::Rect{16, 24, 48, 13}, "lines")),
      LinesEdit(AddIn<Edit>(SizeGroup, "LinesEdit", platform::Rect{104, 20, 80, 21})),
      ColumnsLabel(AddIn<Label>(SizeGroup, "ColumnsLabel", platform::Rect{16, 52, 48, 13},
                                "columns")),
      ColumnsEdit(AddIn<Edit>(SizeGroup, "ColumnsEdit", platform::Rect{104, 48, 80, 21})),
      Ok(Add<Button>("Ok", platform::Rect{159, 113, 75, 25}, "OK", Button::Kind::Ok)),
      state_(state) {
  CenterOnMainForm = false;
  LinesEdit.OnChange = [this] { LinesEditChange(); };
  ColumnsEdit.OnChange = [this] { ColumnsEditChange(); };
}

// Runs at each change, so intermediate numbers are stored too: typing 512 digit by digit passes
// through 5 and 51.
void TImageSizeForm::LinesEditChange() { state_.Size.Lines = text::EditInteger(LinesEdit.Text); }

// Sets the columns alone; until both edits are filled in, Size can pair a new value with an older
// one.
void TImageSizeForm::ColumnsEditChange() { state_.Size.Columns = text::EditInteger(ColumnsEdit.Text); }
