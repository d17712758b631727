/*
 * Drives the extraction dialog with a scripted user. A test queues typing, clicks and dismissals,
 * then ShowModal plays them and returns how the dialog closed; after that the form's fields, the
 * edit texts and the warnings gathered in user.Messages are checked. The raster is 500 lines by
 * 300 columns throughout, so a last line passes up to 499 and a last column up to 299. The last
 * test covers which ways of giving the zone are offered, by the cell size and CRS held in
 * AppState.
 */
#include "dialogs/ExtractForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/GdalRaster.h"
#include "support/ScriptedUser.h"

namespace {

// These must equal the dialog's messages letter for letter, since the tests compare the whole
// text.
constexpr const char* LineTooBig = "The Line value is too big";
constexpr const char* ColumnTooBig = "The Column value is too big";

struct ExtractFormTest : ::testing::Test {
  ExtractFormTest() {
    // The form member is built before this body runs, so the size arrives after construction: the
    // dialog has to look it up in state when an edit changes.
    state.Size = {500, 300};
  }
  // state and user come before form because members are built in this order and the form is given
  // both.
  AppState state;
  ScriptedUser user;
  TExtractForm form{state, user};
};

}  // namespace

TEST_F(ExtractFormTest, TabOrderIsTheFourEditsThenTheExtentThenOkThenCancel) {
  std::vector<const platform::Control*> order;
  for (const auto& control : form.Controls())
    if (control->ControlType == platform::Control::Type::Edit ||
        control->ControlType == platform::Control::Type::Button)
      order.push_back(control.get());
  // Addresses are compared, so each entry must be that very member of the form, not just a control
  // of the same type.
  EXPECT_EQ(order, (std::vector<const platform::Control*>{&form.FirstLineEdit,
                                                          &form.FirstColumnEdit,
                                                          &form.LastLineEdit, &form.LastColumnEdit,
                                                          &form.ExtentEdit, &form.Ok, &form.Cancel}));
}

TEST_F(ExtractFormTest, TypingPastTheLastLineWarnsAndTheEditIsCorrectedOnceItIsDismissed) {
  // 6 and 60 pass; 600 warns; the user deletes a digit once the box is dismissed.
  user.Type(form.LastLineEdit, "600")
      .Dismiss(LineTooBig)
      .Backspace(form.LastLineEdit)
      .Click(form.Ok);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(user.Messages[0].Text, LineTooBig);
  EXPECT_EQ(user.Messages[0].Caption, "ERROR");
  EXPECT_EQ(user.Messages[0].Icon, platform::MessageIcon::Warning);
  // Backspace takes 600 back to 60, which is below 500, so no second message comes and the text
  // and the field agree.
  EXPECT_EQ(form.LastLine, 60);
  EXPECT_EQ(form.LastLineEdit.Text, "60");
  EXPECT_FALSE(form.Cancelled);
}

TEST_F(ExtractFormTest, AValueLeftTooBigStaysInTheFieldForTheCommandToRefuse) {
  // Once dismissed the box does not come back until the edit changes again.
  user.Type(form.LastLineEdit, "600").Dismiss(LineTooBig).Click(form.Ok);
  // OK closes the dialog with 600 still in the edit, so code that uses LastLine has to check the
  // range itself.
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(form.LastLine, 600);
}

TEST_F(ExtractFormTest, LastValuesMustStayBelowTheRasterSize) {
  using EditOf = platform::Edit& (*)(TExtractForm&);
  // Lambdas without captures turn into plain function pointers, so the table can name an edit of a
  // form that is only built later, one for each case.
  const EditOf firstLine = [](TExtractForm& f) -> platform::Edit& { return f.FirstLineEdit; };
  const EditOf firstColumn = [](TExtractForm& f) -> platform::Edit& { return f.FirstColumnEdit; };
  const EditOf lastLine = [](TExtractForm& f) -> platform::Edit& { return f.LastLineEdit; };
  const EditOf lastColumn = [](TExtractForm& f) -> platform::Edit& { return f.LastColumnEdit; };
  struct Case {
    EditOf edit;
    const char* typed;
    const char* warning;  // nullptr: accepted
    std::int32_t expected;
    std::int32_t TExtractForm::*field;
  };
  const Case cases[] = {
      {lastLine, "499", nullptr, 499, &TExtractForm::LastLine},
      {lastLine, "500", LineTooBig, 50, &TExtractForm::LastLine},
      {lastColumn, "299", nullptr, 299, &TExtractForm::LastColumn},
      {lastColumn, "300", ColumnTooBig, 30, &TExtractForm::LastColumn},
      // The first values are not tested.
      {firstLine, "9999", nullptr, 9999, &TExtractForm::FirstLine},
      {firstColumn, "-4", nullptr, -4, &TExtractForm::FirstColumn},
  };
  for (const Case& c : cases) {
    // Each case gets its own state, user and form, because texts and messages left by one case
    // would change the results of the next.
    AppState caseState;
    caseState.Size = {500, 300};
    ScriptedUser caseUser;
    TExtractForm caseForm(caseState, caseUser);
    platform::Edit& edit = c.edit(caseForm);
    SCOPED_TRACE(edit.Name + " " + c.typed);
    caseUser.Type(edit, c.typed);
    // Typing 500 warns at the third digit and the backspace leaves 50; 300 in the column leaves
    // 30.
    if (c.warning) caseUser.Dismiss(c.warning).Backspace(edit);
    caseUser.Click(caseForm.Ok);
    caseUser.ShowModal(caseForm);
    EXPECT_EQ(caseForm.*c.field, c.expected);
    EXPECT_EQ(caseUser.Messages.size(), static_cast<std::size_t>(c.warning ? 1 : 0));
  }
}

