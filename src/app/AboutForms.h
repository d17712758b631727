#pragma once
// The author, copyright and information boxes of the About menu.

#include "platform/Form.h"

class TAuthorForm : public platform::Form {
 public:
  TAuthorForm();
};

class TCopyrigthForm : public platform::Form {
 public:
  TCopyrigthForm();
};

class TEnglishInfoForm : public platform::Form {
 public:
  TEnglishInfoForm();
};

class TFrenchInfoForm : public platform::Form {
 public:
  TFrenchInfoForm();
};

class TSpanishInfoForm : public platform::Form {
 public:
  TSpanishInfoForm();
};
