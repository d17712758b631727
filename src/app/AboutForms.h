#pragma once
// The author, copyright and information boxes of the About menu.

#include <string>
#include <vector>

#include "platform/Form.h"

class TAuthorForm : public platform::Form {
 public:
  TAuthorForm();

  platform::GroupBox& AuthorGroup;
  platform::Label& ProjectLabel;
  platform::Label& DescriptionLabel;
  platform::Label& DevelopersLabel;
  platform::Label& QuestionsLabel;
  platform::Label& BugReportsLabel;
  platform::Button& Ok;
};

class TCopyrightForm : public platform::Form {
 public:
  TCopyrightForm();

  platform::GroupBox& ProjectGroup;
  platform::Label& AbbreviationLabel;
  platform::Label& DescriptionLabel;
  platform::Label& PlaceLabel;
  platform::GroupBox& HolderGroup;
  platform::Label& CopyrightLabel;
  platform::Label& RegistrationLabel;
  platform::Button& Ok;
};

// An information box: the OK button comes first in the tab order so that Enter closes the
// box as soon as it shows; the text, which the user may edit, follows.
class InfoForm : public platform::Form {
 public:
  platform::Button& Ok;
  platform::Memo& InfoText;

 protected:
  InfoForm(std::string className, int width, int height, platform::Rect infoTextBounds,
           platform::Rect okBounds, std::vector<std::string> lines);
};

class TEnglishInfoForm : public InfoForm {
 public:
  TEnglishInfoForm();
};

class TFrenchInfoForm : public InfoForm {
 public:
  TFrenchInfoForm();
};

class TSpanishInfoForm : public InfoForm {
 public:
  TSpanishInfoForm();
};
