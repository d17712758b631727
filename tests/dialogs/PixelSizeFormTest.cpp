#include "dialogs/PixelSizeForm.h"

#include <gtest/gtest.h>

#include "support/ScriptedUser.h"

TEST(PixelSizeForm, PixelSizeIsTheRealOfTheText) {
  struct Case {
    const char* typed;
    double expected;
  };
  // A cell size with a fraction must not lose it: the georeference of the grid depends on it.
  const Case cases[] = {{"2.5", 2.5}, {"30", 30.0}, {"0.25m", 0.25}, {"abc", 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    AppState state;
    ScriptedUser user;
    TPixelSizeForm form(state, user);
    form.PixelSizeValue = -1;
    user.Type(form.PixelSizeEdit, c.typed).Click(form.Ok);
    EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
    EXPECT_DOUBLE_EQ(form.PixelSizeValue, c.expected);
  }
}
