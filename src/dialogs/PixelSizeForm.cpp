#include "dialogs/PixelSizeForm.h"

#include "formats/TextNumbers.h"

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::Label;
using platform::Rect;

TPixelSizeForm::TPixelSizeForm(AppState& /*state*/, platform::Ui& /*ui*/)
    : Form("TPixelSizeForm", " Pixel", 220, 150),
      GroupBox1(Add<GroupBox>("GroupBox1", Rect{8, 8, 187, 57}, "")),
      Label1(AddIn<Label>(GroupBox1, "Label1", Rect{16, 24, 72, 13}, "Pixel Size ?")),
      PixelSizeEdit(AddIn<Edit>(GroupBox1, "PixelSizeEdit", Rect{104, 20, 73, 21})),
      BitBtn1(Add<Button>("BitBtn1", Rect{120, 76, 75, 25}, "OK", Button::Kind::Ok)) {
  PixelSizeEdit.OnChange = [this] { PixelSizeEditChange(); };
}

void TPixelSizeForm::PixelSizeEditChange() { PixelSizeValue = text::EditReal(PixelSizeEdit.Text); }
