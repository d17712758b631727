#include "dialogs/DynamicScaleForm.h"

#include <gtest/gtest.h>

#include "support/ScriptedUser.h"

namespace {

constexpr const char* Dialog = "TDynamicScaleForm";

bool AnyUnitChecked(const TDynamicScaleForm& form) {
  return form.RadioButton1.Checked || form.RadioButton2.Checked || form.RadioButton3.Checked ||
         form.RadioButton4.Checked;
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
  const Case cases[] = {{&form.RadioButton3, 100},
                        {&form.RadioButton1, 1},
                        {&form.RadioButton4, 1000},
                        {&form.RadioButton2, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radio->Caption);
    form.UserClickRadio(*c.radio);
    EXPECT_EQ(state.UnitDivisor, c.divisor);
    EXPECT_TRUE(form.UnitChosen);
    for (const Case& other : cases) EXPECT_EQ(other.radio->Checked, other.radio == c.radio);
  }
}

TEST(DynamicScaleForm, OkIsRefusedUntilAUnitHasBeenChosenOnce) {
  AppState state;
  ScriptedUser user;
  TDynamicScaleForm form(state, user);
  user.Click(Dialog, "BitBtn1")
      .Dismiss("No Dynamic Scale")
      .Click(Dialog, "RadioButton3")  // the dialog is still open
      .Click(Dialog, "BitBtn1");
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Text, "No Dynamic Scale");
  EXPECT_EQ(user.Messages[0].Caption, "ERROR");
  EXPECT_EQ(user.Messages[0].Icon, platform::MessageIcon::Warning);
  EXPECT_TRUE(user.Messages[0].WithOwner);
  EXPECT_EQ(state.UnitDivisor, 100);
  EXPECT_FALSE(AnyUnitChecked(form));

  // Later showings accept OK at once and keep the unit.
  user.Click(Dialog, "BitBtn1");
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(state.UnitDivisor, 100);
}

TEST(DynamicScaleForm, CancelAtStartChoosesNoUnitButLetsOkPassLater) {
  AppState state;
  ScriptedUser user;
  TDynamicScaleForm form(state, user);
  user.Click(Dialog, "BitBtn2");
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Cancel);
  EXPECT_EQ(state.UnitDivisor, 0);
  EXPECT_TRUE(form.UnitChosen);

  user.Click(Dialog, "BitBtn1");
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_TRUE(user.Messages.empty());
}

TEST(DynamicScaleForm, TheDynamicScaleIsOnlyShown) {
  AppState state;
  ScriptedUser user;
  TDynamicScaleForm form(state, user);
  EXPECT_FALSE(form.MinEdit.OnChange);
  EXPECT_FALSE(form.MaxEdit.OnChange);
}

TEST(DynamicScaleForm, PixelSizeGoesStraightIntoTheStateAsARealNumber) {
  AppState state;
  ScriptedUser user;
  TDynamicScaleForm form(state, user);
  user.Type(Dialog, "PixSizeEdit", "2.5").Click(Dialog, "RadioButton1").Click(Dialog, "BitBtn1");
  user.ShowModal(form);
  EXPECT_DOUBLE_EQ(state.PixelSize, 2.5);

  user.Backspace(Dialog, "PixSizeEdit", 2).Click(Dialog, "BitBtn1");
  user.ShowModal(form);
  EXPECT_DOUBLE_EQ(state.PixelSize, 2.0);
}
