/*
 * Checks that typing in the size dialog writes the leading integer of the text into AppState, and
 * that showing the dialog again writes nothing.
 */
#include "dialogs/ImageSizeForm.h"

#include <gtest/gtest.h>

#include "support/ScriptedUser.h"

TEST(ImageSizeForm, EachChangeWritesTheIntegerOfTheText) {
  struct Case {
    const char* typed;
    int backspaces;
    bool clear;
    std::int32_t expected;
  };
  // Reading stops at the first character that does not fit an integer: "12.5" gives 12, "abc" and
  // an empty edit give 0, and leading spaces are skipped.
  const Case cases[] = {
      {"512", 1, false, 51},  {"512", 0, true, 0},  {"12.5", 0, false, 12},
      {"-7", 0, false, -7},   {"abc", 0, false, 0}, {"  42 lines", 0, false, 42},
  };
  struct Target {
    bool lines;  // the lines edit, or the columns edit
    std::int32_t RasterSize::*field;
    std::int32_t RasterSize::*other;
  };
  const Target targets[] = {{true, &RasterSize::Lines, &RasterSize::Columns},
                            {false, &RasterSize::Columns, &RasterSize::Lines}};
  for (const Target& target : targets)
    for (const Case& c : cases) {
      AppState state;
      // No case expects 999, so a missed write shows in one field and a stray write in the other.
      state.Size = {999, 999};
      ScriptedUser user;
      TImageSizeForm form(state, user);
      platform::Edit& edit = target.lines ? form.LinesEdit : form.ColumnsEdit;
      SCOPED_TRACE(edit.Name + " \"" + c.typed + "\"");
      user.Type(edit, c.typed).Backspace(edit, c.backspaces);
      if (c.clear) user.Clear(edit);
      user.Click(form.Ok);
      EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
      EXPECT_EQ(state.Size.*target.field, c.expected);
      EXPECT_EQ(state.Size.*target.other, 999);
    }
}

TEST(ImageSizeForm, ShowingAgainDoesNotWriteTheOldText) {
  AppState state;
  ScriptedUser user;
  TImageSizeForm form(state, user);
  user.Type(form.LinesEdit, "512").Click(form.Ok);
  user.ShowModal(form);
  ASSERT_EQ(state.Size.Lines, 512);

  // The edit still shows 512 while the state says 7; writing on show or on OK would bring 512
  // back.
  state.Size.Lines = 7;  // an opening since then
  user.Click(form.Ok);
  user.ShowModal(form);
  EXPECT_EQ(form.LinesEdit.Text, "512");
  EXPECT_EQ(state.Size.Lines, 7);
}
