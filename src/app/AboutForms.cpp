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
void AddOkButton(platform::Form& form, Rect bounds) {
  Button& ok = form.Add<Button>("BitBtn1", bounds, "OK", Button::Kind::Ok);
  ok.OnClick = [&form] { form.Result = platform::ModalResult::Ok; };  // BitBtn1Click
}

void AddLine(platform::Form& form, const GroupBox& group, const char* name, int left, int top,
             std::string caption) {
  form.AddIn<Label>(group, name, Rect{left, top, 0, LabelHeight}, std::move(caption));
}

// An information box: the OK button comes first in the tab order so that Enter closes the
// box as soon as it shows; the text box follows.
void BuildInfoBox(platform::Form& form, Rect memoBounds, Rect okBounds,
                  std::vector<std::string> lines) {
  AddOkButton(form, okBounds);
  Memo& memo = form.Add<Memo>("Memo1", memoBounds);
  memo.Lines = std::move(lines);
  memo.WordWrap = true;
  memo.ReadOnly = false;
}

}  // namespace

TAuthorForm::TAuthorForm() : Form("TAuthorForm", " Author", 310, 209) {
  const GroupBox& group = Add<GroupBox>("GroupBox", Rect{8, 8, 273, 121}, "");
  AddLine(*this, group, "Label1", 16, 16, "The Quarrix project");
  AddLine(*this, group, "Label2", 16, 32, "Open source raster tools [QRX]");
  AddLine(*this, group, "Label3", 16, 48, "Quarrix developers, QRX, Online, Worldwide");
  AddLine(*this, group, "Label4", 16, 80, "Questions: the project's forum");
  AddLine(*this, group, "Label5", 16, 96, "Bug reports: the project's issue tracker");
  AddOkButton(*this, Rect{208, 136, 75, 25});
}

TCopyrigthForm::TCopyrigthForm() : Form("TCopyrigthForm", " Copyright", 292, 270) {
  const GroupBox& group1 = Add<GroupBox>("GroupBox1", Rect{8, 8, 265, 105}, "");
  Label& abbreviation = AddIn<Label>(group1, "Label1", Rect{24, 16, 0, 29}, "QRX");
  abbreviation.Bold = true;
  abbreviation.FontPixelHeight = 24;
  AddLine(*this, group1, "Label2", 24, 56, "Open source raster tools");
  AddLine(*this, group1, "Label3", 24, 80, "Online, Worldwide");
  const GroupBox& group2 =
      Add<GroupBox>("GroupBox2", Rect{8, 120, 265, 73}, " Quarrix developers [QRX] ");
  AddLine(*this, group2, "Label4", 24, 24, "Copyright © the Quarrix developers");
  AddLine(*this, group2, "Label5", 24, 44, "No registration number");
  AddOkButton(*this, Rect{200, 200, 72, 25});
}

TEnglishInfoForm::TEnglishInfoForm() : Form("TEnglishInfoForm", " Info", 291, 208) {
  BuildInfoBox(*this, Rect{8, 8, 257, 121}, Rect{192, 136, 75, 25},
               {"Quarrix allows extracting inside a gray tone ",
                "image or a Digital Elevation Model [DEM] areas of",
                "various sizes.",
                "In the case of DEM it is possible to open different ",
                "types of DEM (integer 2, integer 4 or ASCII) where ",
                "the altitude is reported in meters, decimeters, ",
                "centimeters or millimeters, and to save the extracted ",
                "area using one or other of these types."});
}

TFrenchInfoForm::TFrenchInfoForm() : Form("TFrenchInfoForm", " Info", 283, 245) {
  BuildInfoBox(*this, Rect{8, 8, 249, 153}, Rect{184, 176, 75, 25},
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
                ""});
}

TSpanishInfoForm::TSpanishInfoForm() : Form("TSpanishInfoForm", " Info", 299, 233) {
  BuildInfoBox(*this, Rect{8, 8, 265, 137}, Rect{200, 160, 75, 25},
               {"El módulo Quarrix permite recuperar una",
                "área dentro de una imagen en tonos de",
                "gris o dentro de un Modelo Digital de Elevación.",
                "En el caso de los Modelos Digitales de Elevación ",
                "Es posible abrir diferentes tipos de MDE",
                "en donde se registra la altitud en metros, decímetros, ",
                "centímetros o milímetros utilizando datos de tipo",
                "entero 2, entero 4 o ASCII y guardar el área extraído ",
                "manejando uno u otro de estos datos."});
}
