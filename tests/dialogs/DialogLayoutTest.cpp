// The designed layout of every dialog: nothing overlaps, everything fits where it is placed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainForm.h"
#include "support/FormLayout.h"
#include "support/ScriptedUser.h"

using platform::Control;
using platform::Form;

namespace {

// Points into a TMainForm, so a row must not outlive the main form it was made from.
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
  // Captions are compared to the letter, with their leading space. The image size dialog is the
  // one row that is not centred on the main form.
  const std::vector<Dialog> dialogs = {
      {&main.ImageSizeForm, "TImageSizeForm", " Image Size", false},
      {&main.NumBytesForm, "TNumBytesForm", " Number of Bytes", true},
      {&main.DynamicScaleForm, "TDynamicScaleForm", " Dynamic Scale", true},
      {&main.FinalDynScaleForm, "TFinalDynScaleForm", " Dynamic Scale (of an ASCII File)", true},
      {&main.UTMCoordForm, "TUTMCoordForm", " UTM Coordinates", true},
      {&main.PixelSizeForm, "TPixelSizeForm", " Pixel", true},
      {&main.ExtractForm, "TExtractForm", " Extraction", true},
      {&main.TransferForm, "TTransferForm", " TRANSFER", true},
      {&main.ReliefForm, "TReliefForm", " Relief", true},
      {&main.ColoursForm, "TColoursForm", " Colours", true},
  };
  for (const Dialog& dialog : dialogs) {
    SCOPED_TRACE(dialog.className);
    const Form& form = *dialog.form;
    EXPECT_EQ(form.ClassName, dialog.className);
    EXPECT_EQ(form.Caption, dialog.caption);
    EXPECT_EQ(form.CenterOnMainForm, dialog.centred);
    // No dialog has been shown yet, so a result other than None would come from its construction.
    EXPECT_EQ(form.Result, platform::ModalResult::None);

    form_layout::ExpectLaidOut(form);
    // Edits have to start empty: a text set in the layout would look to the user like a value
    // already given.
    for (const auto& control : form.Controls())
      if (control->ControlType == Control::Type::Edit) {
        EXPECT_TRUE(static_cast<const platform::Edit&>(*control).Text.empty()) << control->Name;
      }
  }
}

// The buttons are found by their kind among the controls of the form and then compared by address
// with the named members, so a second OK button fails as surely as a missing one.
TEST(DialogLayout, EachDialogHasOneOkButtonAndACancelButtonWhereItCanBeCancelled) {
  ScriptedUser user;
  TMainForm main(user);
  struct Buttons {
    const Form* form;
    const platform::Button* ok;
    const platform::Button* cancel;  // null: the dialog has none
  };
  // The rows are written by hand: a dialog is checked here only once it has one, with null where
  // it offers no Cancel.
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
      // The type is tested before the cast, which is valid only for a control that really is a
      // Button.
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
    // Comparing whole lists checks the number of buttons and their identity at once.
    EXPECT_EQ(okButtons, std::vector<const platform::Button*>{dialog.ok});
    // For a dialog without Cancel the expected list is empty, so a stray Cancel button fails too.
    EXPECT_EQ(cancelButtons, dialog.cancel ? std::vector<const platform::Button*>{dialog.cancel}
                                           : std::vector<const platform::Button*>{});
  }
}
