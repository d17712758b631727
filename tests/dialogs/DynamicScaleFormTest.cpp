/*
 * Checks the dialog that takes the unit of a DEM's altitudes and its pixel size. The form writes
 * into the AppState it was built on, a clicked unit to UnitDivisor and a typed size to PixelSize,
 * while its own UnitChosen goes with OK being accepted. Some tests queue clicks on a ScriptedUser
 * and let ShowModal play them; others act on the form directly. The state outlives a showing, so
 * what one showing sets is what the next starts from.
 */
#include "dialogs/DynamicScaleForm.h"

#include <gtest/gtest.h>

#include "support/ScriptedUser.h"

namespace {

bool AnyUnitChecked(const TDynamicScaleForm& form) {
  return form.Meters.Checked || form.Decimeters.Checked || form.Centimeters.Checked ||
         form.Millimeters.Checked;
}

}  // namespace

TEST(DynamicScaleForm, EachUnitSetsItsDivisorAndIsCheckedAlone) {
  AppState state;
  ScriptedUser user;
  TDynamicScaleForm form(state, user);
  struct Case {
    platform::RadioButton* radio;
    std::int32_t divisor;
  };
  // The divisor is the number of units in a meter, such as 1000 for millimeters.
  const Case cases[] = {{&form.Centimeters, 100},
                        {&form.Meters, 1},
                        {&form.Millimeters, 1000},
                        {&form.Decimeters, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio->Caption);
    form.UserClickRadio(*c.radio);
    EXPECT_EQ(state.UnitDivisor, c.divisor);
    EXPECT_TRUE(form.UnitChosen);
    // All four buttons are looked at after each click, so the one checked in the step before must
    // have gone off.
    for (const Case& other : cases) EXPECT_EQ(other.radio->Checked, other.radio == c.radio);
  }
}

TEST(DynamicScaleForm, OkIsRefusedUntilAUnitHasBeenChosenOnce) {
  AppState state;
  ScriptedUser user;
  TDynamicScaleForm form(state, user);
  // All four answers serve one ShowModal call, as the refused OK does not end it.
  user.Click(form.Ok)
      .Dismiss("No Dynamic Scale")
      .Click(form.Centimeters)  // the dialog is still open
      .Click(form.Ok);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Text, "No Dynamic Scale");
  EXPECT_EQ(user.Messages[0].Caption, "ERROR");
  EXPECT_EQ(user.Messages[0].Icon, platform::MessageIcon::Warning);
  EXPECT_EQ(state.UnitDivisor, 100);

  // Later showings accept OK at once and keep the unit.
  user.Click(form.Ok);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  // Still the one message of the first showing, so the second OK raised no new warning.
  EXPECT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(state.UnitDivisor, 100);
}

TEST(DynamicScaleForm, OpensWithTheUnitInForceCheckedAndOkKeepsIt) {
  AppState state;
  ScriptedUser user;
  TDynamicScaleForm form(state, user);
  user.Click(form.Ok).Dismiss("No Dynamic Scale").Click(form.Cancel);
  user.ShowModal(form);
  EXPECT_FALSE(AnyUnitChecked(form));  // no unit in force yet

  // A unit chosen elsewhere (the ASCII unit dialog shares it) shows checked, and OK takes it.
  ScriptedUser other;
  TDynamicScaleForm fresh(state, other);
  state.UnitDivisor = 10;
  // A check mark that contradicts the state: showing the form must replace it with Decimeters, the
  // unit of divisor 10.
  fresh.Millimeters.Checked = true;
  other.Click(fresh.Ok);
  EXPECT_EQ(other.ShowModal(fresh), platform::ModalResult::Ok);
  EXPECT_TRUE(other.Messages.empty());
  EXPECT_TRUE(fresh.Decimeters.Checked);
  EXPECT_FALSE(fresh.Millimeters.Checked || fresh.Meters.Checked || fresh.Centimeters.Checked);
  EXPECT_EQ(state.UnitDivisor, 10);
}

TEST(DynamicScaleForm, CancelAtStartChoosesNoUnitButLetsOkPassLater) {
  AppState state;
  ScriptedUser user;
  TDynamicScaleForm form(state, user);
  user.Click(form.Cancel);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Cancel);
  // Cancel leaves the divisor at 0 while UnitChosen becomes true, so UnitChosen alone does not
  // prove that there is a unit to divide by.
  EXPECT_EQ(state.UnitDivisor, 0);
  EXPECT_TRUE(form.UnitChosen);

  user.Click(form.Ok);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_TRUE(user.Messages.empty());
}

TEST(DynamicScaleForm, PixelSizeGoesStraightIntoTheStateAsARealNumber) {
  AppState state;
  ScriptedUser user;
  TDynamicScaleForm form(state, user);
  user.Type(form.PixelSizeEdit, "2.5").Click(form.Meters).Click(form.Ok);
  user.ShowModal(form);
  EXPECT_DOUBLE_EQ(state.PixelSize, 2.5);

  // The text is kept between showings: two characters off "2.5" leave "2", and the state follows.
  user.Backspace(form.PixelSizeEdit, 2).Click(form.Ok);
  user.ShowModal(form);
  EXPECT_DOUBLE_EQ(state.PixelSize, 2.0);
}

// The minimum and maximum are only shown: what is typed in them moves the mark on the chart
// and changes nothing else.
TEST(DynamicScaleForm, TheChartMarksTheRangeAsTheMinimumAndMaximumAreTyped) {
  AppState state;
  ScriptedUser user;
  TDynamicScaleForm form(state, user);
  // Four classes of 100 each from 100 to 500: 100 and 150 fall in the first, 250 and 260 in the
  // second, none in the third, and 499 goes in the last together with 500, the upper bound itself.
  Histogram histogram(4, 100, 500);
  const double values[] = {100, 150, 250, 260, 499, 500};
  histogram.Add(values, 6, {});
  form.ShowScale(100, 500, histogram);
  EXPECT_EQ(form.MinEdit.Text, "100");
  EXPECT_EQ(form.MaxEdit.Text, "500");
  EXPECT_EQ(form.Chart.Counts, (std::vector<std::int64_t>{2, 2, 0, 2}));
  EXPECT_EQ(form.Chart.Lower, 100);
  EXPECT_EQ(form.Chart.Upper, 500);
  using Range = std::optional<std::pair<double, double>>;
  EXPECT_EQ(form.Chart.Marked, Range({100, 500}));

  // Each key moves the mark; the stored range and the counts stay.
  form.UserSetText(form.MinEdit, "2");
  // "2" is the first key of 240 and lies below the scale, yet it is marked as typed, without being
  // held to the range.
  EXPECT_EQ(form.Chart.Marked, Range({2, 500}));
  form.UserSetText(form.MinEdit, "240");
  form.UserSetText(form.MaxEdit, "4");
  // A maximum below the minimum is passed on as it stands, neither swapped nor refused, since it
  // may be half typed.
  EXPECT_EQ(form.Chart.Marked, Range({240, 4}));
  form.UserSetText(form.MaxEdit, "450.7");  // an integer scale: the integer of the text
  EXPECT_EQ(form.Chart.Marked, Range({240, 450}));
  EXPECT_EQ(form.Chart.Counts, (std::vector<std::int64_t>{2, 2, 0, 2}));
  EXPECT_EQ(state.UnitDivisor, 0);
  // Compared with a fresh AppState, so the check holds whatever the default pixel size is.
  EXPECT_EQ(state.PixelSize, AppState().PixelSize);
  EXPECT_FALSE(form.UnitChosen);
}
