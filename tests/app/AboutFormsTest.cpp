#include <gtest/gtest.h>

#include <vector>

#include "app/AboutForms.h"
#include "app/MainForm.h"
#include "support/FormLayout.h"
#include "support/ScriptedUser.h"

namespace {

void ExpectOkButton(const platform::Button& ok) {
  EXPECT_EQ(ok.Caption, "OK");
  EXPECT_EQ(ok.ButtonKind, platform::Button::Kind::Ok);
}

// The lines of a group read from top to bottom in the order given, each starting at the same
// left edge.
void ExpectLinesInOrder(const platform::GroupBox& group,
                        const std::vector<const platform::Label*>& lines) {
  // The helper runs for several groups, so the trace names the one that a failure belongs to.
  SCOPED_TRACE(group.Name);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const platform::Label& line = *lines[i];
    EXPECT_EQ(line.Parent, &group) << line.Name;
    EXPECT_FALSE(line.Caption.empty()) << line.Name;
    EXPECT_EQ(line.Bounds.Left, lines.front()->Bounds.Left) << line.Name;
    if (i > 0) {
      const platform::Rect& above = lines[i - 1]->Bounds;
      // Touching is allowed, overlap is not: a label with top 10 and height 15 lets the next one
      // start at 25 or lower. The first line has none above it, hence the test on i.
      EXPECT_GE(line.Bounds.Top, above.Top + above.Height) << line.Name;
    }
  }
}

}  // namespace

TEST(AboutForms, EveryBoxHoldsItsControlsWithinItselfAndNothingOverlaps) {
  const TAuthorForm author;
  const TCopyrightForm copyright;
  const TEnglishInfoForm english;
  const TFrenchInfoForm french;
  const TSpanishInfoForm spanish;
  for (const platform::Form* box :
       std::vector<const platform::Form*>{&author, &copyright, &english, &french, &spanish}) {
    SCOPED_TRACE(box->ClassName);
    EXPECT_TRUE(box->CenterOnMainForm);
    form_layout::ExpectLaidOut(*box);
  }
}

TEST(AboutForms, InformationBoxesHoldTheirTextsLineByLine) {
  struct Case {
    // A reference, so the forms must be declared before the table and outlive it; the addresses
    // compared below are then those of the real controls.
    const InfoForm& Form;
    std::size_t Lines;
    const char* First;
    const char* Last;
  };
  const TEnglishInfoForm english;
  const TFrenchInfoForm french;
  const TSpanishInfoForm spanish;
  const Case cases[] = {
      {english, 8, "Quarrix allows extracting inside a gray tone ",
       "area using one or other of these types."},
      {french, 11, "Le module Quarrix permet d'extraire une", ""},
      {spanish, 9, "El módulo Quarrix permite recuperar una", "manejando uno u otro de estos datos."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Form.ClassName);
    EXPECT_EQ(c.Form.Caption, " Info");
    const platform::Memo& text = c.Form.InfoText;
    EXPECT_TRUE(text.WordWrap);
    EXPECT_FALSE(text.ReadOnly);
    // Stops here on a wrong count, because front() and back() on an empty list would be undefined.
    ASSERT_EQ(text.Lines.size(), c.Lines);
    EXPECT_EQ(text.Lines.front(), c.First);
    EXPECT_EQ(text.Lines.back(), c.Last);
    // OK comes first, so that Enter closes the box as soon as it shows.
    ASSERT_FALSE(c.Form.Controls().empty());
    EXPECT_EQ(c.Form.Controls().front().get(), &c.Form.Ok);
    ExpectOkButton(c.Form.Ok);
  }
  // Blanks at the ends of lines and accented letters are kept as written.
  const auto& frenchLines = french.InfoText.Lines;
  // The indices count from 0, so this is the second line of the memo; its closing blank is part of
  // the expected text.
  EXPECT_EQ(frenchLines[1], "zone à l'intérieur d'une image en teintes de ");
  EXPECT_EQ(frenchLines[6], "en mètres, décimètres, centimètres ou millimètres");
  const auto& spanishLines = spanish.InfoText.Lines;
  EXPECT_EQ(spanishLines[7], "entero 2, entero 4 o ASCII y guardar el área extraído ");
  const auto& englishLines = english.InfoText.Lines;
  EXPECT_EQ(englishLines[6], "centimeters or millimeters, and to save the extracted ");
}

TEST(AboutForms, AuthorAndCopyrightBoxesShowTheirLinesInOrder) {
  const TAuthorForm author;
  EXPECT_EQ(author.Caption, " Author");
  EXPECT_EQ(author.AuthorGroup.Caption, "");
  ExpectLinesInOrder(author.AuthorGroup,
                     {&author.ProjectLabel, &author.DescriptionLabel, &author.DevelopersLabel,
                      &author.QuestionsLabel, &author.BugReportsLabel});
  // Just the marker is looked for, so the rest of the description may change without breaking the
  // test.
  EXPECT_NE(author.DescriptionLabel.Caption.find(" [QRX]"), std::string::npos);
  ExpectOkButton(author.Ok);

  const TCopyrightForm copyright;
  EXPECT_EQ(copyright.Caption, " Copyright");
  ExpectLinesInOrder(copyright.ProjectGroup, {&copyright.AbbreviationLabel,
                                              &copyright.DescriptionLabel, &copyright.PlaceLabel});
  ExpectLinesInOrder(copyright.HolderGroup,
                     {&copyright.CopyrightLabel, &copyright.RegistrationLabel});
  const std::string& holder = copyright.HolderGroup.Caption;
  EXPECT_EQ(holder.front(), ' ');
  // The last two characters, blank included. The caption must have at least two, or the
  // subtraction wraps and substr throws.
  EXPECT_EQ(holder.substr(holder.size() - 2), "] ");
  EXPECT_TRUE(copyright.AbbreviationLabel.Bold);
  EXPECT_EQ(copyright.AbbreviationLabel.FontPixelHeight, 24);
  ExpectOkButton(copyright.Ok);
}

TEST(AboutForms, OkClosesEachBoxWithTheOkResult) {
  ScriptedUser user;
  TMainForm main(user);
  // All five clicks are scripted before a box is shown, in the same order as the ShowModal calls
  // below; change one list and the other must follow.
  for (platform::Button* ok : {&main.AuthorForm.Ok, &main.CopyrightForm.Ok,
                               &main.EnglishInfoForm.Ok, &main.FrenchInfoForm.Ok,
                               &main.SpanishInfoForm.Ok})
    user.Click(*ok);
  EXPECT_EQ(user.ShowModal(main.AuthorForm), platform::ModalResult::Ok);
  EXPECT_EQ(user.ShowModal(main.CopyrightForm), platform::ModalResult::Ok);
  EXPECT_EQ(user.ShowModal(main.EnglishInfoForm), platform::ModalResult::Ok);
  EXPECT_EQ(user.ShowModal(main.FrenchInfoForm), platform::ModalResult::Ok);
  EXPECT_EQ(user.ShowModal(main.SpanishInfoForm), platform::ModalResult::Ok);
}
