#include "dialogs/FinalDynScaleForm.h"

#include <gtest/gtest.h>

#include "support/ScriptedUser.h"

TEST(FinalDynScaleForm, UnitsFormAPlainRadioGroupThatSetsTheDivisor) {
  AppState state;
  ScriptedUser user;
  TFinalDynScaleForm form(state, user);
  struct Case {
    const char* radio;
    std::int32_t divisor;
  };
  const Case cases[] = {
      {"RadioButton2", 10}, {"RadioButton4", 1000}, {"RadioButton1", 1}, {"RadioButton3", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio);
    user.Click("TFinalDynScaleForm", c.radio).Click("TFinalDynScaleForm", "BitBtn1");
    EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
    EXPECT_EQ(state.UnitDivisor, c.divisor);
    // The choice stays checked for the next showing.
    for (const Case& other : cases) {
      const auto* radio = static_cast<const platform::RadioButton*>(form.Find(other.radio));
      EXPECT_EQ(radio->Checked, other.radio == c.radio) << other.radio;
    }
  }
}
