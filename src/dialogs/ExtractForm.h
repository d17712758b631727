#pragma once
// The extraction frame: first and last line and column of the zone, 0-based grid indices,
// both ends inclusive, kept from one use to the next. The last line and the last column are
// checked against the open raster's size each time their edits change.

#include <cstdint>

#include "app/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class TExtractForm : public platform::Form {
 public:
  TExtractForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& GroupBox1;
  platform::Label& Label1;
  platform::Label& Label2;
  platform::Label& Label3;
  platform::Label& Label4;
  platform::Edit& FirstLineEdit;
  platform::Edit& FirstColumnEdit;
  platform::Edit& LastLineEdit;
  platform::Edit& LastColumnEdit;
  platform::Button& BitBtn1;
  platform::Button& BitBtn2;

  std::int32_t FirstLine = 0;
  std::int32_t LastLine = 0;
  std::int32_t FirstColumn = 0;
  std::int32_t LastColumn = 0;
  // From a click on Cancel until the extraction command ends.
  bool Cancelled = false;

  void FirstLineEditChange();
  void FirstColumnEditChange();
  void LastLineEditChange();
  void LastColumnEditChange();
  void BitBtn1Click();
  void BitBtn2Click();

 private:
  AppState& state_;
  platform::Ui& ui_;
};
