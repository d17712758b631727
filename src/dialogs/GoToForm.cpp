/*
 * Lays out the Go to dialog and wires its Cancel button; the texts typed stay in the edits for the
 * caller to read and interpret.
 */
#include "dialogs/GoToForm.h"

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::Label;
using platform::Rect;

TGoToForm::TGoToForm(AppState& /*state*/, platform::Ui& /*ui*/)
    : Form("TGoToForm", " Go to", 320, 160),
      PointGroup(Add<GroupBox>("PointGroup", Rect{8, 8, 287, 81}, " Point ")),
      PointLabel(AddIn<Label>(PointGroup, "PointLabel", Rect{16, 24, 72, 13}, "X, Y")),
      CrsLabel(AddIn<Label>(PointGroup, "CrsLabel", Rect{16, 52, 72, 13}, "CRS")),
      PointEdit(AddIn<Edit>(PointGroup, "PointEdit", Rect{96, 20, 177, 21})),
      CrsEdit(AddIn<Edit>(PointGroup, "CrsEdit", Rect{96, 48, 177, 21})),
      Ok(Add<Button>("Ok", Rect{220, 96, 75, 25}, "OK", Button::Kind::Ok)),
      Cancel(Add<Button>("Cancel", Rect{8, 96, 75, 25}, "Cancel", Button::Kind::Cancel)) {
  // The click only raises the flag: nothing in this class lowers it again.
  Cancel.OnClick = [this] { Cancelled = true; };
}
