/*
 * Checks that a width click writes NumBytes at once, that OK clears the radio marks, and that
 * Cancelled reflects just the way the latest showing was closed.
 */
#include "dialogs/NumBytesForm.h"

#include <gtest/gtest.h>

#include "support/ScriptedUser.h"

TEST(NumBytesForm, RadioButtonsChooseTheWidthAndOkUnchecksThem) {
  AppState state;
  ScriptedUser user;
  TNumBytesForm form(state, user);

  form.UserClickRadio(form.FourBytes);
  EXPECT_EQ(state.NumBytes, 4);
  EXPECT_FALSE(form.TwoBytes.Checked);
  EXPECT_TRUE(form.FourBytes.Checked);
  form.UserClickRadio(form.TwoBytes);
  EXPECT_EQ(state.NumBytes, 2);
  EXPECT_TRUE(form.TwoBytes.Checked);
  EXPECT_FALSE(form.FourBytes.Checked);

  user.Click(form.FourBytes).Click(form.Ok);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_EQ(state.NumBytes, 4);
  // The marks go but the width stays, so an unchecked pair does not mean that no width is set.
  EXPECT_FALSE(form.TwoBytes.Checked);
  EXPECT_FALSE(form.FourBytes.Checked);
  EXPECT_FALSE(form.Cancelled);
}

TEST(NumBytesForm, OnlyTheCancelButtonOfTheLastShowingCancels) {
  enum class Closing { Ok, Cancel, CloseBox };
  struct Case {
    Closing closing;
    const char* name;
    platform::ModalResult result;
    bool cancelled;
  };
  const Case cases[] = {
      {Closing::Ok, "OK", platform::ModalResult::Ok, false},
      {Closing::Cancel, "Cancel", platform::ModalResult::Cancel, true},
      {Closing::CloseBox, "close box", platform::ModalResult::Cancel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState state;
    ScriptedUser user;
    TNumBytesForm form(state, user);
    // Cancelling first leaves Cancelled true, so the OK and close box cases pass just when the
    // next showing resets it.
    user.Click(form.Cancel);
    user.ShowModal(form);
    ASSERT_TRUE(form.Cancelled);

    // The next showing starts afresh.
    switch (c.closing) {
      case Closing::Ok: user.Click(form.Ok); break;
      case Closing::Cancel: user.Click(form.Cancel); break;
      case Closing::CloseBox: user.CloseBox(form); break;
    }
    // Both the Cancel button and the close box return ModalResult::Cancel, so the result alone
    // cannot stand in for Cancelled.
    EXPECT_EQ(user.ShowModal(form), c.result);
    EXPECT_EQ(form.Cancelled, c.cancelled);
  }
}
