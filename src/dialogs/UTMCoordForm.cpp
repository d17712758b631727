#include "dialogs/UTMCoordForm.h"

#include "formats/TextNumbers.h"

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::Label;
using platform::Rect;

TUTMCoordForm::TUTMCoordForm(AppState& /*state*/, platform::Ui& /*ui*/)
    : Form("TUTMCoordForm", " UTM Coordinates", 300, 180),
      GroupBox1(
          Add<GroupBox>("GroupBox1", Rect{8, 8, 265, 89}, " UTM Values of the Lower Left Corner ")),
      Label1(AddIn<Label>(GroupBox1, "Label1", Rect{16, 28, 40, 13}, "X min")),
      XMinEdit(AddIn<Edit>(GroupBox1, "XMinEdit", Rect{104, 24, 80, 21})),
      Label2(AddIn<Label>(GroupBox1, "Label2", Rect{16, 60, 40, 13}, "Y min")),
      YMinEdit(AddIn<Edit>(GroupBox1, "YMinEdit", Rect{104, 56, 80, 21})),
      BitBtn1(Add<Button>("BitBtn1", Rect{198, 109, 75, 25}, "OK", Button::Kind::Ok)) {
  XMinEdit.OnChange = [this] { XMinEditChange(); };
  YMinEdit.OnChange = [this] { YMinEditChange(); };
}

void TUTMCoordForm::XMinEditChange() { XMinValue = text::EditReal(XMinEdit.Text); }

void TUTMCoordForm::YMinEditChange() { YMinValue = text::EditReal(YMinEdit.Text); }
