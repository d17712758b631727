/*
 * Asks for the lower left corner and keeps X and Y as real numbers in the form, where the caller
 * reads them. Each edit updates its own value at each change, so OK has no handler here.
 */
#include "dialogs/UTMCoordForm.h"

#include "formats/TextNumbers.h"

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::Label;
using platform::Rect;

TUTMCoordForm::TUTMCoordForm(AppState& /*state*/, platform::Ui& /*ui*/)
    : Form("TUTMCoordForm", " UTM Coordinates", 300, 180),
      CornerGroup(Add<GroupBox>("CornerGroup", Rect{8, 8, 265, 89},
                                " UTM Values of the Lower Left Corner ")),
      XMinLabel(AddIn<Label>(CornerGroup, "XMinLabel", Rect{16, 28, 40, 13}, "X min")),
      XMinEdit(AddIn<Edit>(CornerGroup, "XMinEdit", Rect{104, 24, 80, 21})),
      YMinLabel(AddIn<Label>(CornerGroup, "YMinLabel", Rect{16, 60, 40, 13}, "Y min")),
      YMinEdit(AddIn<Edit>(CornerGroup, "YMinEdit", Rect{104, 56, 80, 21})),
      Ok(Add<Button>("Ok", Rect{198, 109, 75, 25}, "OK", Button::Kind::Ok)) {
  XMinEdit.OnChange = [this] { XMinEditChange(); };
  YMinEdit.OnChange = [this] { YMinEditChange(); };
}

// Leaves YMinValue alone: if only X is retyped, Y keeps its last value, or 0 if it was never
// entered.
void TUTMCoordForm::XMinEditChange() { XMinValue = text::EditReal(XMinEdit.Text); }

void TUTMCoordForm::YMinEditChange() { YMinValue = text::EditReal(YMinEdit.Text); }
