/*
 * Asks for a pixel size and keeps it as a real number in the form itself, not in AppState. The
 * edit's handler parses the text at each change, so the value is up to date before OK is clicked.
 */
#include "dialogs/PixelSizeForm.h"

#include "formats/TextNumbers.h"

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::Label;
using platform::Rect;

TPixelSizeForm::TPixelSizeForm(AppState& /*state*/, platform::Ui& /*ui*/)
    : Form("TPixelSizeForm", " Pixel", 220, 150),
      PixelSizeGroup(Add<GroupBox>("PixelSizeGroup", Rect{8, 8, 187, 57}, "")),
      PixelSizeLabel(AddIn<Label>(PixelSizeGroup, "PixelSizeLabel", Rect{16, 24, 72, 13},
                                  "Pixel Size ?")),
      PixelSizeEdit(AddIn<Edit>(PixelSizeGroup, "PixelSizeEdit", Rect{104, 20, 73, 21})),
      Ok(Add<Button>("Ok", Rect{120, 76, 75, 25}, "OK", Button::Kind::Ok)) {
  PixelSizeEdit.OnChange = [this] { PixelSizeEditChange(); };
}

void TPixelSizeForm::PixelSizeEditChange() { PixelSizeValue = text::EditReal(PixelSizeEdit.Text); }
