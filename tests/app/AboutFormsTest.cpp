#include <gtest/gtest.h>

#include "app/AboutForms.h"
#include "app/MainForm.h"
#include "support/ScriptedUser.h"

namespace {

using platform::Control;

void ExpectBounds(const Control& control, int left, int top, int width, int height) {
  SCOPED_TRACE(control.Name);
  EXPECT_EQ(control.Bounds.Left, left);
  EXPECT_EQ(control.Bounds.Top, top);
  EXPECT_EQ(control.Bounds.Width, width);
  EXPECT_EQ(control.Bounds.Height, height);
}

void ExpectOkButton(const platform::Button& ok, int left, int top, int width) {
  ExpectBounds(ok, left, top, width, 25);
  EXPECT_EQ(ok.Caption, "OK");
  EXPECT_EQ(ok.ButtonKind, platform::Button::Kind::Ok);
}

}  // namespace

TEST(AboutForms, InformationBoxesHoldTheirTextsLineByLine) {
  struct Case {
    const InfoForm& Form;
    int Width, Height, MemoWidth, MemoHeight, OkLeft, OkTop;
    std::size_t Lines;
    const char* First;
    const char* Last;
  };
  TEnglishInfoForm english;
  TFrenchInfoForm french;
  TSpanishInfoForm spanish;
  const Case cases[] = {
      {english, 291, 208, 257, 121, 192, 136, 8, "Quarrix allows extracting inside a gray tone ",
       "area using one or other of these types."},
      {french, 283, 245, 249, 153, 184, 176, 11, "Le module Quarrix permet d'extraire une", ""},
      {spanish, 299, 233, 265, 137, 200, 160, 9, "El módulo Quarrix permite recuperar una",
       "manejando uno u otro de estos datos."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Form.ClassName);
    EXPECT_EQ(c.Form.Caption, " Info");
    EXPECT_EQ(c.Form.Width, c.Width);
    EXPECT_EQ(c.Form.Height, c.Height);
    EXPECT_TRUE(c.Form.CenterOnMainForm);
    const platform::Memo& memo = c.Form.InfoText;
    ExpectBounds(memo, 8, 8, c.MemoWidth, c.MemoHeight);
    EXPECT_TRUE(memo.WordWrap);
    EXPECT_FALSE(memo.ReadOnly);
    ASSERT_EQ(memo.Lines.size(), c.Lines);
    EXPECT_EQ(memo.Lines.front(), c.First);
    EXPECT_EQ(memo.Lines.back(), c.Last);
    ExpectOkButton(c.Form.Ok, c.OkLeft, c.OkTop, 75);
  }
  // Blanks at the ends of lines and accented letters are kept as written.
  const auto& frenchLines = french.InfoText.Lines;
  EXPECT_EQ(frenchLines[1], "zone à l'intérieur d'une image en teintes de ");
  EXPECT_EQ(frenchLines[6], "en mètres, décimètres, centimètres ou millimètres");
  const auto& spanishLines = spanish.InfoText.Lines;
  EXPECT_EQ(spanishLines[7], "entero 2, entero 4 o ASCII y guardar el área extraído ");
  const auto& englishLines = english.InfoText.Lines;
  EXPECT_EQ(englishLines[6], "centimeters or millimeters, and to save the extracted ");
}

TEST(AboutForms, AuthorAndCopyrightBoxesPlaceTheirTexts) {
  TAuthorForm author;
  EXPECT_EQ(author.Caption, " Author");
  EXPECT_EQ(author.Width, 310);
  EXPECT_EQ(author.Height, 209);
  const platform::GroupBox& group = author.AuthorGroup;
  ExpectBounds(group, 8, 8, 273, 121);
  EXPECT_EQ(group.Caption, "");
  const std::pair<const platform::Label*, int> lines[] = {{&author.ProjectLabel, 16},
                                                          {&author.DescriptionLabel, 32},
                                                          {&author.DevelopersLabel, 48},
                                                          {&author.QuestionsLabel, 80},
                                                          {&author.BugReportsLabel, 96}};
  for (const auto& [line, top] : lines) {
    const platform::Label& label = *line;
    EXPECT_EQ(label.Parent, &author.AuthorGroup);
    EXPECT_EQ(label.Bounds.Left, 16);
    EXPECT_EQ(label.Bounds.Top, top);
    EXPECT_FALSE(label.Caption.empty());
  }
  EXPECT_NE(author.DescriptionLabel.Caption.find(" [QRX]"), std::string::npos);
  ExpectOkButton(author.Ok, 208, 136, 75);

  TCopyrightForm copyright;
  EXPECT_EQ(copyright.Caption, " Copyright");
  EXPECT_EQ(copyright.Width, 292);
  EXPECT_EQ(copyright.Height, 270);
  ExpectBounds(copyright.ProjectGroup, 8, 8, 265, 105);
  const platform::GroupBox& group2 = copyright.HolderGroup;
  ExpectBounds(group2, 8, 120, 265, 73);
  EXPECT_EQ(group2.Caption.front(), ' ');
  EXPECT_EQ(group2.Caption.substr(group2.Caption.size() - 2), "] ");
  const platform::Label& abbreviation = copyright.AbbreviationLabel;
  EXPECT_EQ(abbreviation.Parent, &copyright.ProjectGroup);
  EXPECT_TRUE(abbreviation.Bold);
  EXPECT_EQ(abbreviation.FontPixelHeight, 24);
  EXPECT_EQ(abbreviation.Bounds.Left, 24);
  EXPECT_EQ(abbreviation.Bounds.Top, 16);
  EXPECT_EQ(copyright.DescriptionLabel.Bounds.Top, 56);
  EXPECT_EQ(copyright.PlaceLabel.Bounds.Top, 80);
  ExpectOkButton(copyright.Ok, 200, 200, 72);
}

TEST(AboutForms, OkClosesEachBoxWithTheOkResult) {
  ScriptedUser user;
  TMainForm main(user);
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
