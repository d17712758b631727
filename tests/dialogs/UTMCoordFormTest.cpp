/*
 * Checks that both coordinates are read as reals while typing and that text and values last from
 * one showing to the next.
 */
#include "dialogs/UTMCoordForm.h"

#include <gtest/gtest.h>

#include "support/ScriptedUser.h"

TEST(UTMCoordForm, CoordinatesAreRealsKeptFromOneShowingToTheNext) {
  AppState state;
  ScriptedUser user;
  TUTMCoordForm form(state, user);
  user.Type(form.XMinEdit, "412345.5")
      .Type(form.YMinEdit, "4567890.25")
      .Click(form.Ok);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_DOUBLE_EQ(form.XMinValue, 412345.5);
  EXPECT_DOUBLE_EQ(form.YMinValue, 4567890.25);

  user.Click(form.Ok);
  user.ShowModal(form);
  EXPECT_EQ(form.XMinEdit.Text, "412345.5");
  EXPECT_DOUBLE_EQ(form.XMinValue, 412345.5);
  EXPECT_DOUBLE_EQ(form.YMinValue, 4567890.25);

  // Closing by the close box keeps the edit: YMinValue becomes -1000 while XMinValue, not typed
  // in, stays.
  user.Clear(form.YMinEdit)
      .Type(form.YMinEdit, "-1e3")
      .CloseBox(form);
  user.ShowModal(form);
  EXPECT_DOUBLE_EQ(form.XMinValue, 412345.5);
  EXPECT_DOUBLE_EQ(form.YMinValue, -1000.0);
}
