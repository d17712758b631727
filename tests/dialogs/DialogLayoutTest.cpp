// The designed layout of every dialog: nothing overlaps, everything fits where it is placed.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "support/ScriptedUser.h"

using platform::Control;
using platform::Form;
using platform::Rect;

namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
         b.Top < a.Top + a.Height;
}

// The area a control may take: the client area of the form, or the inside of its group box
// below the caption line and within the frame.
Rect Room(const Form& form, const Control& control) {
  const platform::GroupBox* group = control.Parent;
  if (!group) return {0, 0, form.Width - 8, form.Height - 34};
  return {2, 16, group->Bounds.Width - 4, group->Bounds.Height - 18};
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.Width > 0 && inner.Height > 0 && inner.Left >= outer.Left && inner.Top >= outer.Top &&
         inner.Left + inner.Width <= outer.Left + outer.Width &&
         inner.Top + inner.Height <= outer.Top + outer.Height;
}

std::string Describe(const Control& control) {
  const Rect& r = control.Bounds;
  return control.Name + " (" + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " +
         std::to_string(r.Width) + "x" + std::to_string(r.Height) + ")";
}

struct Dialog {
  const Form* form;
  const char* className;
  const char* caption;
  bool centred;
};

}  // namespace

TEST(DialogLayout, EveryDialogIsCaptionedAndPlacedAsDesigned) {
  ScriptedUser user;
  TMainForm main(user);
  const std::vector<Dialog> dialogs = {
      {&main.ImageSizeForm, "TImageSizeForm", " Image Size", false},
      {&main.NumBytesForm, "TNumBytesForm", " Number of Bytes", true},
      {&main.DynamicScaleForm, "TDynamicScaleForm", " Dynamic Scale", true},
      {&main.FinalDynScaleForm, "TFinalDynScaleForm", " Dynamic Scale (of an ASCII File)", true},
      {&main.UTMCoordForm, "TUTMCoordForm", " UTM Coordinates", true},
      {&main.PixelSizeForm, "TPixelSizeForm", " Pixel", true},
      {&main.ExtractForm, "TExtractForm", " Extraction", true},
      {&main.TransferForm, "TTransferForm", " TRANSFER", true},
  };
  for (const Dialog& dialog : dialogs) {
    SCOPED_TRACE(dialog.className);
    const Form& form = *dialog.form;
    EXPECT_EQ(form.ClassName, dialog.className);
    EXPECT_EQ(form.Caption, dialog.caption);
    EXPECT_EQ(form.CenterOnMainForm, dialog.centred);
    EXPECT_EQ(form.Result, platform::ModalResult::None);

    std::set<std::string> names;
    const auto& controls = form.Controls();
    for (const auto& control : controls) {
      EXPECT_TRUE(names.insert(control->Name).second) << "two controls named " << control->Name;
      EXPECT_TRUE(Inside(control->Bounds, Room(form, *control)))
          << Describe(*control) << " does not fit in "
          << (control->Parent ? control->Parent->Name : "the client area");
      if (control->ControlType == Control::Type::Edit) {
        EXPECT_TRUE(static_cast<const platform::Edit&>(*control).Text.empty()) << control->Name;
      }
    }
    for (std::size_t i = 0; i < controls.size(); ++i)
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        if (controls[i]->Parent == controls[j]->Parent) {
          EXPECT_FALSE(Overlap(controls[i]->Bounds, controls[j]->Bounds))
              << Describe(*controls[i]) << " overlaps " << Describe(*controls[j]);
        }
  }
}

TEST(DialogLayout, EachDialogHasOneOkButtonAndACancelButtonWhereItCanBeCancelled) {
  ScriptedUser user;
  TMainForm main(user);
  struct Buttons {
    const Form* form;
    const platform::Button* ok;
    const platform::Button* cancel;  // null: the dialog has none
  };
  const Buttons dialogs[] = {
      {&main.ImageSizeForm, &main.ImageSizeForm.Ok, nullptr},
      {&main.NumBytesForm, &main.NumBytesForm.Ok, &main.NumBytesForm.Cancel},
      {&main.DynamicScaleForm, &main.DynamicScaleForm.Ok, &main.DynamicScaleForm.Cancel},
      {&main.FinalDynScaleForm, &main.FinalDynScaleForm.Ok, nullptr},
      {&main.UTMCoordForm, &main.UTMCoordForm.Ok, nullptr},
      {&main.PixelSizeForm, &main.PixelSizeForm.Ok, nullptr},
      {&main.ExtractForm, &main.ExtractForm.Ok, &main.ExtractForm.Cancel},
      {&main.TransferForm, &main.TransferForm.Ok, nullptr},
  };
  for (const Buttons& dialog : dialogs) {
    SCOPED_TRACE(dialog.form->ClassName);
    std::vector<const platform::Button*> okButtons, cancelButtons;
    for (const auto& control : dialog.form->Controls()) {
      if (control->ControlType != Control::Type::Button) continue;
      const auto& button = static_cast<const platform::Button&>(*control);
      if (button.ButtonKind == platform::Button::Kind::Ok) {
        okButtons.push_back(&button);
        EXPECT_EQ(button.Caption, "OK");
      } else if (button.ButtonKind == platform::Button::Kind::Cancel) {
        cancelButtons.push_back(&button);
        EXPECT_EQ(button.Caption, "Cancel");
      }
    }
    EXPECT_EQ(okButtons, std::vector<const platform::Button*>{dialog.ok});
    EXPECT_EQ(cancelButtons, dialog.cancel ? std::vector<const platform::Button*>{dialog.cancel}
                                           : std::vector<const platform::Button*>{});
  }
}
