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
  const Case cases[] = {
      {"512", 1, false, 51},  {"512", 0, true, 0},  {"12.5", 0, false, 12},
      {"-7", 0, false, -7},   {"abc", 0, false, 0}, {"  42 lines", 0, false, 42},
  };
  struct Target {
    const char* edit;
    std::int32_t RasterSize::*field;
    std::int32_t RasterSize::*other;
  };
  const Target targets[] = {{"NumLineEdit", &RasterSize::Lines, &RasterSize::Columns},
                            {"NumColEdit", &RasterSize::Columns, &RasterSize::Lines}};
  for (const Target& target : targets)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(target.edit) + " \"" + c.typed + "\"");
      AppState state;
      state.Size = {999, 999};
      ScriptedUser user;
      TImageSizeForm form(state, user);
      user.Type("TImageSizeForm", target.edit, c.typed)
          .Backspace("TImageSizeForm", target.edit, c.backspaces);
      if (c.clear) user.Clear("TImageSizeForm", target.edit);
      user.Click("TImageSizeForm", "BitBtn1");
      EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
      EXPECT_EQ(state.Size.*target.field, c.expected);
      EXPECT_EQ(state.Size.*target.other, 999);
    }
}

TEST(ImageSizeForm, ShowingAgainDoesNotWriteTheOldText) {
  AppState state;
  ScriptedUser user;
  TImageSizeForm form(state, user);
  user.Type("TImageSizeForm", "NumLineEdit", "512").Click("TImageSizeForm", "BitBtn1");
  user.ShowModal(form);
  ASSERT_EQ(state.Size.Lines, 512);

  state.Size.Lines = 7;  // an opening since then
  user.Click("TImageSizeForm", "BitBtn1");
  user.ShowModal(form);
  EXPECT_EQ(form.NumLineEdit.Text, "512");
  EXPECT_EQ(state.Size.Lines, 7);
}
