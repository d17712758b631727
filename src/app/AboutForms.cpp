/*
 * Builds the boxes of the About menu entirely in their constructors. Each one passes its class
 * name, caption and size to Form, then creates its controls through the helpers below and binds
 * its reference members to them. Form is constructed before those members, which is why the
 * helpers can already add controls to the form. The members are initialized in the order the
 * header declares them, so a group must be declared before the labels placed in it. The three
 * language boxes differ only in their bounds and text and leave the rest to InfoForm.
 */
#include "app/AboutForms.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Button;
using platform::GroupBox;
using platform::Label;
using platform::Memo;
using platform::Rect;

// Height of a one-line label in the form font.
constexpr int LabelHeight = 13;

// The OK button of every box: the default button, which closes the box with the OK result.
Button& AddOkButton(platform::Form& form, Rect bounds) {
  Button& ok = form.Add<Button>("Ok", bounds, "OK", Button::Kind::Ok);
  // The handler keeps a reference to the form, so the form must stay at the same address for as
  // long as the button can be clicked.
  ok.OnClick = [&form] { form.Result = platform::ModalResult::Ok; };
  // A box that only tells something goes with Escape too.
  form.EscapeCloses = true;
  return ok;
}

// The position counts from the corner of the group, not of the form: the labels of HolderGroup
// have tops of 24 and 44 although the group itself starts at 120. The width is given as 0, so
// callers choose only a position.
Label& AddLine(platform::Form& form, const GroupBox& group, const char* name, int left, int top,
               std::string caption) {
  return form.AddIn<Label>(group, name, Rect{left, top, 0, LabelHeight}, std::move(caption));
}

// Does not go through AddLine because its 24-pixel bold letters need more than LabelHeight. Its 29
// pixels from top 16 end at 45, above the description at 56.
Label& AddAbbreviation(platform::Form& form, const GroupBox& group) {
  Label& abbreviation = form.AddIn<Label>(group, "AbbreviationLabel", Rect{24, 16, 0, 29}, "QRX");
  abbreviation.Bold = true;
  abbreviation.FontPixelHeight = 24;
  return abbreviation;
}

// The text is taken by value and moved into the memo, so the constructors can pass their lists
// without a further copy here.
Memo& AddInfoText(platform::Form& form, Rect bounds, std::vector<std::string> lines) {
  Memo& memo = form.Add<Memo>("InfoText", bounds);
  memo.Lines = std::move(lines);
  // The lines come already broken to suit the box; wrapping takes care of one that is still wider
  // than the memo.
  memo.WordWrap = true;
  // The text can be edited, but nothing here reads it back: a newly built box starts again from
  // the text in its constructor.
  memo.ReadOnly = false;
  return memo;
}

}  // namespace

// AuthorGroup comes first because each label is added to it. It ends at 8 + 121 = 129, which
// leaves 7 pixels above the OK button at 136.
TAuthorForm::TAuthorForm()
    : Form("TAuthorForm", " Author", 310, 209),
      AuthorGroup(Add<GroupBox>("AuthorGroup", Rect{8, 8, 273, 121}, "")),
      ProjectLabel(AddLine(*this, AuthorGroup, "ProjectLabel", 16, 16, "The Quarrix project")),
      DescriptionLabel(AddLine(*this, AuthorGroup, "DescriptionLabel", 16, 32,
                               "Open source raster tools [QRX]")),
      DevelopersLabel(AddLine(*this, AuthorGroup, "DevelopersLabel", 16, 48,
                              "Quarrix developers, QRX, Online, Worldwide")),
      QuestionsLabel(AddLine(*this, AuthorGroup, "QuestionsLabel", 16, 80,
                             "Questions: the project's forum")),
      BugReportsLabel(AddLine(*this, AuthorGroup, "BugReportsLabel", 16, 96,
                              "Bug reports: the project's issue tracker")),
      Ok(AddOkButton(*this, Rect{208, 136, 75, 25})) {}

