/*
 * Checks that a radio click sets InputType at once and that the choice outlives the radio marks,
 * which are cleared by the time the dialog has closed with OK.
 */
#include "dialogs/TransferForm.h"

#include <gtest/gtest.h>

#include "support/ScriptedUser.h"

TEST(TransferForm, TheTypeChosenLastIsKeptWithNoButtonChecked) {
  AppState state;
  ScriptedUser user;
  TTransferForm form(state, user);
  EXPECT_EQ(form.InputType, RasterKind::None);

  form.UserClickRadio(form.Image);
  EXPECT_EQ(form.InputType, RasterKind::GrayToneImage);
  EXPECT_TRUE(form.Image.Checked);
  EXPECT_FALSE(form.Dem.Checked);
  form.UserClickRadio(form.Dem);
  EXPECT_EQ(form.InputType, RasterKind::Dem);
  EXPECT_FALSE(form.Image.Checked);
  EXPECT_TRUE(form.Dem.Checked);

  user.Click(form.Ok);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_EQ(form.InputType, RasterKind::Dem);
  EXPECT_FALSE(form.Image.Checked);
  EXPECT_FALSE(form.Dem.Checked);

  // OK at once, or the close box, repeats the last choice.
  user.Click(form.Ok);
  user.ShowModal(form);
  EXPECT_EQ(form.InputType, RasterKind::Dem);
  // The close box does not undo the click made before it, so InputType changes without an OK.
  user.Click(form.Image).CloseBox(form);
  user.ShowModal(form);
  EXPECT_EQ(form.InputType, RasterKind::GrayToneImage);
}
