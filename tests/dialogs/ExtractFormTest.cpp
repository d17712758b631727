#include "dialogs/ExtractForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ScriptedUser.h"

namespace {

constexpr const char* Dialog = "TExtractForm";
constexpr const char* LineTooBig = "The Line value is too big";
constexpr const char* ColumnTooBig = "The Column value is too big";

struct ExtractFormTest : ::testing::Test {
  ExtractFormTest() {
    state.Size = {500, 300};
  }
  AppState state;
  ScriptedUser user;
  TExtractForm form{state, user};
};

}  // namespace

TEST_F(ExtractFormTest, TabOrderIsTheFourEditsThenOkThenCancel) {
  std::vector<std::string> order;
  for (const auto& control : form.Controls())
    if (control->ControlType == platform::Control::Type::Edit ||
        control->ControlType == platform::Control::Type::Button)
      order.push_back(control->Name);
  EXPECT_EQ(order, (std::vector<std::string>{"FirstLineEdit", "FirstColumnEdit", "LastLineEdit",
                                             "LastColumnEdit", "BitBtn1", "BitBtn2"}));
}

TEST_F(ExtractFormTest, TypingPastTheLastLineWarnsUntilTheEditIsCorrected) {
  // 6 and 60 pass; 600 warns; the user deletes a digit while the box is up.
  user.Type(Dialog, "LastLineEdit", "600")
      .Backspace(Dialog, "LastLineEdit")
      .Dismiss(LineTooBig)
      .Click(Dialog, "BitBtn1");
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Text, LineTooBig);
  EXPECT_EQ(user.Messages[0].Caption, "ERROR");
  EXPECT_EQ(user.Messages[0].Icon, platform::MessageIcon::Warning);
  EXPECT_FALSE(user.Messages[0].WithOwner);
  EXPECT_EQ(form.LastLine, 60);
  EXPECT_EQ(form.LastLineEdit.Text, "60");
  EXPECT_FALSE(form.Cancelled);
}

TEST_F(ExtractFormTest, ClosingTheDialogUnderTheWarningEndsTheWarnings) {
  // The box leaves the dialog usable, so the user may press OK while it is up; once it is
  // dismissed it does not come back, and the value shown stays in the field.
  user.Type(Dialog, "LastLineEdit", "600").Click(Dialog, "BitBtn1").Dismiss(LineTooBig);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(form.LastLine, 600);
}

TEST_F(ExtractFormTest, LastValuesMustStayBelowTheRasterSize) {
  struct Case {
    const char* edit;
    const char* typed;
    const char* warning;  // nullptr: accepted
    std::int32_t expected;
    std::int32_t TExtractForm::*field;
  };
  const Case cases[] = {
      {"LastLineEdit", "499", nullptr, 499, &TExtractForm::LastLine},
      {"LastLineEdit", "500", LineTooBig, 50, &TExtractForm::LastLine},
      {"LastColumnEdit", "299", nullptr, 299, &TExtractForm::LastColumn},
      {"LastColumnEdit", "300", ColumnTooBig, 30, &TExtractForm::LastColumn},
      // The first values are not tested.
      {"FirstLineEdit", "9999", nullptr, 9999, &TExtractForm::FirstLine},
      {"FirstColumnEdit", "-4", nullptr, -4, &TExtractForm::FirstColumn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
    AppState caseState;
    caseState.Size = {500, 300};
    ScriptedUser caseUser;
    TExtractForm caseForm(caseState, caseUser);
    caseUser.Type(Dialog, c.edit, c.typed);
    if (c.warning) caseUser.Backspace(Dialog, c.edit).Dismiss(c.warning);
    caseUser.Click(Dialog, "BitBtn1");
    caseUser.ShowModal(caseForm);
    EXPECT_EQ(caseForm.*c.field, c.expected);
    EXPECT_EQ(caseUser.Messages.size(), static_cast<std::size_t>(c.warning ? 1 : 0));
  }
}

TEST_F(ExtractFormTest, TheWarningReturnsWhileTheValueIsStillTooBig) {
  user.Type(Dialog, "LastColumnEdit", "300")
      .Dismiss(ColumnTooBig)  // dismissed without a correction: the edit is read again
      .Dismiss(ColumnTooBig)
      .Clear(Dialog, "LastColumnEdit")
      .Dismiss(ColumnTooBig)
      .Click(Dialog, "BitBtn1");
  user.ShowModal(form);
  EXPECT_EQ(user.Messages.size(), 3u);
  EXPECT_EQ(form.LastColumn, 0);
}

TEST_F(ExtractFormTest, AValueTypedUnderTheWarningIsCheckedInsideTheFirstCheck) {
  // 600 warns; under the box the user types on to 6001, which warns again; under the second
  // box the user types 60 afresh. Both boxes then end, and 60 stays.
  user.Type(Dialog, "LastLineEdit", "600")
      .Type(Dialog, "LastLineEdit", "1")
      .Clear(Dialog, "LastLineEdit")
      .Type(Dialog, "LastLineEdit", "60")
      .Dismiss(LineTooBig)
      .Dismiss(LineTooBig)
      .Click(Dialog, "BitBtn1");
  user.ShowModal(form);
  ASSERT_EQ(user.Messages.size(), 2u);
  EXPECT_FALSE(user.Messages[1].WithOwner);
  EXPECT_EQ(form.LastLine, 60);
  EXPECT_EQ(form.LastLineEdit.Text, "60");
}

TEST_F(ExtractFormTest, CancelIsTheOnlyWayToCancelAndTheFrameIsKept) {
  user.Type(Dialog, "FirstLineEdit", "10")
      .Type(Dialog, "FirstColumnEdit", "20")
      .Type(Dialog, "LastLineEdit", "110")
      .Type(Dialog, "LastColumnEdit", "220")
      .Click(Dialog, "BitBtn1");
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_FALSE(form.Cancelled);

  user.CloseBox(Dialog);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Cancel);
  EXPECT_FALSE(form.Cancelled);

  user.Click(Dialog, "BitBtn2");
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Cancel);
  EXPECT_TRUE(form.Cancelled);

  EXPECT_EQ(form.FirstLine, 10);
  EXPECT_EQ(form.FirstColumn, 20);
  EXPECT_EQ(form.LastLine, 110);
  EXPECT_EQ(form.LastColumn, 220);
  EXPECT_EQ(form.LastColumnEdit.Text, "220");
  EXPECT_TRUE(user.Messages.empty());
}
