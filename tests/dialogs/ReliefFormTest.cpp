/*
 * Plays one session of the relief dialog, recording every set of options passed to
 * OnOptionsChanged, and checks the first, the last and the range of them all. Sets with a value
 * out of range must not reach the callback. A second showing then checks that the controls are
 * filled from form.Options.
 */
#include "dialogs/ReliefForm.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ScriptedUser.h"

TEST(ReliefForm, ShowsTheOptionsAndHandsOnEveryWholeSetOfThemAsTheyChange) {
  AppState state;
  ScriptedUser user;
  TReliefForm form(state, user);
  std::vector<ReliefOptions> told;
  form.OnOptionsChanged = [&](const ReliefOptions& options) { told.push_back(options); };
  form.Options.Method = ReliefMethod::Combined;
  form.Options.ZFactor = 2.5;
  user.Click(form.Igor)
      .Clear(form.AzimuthEdit)
      .Type(form.AzimuthEdit, "90")
      .Clear(form.AltitudeEdit)
      .Type(form.AltitudeEdit, "95")  // above the zenith: not taken
      .Clear(form.AltitudeEdit)
      .Type(form.AltitudeEdit, "30")
      .Clear(form.ZFactorEdit)
      .Type(form.ZFactorEdit, "0")  // no relief: nothing taken until it is mended
      .Clear(form.ScaleEdit)
      .Type(form.ScaleEdit, "3")
      .Clear(form.ZFactorEdit)
      .Type(form.ZFactorEdit, "4")
      .Clear(form.ScaleEdit)
      .Type(form.ScaleEdit, "111120")
      .Click(form.EdgesComputed)
      .Click(form.Ok);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  // shown as they stood before any change
  ASSERT_FALSE(told.empty());
  // The first set told already has Igor, so filling the controls from Combined at opening tells
  // nothing.
  EXPECT_EQ(told.front().Method, ReliefMethod::Igor);
  const ReliefOptions& last = told.back();
  EXPECT_EQ(last.Method, ReliefMethod::Igor);
  EXPECT_DOUBLE_EQ(last.AzimuthDegrees, 90);
  EXPECT_DOUBLE_EQ(last.AltitudeDegrees, 30);
  EXPECT_DOUBLE_EQ(last.ZFactor, 4);
  EXPECT_DOUBLE_EQ(last.Scale, 111120);
  EXPECT_TRUE(last.ComputeEdges);
  // The last set alone would not show it if 95 or 0 had been handed on for a moment while typing.
  for (const ReliefOptions& options : told) {
    EXPECT_LE(options.AltitudeDegrees, 90);
    EXPECT_GT(options.ZFactor, 0);
  }

  // Shown again, it opens on the options it is given.
  form.Options = {};
  user.Click(form.Cancel);
  user.ShowModal(form);
  EXPECT_TRUE(form.Standard.Checked);
  EXPECT_TRUE(form.EdgesLeft.Checked);
  EXPECT_EQ(form.AzimuthEdit.Text, "315");
  EXPECT_EQ(form.ZFactorEdit.Text, "1");
  EXPECT_EQ(form.ScaleEdit.Text, "0");
}
