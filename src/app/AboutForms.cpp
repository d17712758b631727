#include "app/AboutForms.h"

TAuthorForm::TAuthorForm() : Form("TAuthorForm", " Author", 310, 209) {}
TCopyrigthForm::TCopyrigthForm() : Form("TCopyrigthForm", " Copyright", 292, 270) {}
TEnglishInfoForm::TEnglishInfoForm() : Form("TEnglishInfoForm", " Info", 291, 208) {}
TFrenchInfoForm::TFrenchInfoForm() : Form("TFrenchInfoForm", " Info", 283, 245) {}
TSpanishInfoForm::TSpanishInfoForm() : Form("TSpanishInfoForm", " Info", 299, 233) {}
