/*
 * Clicks each unit of the ASCII file's scale dialog in turn and checks the divisor it leaves in
 * AppState.
 */
#include "dialogs/FinalDynScaleForm.h"

#include <gtest/gtest.h>

#include "support/ScriptedUser.h"

TEST(FinalDynScaleForm, UnitsFormAPlainRadioGroupThatSetsTheDivisor) {
  AppState state;
  ScriptedUser user;
  TFinalDynScaleForm form(state, user);
  struct Case {
    platform::RadioButton* radio;
    std::int32_t divisor;
  };
  const Case cases[] = {{&form.Decimeters, 10},
                        {&form.Millimeters, 1000},
                        {&form.Meters, 1},
                        {&form.Centimeters, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio->Caption);
    // One form is shown four times, so from the second round on the click must also uncheck the
    // unit left by the round before.
    user.Click(*c.radio).Click(form.Ok);
    EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
    EXPECT_EQ(state.UnitDivisor, c.divisor);
    // The choice stays checked for the next showing.
    for (const Case& other : cases)
      EXPECT_EQ(other.radio->Checked, other.radio == c.radio) << other.radio->Caption;
  }
}