TEST_F(ExtractFormTest, EachChangeThatLeavesTheValueTooBigWarnsOnce) {
  // 300 warns, 3000 warns again, 300 once more; cleared, it passes.
  user.Type(form.LastColumnEdit, "300")
      .Dismiss(ColumnTooBig)
      .Type(form.LastColumnEdit, "0")
      .Dismiss(ColumnTooBig)
      .Backspace(form.LastColumnEdit)
      .Dismiss(ColumnTooBig)
      .Clear(form.LastColumnEdit)
      .Click(form.Ok);
  user.ShowModal(form);
  EXPECT_EQ(user.Messages.size(), 3u);
  // An empty edit counts as 0, so clearing it raises no fourth warning.
  EXPECT_EQ(form.LastColumn, 0);
}

TEST_F(ExtractFormTest, CancelIsTheOnlyWayToCancelAndTheFrameIsKept) {
  user.Type(form.FirstLineEdit, "10")
      .Type(form.FirstColumnEdit, "20")
      .Type(form.LastLineEdit, "110")
      .Type(form.LastColumnEdit, "220")
      .Click(form.Ok);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Ok);
  EXPECT_FALSE(form.Cancelled);

  user.CloseBox(form);
  // Closing by the box also returns ModalResult::Cancel, but Cancelled stays false; the click on
  // the Cancel button further down is what sets it.
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Cancel);
  EXPECT_FALSE(form.Cancelled);

  user.Click(form.Cancel);
  EXPECT_EQ(user.ShowModal(form), platform::ModalResult::Cancel);
  EXPECT_TRUE(form.Cancelled);

  // The values come from the first showing; the two that ended in Cancel did not undo them.
  EXPECT_EQ(form.FirstLine, 10);
  EXPECT_EQ(form.FirstColumn, 20);
  EXPECT_EQ(form.LastLine, 110);
  EXPECT_EQ(form.LastColumn, 220);
  EXPECT_EQ(form.LastColumnEdit.Text, "220");
  EXPECT_TRUE(user.Messages.empty());
}

TEST(ExtractFormChoice, TheDialogOffersTheWaysTheOpenRasterAllowsAndTheEditsOfTheWayChosen) {
  const std::string utm =
      "PROJCS[\"WGS 84 / UTM zone 25S\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\","
      "6378137,298.257223563]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],"
      "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"latitude_of_origin\",0],"
      "PARAMETER[\"central_meridian\",-33],PARAMETER[\"scale_factor\",0.9996],"
      "PARAMETER[\"false_easting\",500000],PARAMETER[\"false_northing\",10000000],UNIT[\"metre\",1]]";
  struct Case {
    const char* Name;
    double PixelSize;
    std::string Crs;
    bool Map;
    bool LongitudeLatitude;
  };
  // For the UTM row the expected answer is GdalBuiltIn(), so it holds in builds with GDAL and in
  // those without.
  const Case cases[] = {
      {"no georeference", 0, "", false, false},
      {"a corner and a cell size, no CRS", 30, "", true, false},
      // Carried into WGS 84 through GDAL, where the build has it.
      {"a UTM CRS", 30, utm, true, GdalBuiltIn()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    AppState state;
    state.Size = {500, 300};
    ScriptedUser user;
    TExtractForm form(state, user);
    // Chosen for an earlier raster that allowed it; each showing offers anew.
    form.Choose(TExtractForm::ZoneGiven::MapCoordinates);
    state.PixelSize = c.PixelSize;
    state.Crs = c.Crs;
    // A click on a disabled radio button must do nothing, so the row without a cell size ends on
    // lines and columns although two other ways were asked for.
    user.Click(form.LongitudeLatitudeRadio).Click(form.Ok);
    user.ShowModal(form);
    EXPECT_EQ(form.MapRadio.Enabled, c.Map);
    EXPECT_EQ(form.LongitudeLatitudeRadio.Enabled, c.LongitudeLatitude);
    const TExtractForm::ZoneGiven expected = c.LongitudeLatitude ? TExtractForm::ZoneGiven::LongitudeLatitude
                                             : c.Map             ? TExtractForm::ZoneGiven::MapCoordinates
                                                                 : TExtractForm::ZoneGiven::LinesAndColumns;
    EXPECT_EQ(form.Given(), expected);
    const bool byExtent = expected != TExtractForm::ZoneGiven::LinesAndColumns;
    EXPECT_EQ(form.ExtentEdit.Enabled, byExtent);
    EXPECT_EQ(form.LastLineEdit.Enabled, !byExtent);
    EXPECT_EQ(form.ExtentLabel.Caption, c.LongitudeLatitude ? "West, South, East, North (degrees)"
                                                            : "XMIN, YMIN, XMAX, YMAX");
    // The edits of the way not chosen take no typing.
    user.Paste(form.LastLineEdit, "7").Paste(form.ExtentEdit, "1,2,3,4").Click(form.Ok);
    user.ShowModal(form);
    EXPECT_EQ(form.LastLineEdit.Text, byExtent ? "" : "7");
    EXPECT_EQ(form.ExtentEdit.Text, byExtent ? "1,2,3,4" : "");
  }
}
