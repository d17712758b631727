#include "dialogs/NumBytesForm.h"

#include <gtest/gtest.h>

#include "support/ScriptedUser.h"

TEST(NumBytesForm, RadioButtonsChooseTheWidthAndOkUnchecksThem) {
  AppState state;
  ScriptedUser user;
  TNumBytesForm form(state, user);

  form.UserClickRadio(form.RadioButton2);
  EXPECT_EQ(state.NumBytes, 4);
  EXPECT_FALSE(form.RadioButton1.Checked);
  EXPECT_TRUE(form.RadioButton2.Checked);
  form.UserClickRadio(form.RadioButton1);
  EXPECT_EQ(state.NumBytes, 2);
  EXPECT_TRUE(form.RadioButton1.Checked);
  EXPECT_FALSE(form.RadioButton2.Checked);

  user.Click("TNumBytesForm", "RadioButton2").Click("TNumBytesForm", "BitBtn1");
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_EQ(state.NumBytes, 4);
  EXPECT_FALSE(form.RadioButton1.Checked);
  EXPECT_FALSE(form.RadioButton2.Checked);
  EXPECT_FALSE(form.Cancelled);
}

TEST(NumBytesForm, OnlyTheCancelButtonOfTheLastShowingCancels) {
  struct Case {
    const char* closing;
    platform::ModalResult result;
    bool cancelled;
  };
  const Case cases[] = {
      {"BitBtn1", platform::ModalResult::Ok, false},
      {"BitBtn2", platform::ModalResult::Cancel, true},
      {"", platform::ModalResult::Cancel, false},  // the close box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.closing ? c.closing : "close box");
    AppState state;
    ScriptedUser user;
    TNumBytesForm form(state, user);
    user.Click("TNumBytesForm", "BitBtn2");
    user.ShowModal(form);
    ASSERT_TRUE(form.Cancelled);

    // The next showing starts afresh.
    if (*c.closing)
      user.Click("TNumBytesForm", c.closing);
    else
      user.CloseBox("TNumBytesForm");
    EXPECT_EQ(user.ShowModal(form), c.result);
    EXPECT_EQ(form.Cancelled, c.cancelled);
  }
}
