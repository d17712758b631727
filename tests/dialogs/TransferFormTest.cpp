#include "dialogs/TransferForm.h"

#include <gtest/gtest.h>

#include "support/ScriptedUser.h"

TEST(TransferForm, TheTypeChosenLastIsKeptWithNoButtonChecked) {
  AppState state;
  ScriptedUser user;
  TTransferForm form(state, user);
  EXPECT_EQ(form.InputType, RasterKind::None);

  form.UserClickRadio(form.RadioButton1);
  EXPECT_EQ(form.InputType, RasterKind::GrayToneImage);
  EXPECT_TRUE(form.RadioButton1.Checked);
  EXPECT_FALSE(form.RadioButton2.Checked);
  form.UserClickRadio(form.RadioButton2);
  EXPECT_EQ(form.InputType, RasterKind::Dem);
  EXPECT_FALSE(form.RadioButton1.Checked);
  EXPECT_TRUE(form.RadioButton2.Checked);

  user.Click("TTransferForm", "BitBtn1");
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_EQ(form.InputType, RasterKind::Dem);
  EXPECT_FALSE(form.RadioButton1.Checked);
  EXPECT_FALSE(form.RadioButton2.Checked);

  // OK at once, or the close box, repeats the last choice.
  user.Click("TTransferForm", "BitBtn1");
  user.ShowModal(form);
  EXPECT_EQ(form.InputType, RasterKind::Dem);
  user.Click("TTransferForm", "RadioButton1").CloseBox("TTransferForm");
  user.ShowModal(form);
  EXPECT_EQ(form.InputType, RasterKind::GrayToneImage);
}