// Each group is created just before its own labels. The first ends at 113 and the second runs from
// 120 to 193, so a taller group means moving what lies below it, down to the OK button at 200.
TCopyrightForm::TCopyrightForm()
    : Form("TCopyrightForm", " Copyright", 292, 270),
      ProjectGroup(Add<GroupBox>("ProjectGroup", Rect{8, 8, 265, 105}, "")),
      AbbreviationLabel(AddAbbreviation(*this, ProjectGroup)),
      DescriptionLabel(
          AddLine(*this, ProjectGroup, "DescriptionLabel", 24, 56, "Open source raster tools")),
      PlaceLabel(AddLine(*this, ProjectGroup, "PlaceLabel", 24, 80, "Online, Worldwide")),
      HolderGroup(
          Add<GroupBox>("HolderGroup", Rect{8, 120, 265, 73}, " Quarrix developers [QRX] ")),
      CopyrightLabel(AddLine(*this, HolderGroup, "CopyrightLabel", 24, 24,
                             "Copyright © the Quarrix developers")),
      RegistrationLabel(
          AddLine(*this, HolderGroup, "RegistrationLabel", 24, 44, "No registration number")),
      Ok(AddOkButton(*this, Rect{200, 200, 72, 25})) {}

// OK is created before the text because the header declares it first. Reordering this list alone
// would change nothing; swapping the declarations would swap the creation order.
InfoForm::InfoForm(std::string className, int width, int height, Rect infoTextBounds,
                   Rect okBounds, std::vector<std::string> lines)
    : Form(std::move(className), " Info", width, height),
      Ok(AddOkButton(*this, okBounds)),
      InfoText(AddInfoText(*this, infoTextBounds, std::move(lines))) {}

TEnglishInfoForm::TEnglishInfoForm()
    : InfoForm("TEnglishInfoForm", 291, 208, Rect{8, 8, 257, 121}, Rect{192, 136, 75, 25},
               {"Quarrix allows extracting inside a gray tone ",
                "image or a Digital Elevation Model [DEM] areas of",
                "various sizes.",
                "In the case of DEM it is possible to open different ",
                "types of DEM (integer 2, integer 4 or ASCII) where ",
                "the altitude is reported in meters, decimeters, ",
                "centimeters or millimeters, and to save the extracted ",
                "area using one or other of these types."}) {}

// The longer text needs a memo of 153 pixels, which ends at 161, so the OK button sits lower than
// in the English box, at 176.
TFrenchInfoForm::TFrenchInfoForm()
    : InfoForm("TFrenchInfoForm", 283, 245, Rect{8, 8, 249, 153}, Rect{184, 176, 75, 25},
               {"Le module Quarrix permet d'extraire une",
                "zone à l'intérieur d'une image en teintes de ",
                "gris où bien d'un Modèle Numérique de Terrain.",
                "Dans le cas des Modèles Numérique de Terrain",
                "il est possible d'ouvrir différents types de MNT",
                "(modèles numériques où l'altitude est consignée",
                "en mètres, décimètres, centimètres ou millimètres",
                "dans des données de type integer 2, integer 4 ou ",
                "ascii et de sauver la zone extraite en utilisant",
                "l'une ou l'autre de ces données.",
                ""}) {}

TSpanishInfoForm::TSpanishInfoForm()
    : InfoForm("TSpanishInfoForm", 299, 233, Rect{8, 8, 265, 137}, Rect{200, 160, 75, 25},
               {"El módulo Quarrix permite recuperar una",
                "área dentro de una imagen en tonos de",
                "gris o dentro de un Modelo Digital de Elevación.",
                "En el caso de los Modelos Digitales de Elevación ",
                "Es posible abrir diferentes tipos de MDE",
                "en donde se registra la altitud en metros, decímetros, ",
                "centímetros o milímetros utilizando datos de tipo",
                "entero 2, entero 4 o ASCII y guardar el área extraído ",
                "manejando uno u otro de estos datos."}) {}
