#include <gtest/gtest.h>

#include "app/AboutForms.h"
#include "app/MainForm.h"
#include "support/ScriptedUser.h"

namespace {

using platform::Control;

template <typename T>
const T& Get(const platform::Form& form, const char* name, Control::Type type) {
  const Control* control = form.Find(name);
  EXPECT_NE(control, nullptr) << form.ClassName << " has no " << name;
  EXPECT_EQ(control->ControlType, type) << name;
  return static_cast<const T&>(*control);
}

void ExpectBounds(const Control& control, int left, int top, int width, int height) {
  SCOPED_TRACE(control.Name);
  EXPECT_EQ(control.Bounds.Left, left);
  EXPECT_EQ(control.Bounds.Top, top);
  EXPECT_EQ(control.Bounds.Width, width);
  EXPECT_EQ(control.Bounds.Height, height);
}

void ExpectOkButton(const platform::Form& form, int left, int top, int width) {
  const auto& ok = Get<platform::Button>(form, "BitBtn1", Control::Type::Button);
  ExpectBounds(ok, left, top, width, 25);
  EXPECT_EQ(ok.Caption, "OK");
  EXPECT_EQ(ok.ButtonKind, platform::Button::Kind::Ok);
}

}  // namespace

TEST(AboutForms, InformationBoxesHoldTheirTextsLineByLine) {
  struct Case {
    const platform::Form& Form;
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
    const auto& memo = Get<platform::Memo>(c.Form, "Memo1", Control::Type::Memo);
    ExpectBounds(memo, 8, 8, c.MemoWidth, c.MemoHeight);
    EXPECT_TRUE(memo.WordWrap);
    EXPECT_FALSE(memo.ReadOnly);
    ASSERT_EQ(memo.Lines.size(), c.Lines);
    EXPECT_EQ(memo.Lines.front(), c.First);
    EXPECT_EQ(memo.Lines.back(), c.Last);
    ExpectOkButton(c.Form, c.OkLeft, c.OkTop, 75);
  }
  // Blanks at the ends of lines and accented letters are kept as written.
  const auto& frenchLines = Get<platform::Memo>(french, "Memo1", Control::Type::Memo).Lines;
  EXPECT_EQ(frenchLines[1], "zone à l'intérieur d'une image en teintes de ");
  EXPECT_EQ(frenchLines[6], "en mètres, décimètres, centimètres ou millimètres");
  const auto& spanishLines = Get<platform::Memo>(spanish, "Memo1", Control::Type::Memo).Lines;
  EXPECT_EQ(spanishLines[7], "entero 2, entero 4 o ASCII y guardar el área extraído ");
  const auto& englishLines = Get<platform::Memo>(english, "Memo1", Control::Type::Memo).Lines;
  EXPECT_EQ(englishLines[6], "centimeters or millimeters, and to save the extracted ");
}

TEST(AboutForms, AuthorAndCopyrightBoxesPlaceTheirTexts) {
  TAuthorForm author;
  EXPECT_EQ(author.Caption, " Author");
  EXPECT_EQ(author.Width, 310);
  EXPECT_EQ(author.Height, 209);
  const auto& group = Get<platform::GroupBox>(author, "GroupBox", Control::Type::GroupBox);
  ExpectBounds(group, 8, 8, 273, 121);
  EXPECT_EQ(group.Caption, "");
  const std::pair<const char*, int> lines[] = {
      {"Label1", 16}, {"Label2", 32}, {"Label3", 48}, {"Label4", 80}, {"Label5", 96}};
  for (const auto& [name, top] : lines) {
    const auto& label = Get<platform::Label>(author, name, Control::Type::Label);
    EXPECT_EQ(label.Parent, "GroupBox");
    EXPECT_EQ(label.Bounds.Left, 16);
    EXPECT_EQ(label.Bounds.Top, top);
    EXPECT_FALSE(label.Caption.empty());
  }
  EXPECT_NE(Get<platform::Label>(author, "Label2", Control::Type::Label).Caption.find(" [QRX]"),
            std::string::npos);
  ExpectOkButton(author, 208, 136, 75);

  TCopyrigthForm copyright;
  EXPECT_EQ(copyright.Caption, " Copyright");
  EXPECT_EQ(copyright.Width, 292);
  EXPECT_EQ(copyright.Height, 270);
  ExpectBounds(Get<platform::GroupBox>(copyright, "GroupBox1", Control::Type::GroupBox), 8, 8, 265,
               105);
  const auto& group2 = Get<platform::GroupBox>(copyright, "GroupBox2", Control::Type::GroupBox);
  ExpectBounds(group2, 8, 120, 265, 73);
  EXPECT_EQ(group2.Caption.front(), ' ');
  EXPECT_EQ(group2.Caption.substr(group2.Caption.size() - 2), "] ");
  const auto& abbreviation = Get<platform::Label>(copyright, "Label1", Control::Type::Label);
  EXPECT_EQ(abbreviation.Parent, "GroupBox1");
  EXPECT_TRUE(abbreviation.Bold);
  EXPECT_EQ(abbreviation.FontPixelHeight, 24);
  EXPECT_EQ(abbreviation.Bounds.Left, 24);
  EXPECT_EQ(abbreviation.Bounds.Top, 16);
  EXPECT_EQ(Get<platform::Label>(copyright, "Label2", Control::Type::Label).Bounds.Top, 56);
  EXPECT_EQ(Get<platform::Label>(copyright, "Label3", Control::Type::Label).Bounds.Top, 80);
  ExpectOkButton(copyright, 200, 200, 72);
}

TEST(AboutForms, OkClosesEachBoxWithTheOkResult) {
  ScriptedUser user;
  TMainForm main(user);
  for (const char* box :
       {"TAuthorForm", "TCopyrigthForm", "TEnglishInfoForm", "TFrenchInfoForm", "TSpanishInfoForm"})
    user.Click(box, "BitBtn1");
  EXPECT_EQ(user.ShowModal(main.AuthorForm), platform::ModalResult::Ok);
  EXPECT_EQ(user.ShowModal(main.CopyrigthForm), platform::ModalResult::Ok);
  EXPECT_EQ(user.ShowModal(main.EnglishInfoForm), platform::ModalResult::Ok);
  EXPECT_EQ(user.ShowModal(main.FrenchInfoForm), platform::ModalResult::Ok);
  EXPECT_EQ(user.ShowModal(main.SpanishInfoForm), platform::ModalResult::Ok);
}
