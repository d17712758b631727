#pragma once
// The extraction frame: first and last line and column of the zone, 0-based grid indices,
// both ends inclusive, kept from one use to the next. The last line and the last column are
// checked against the open raster's size each time their edits change.

#include <cstdint>
#include <functional>

#include "state/AppState.h"
#include "platform/Form.h"
#include "platform/Ui.h"
#include "raster/ZoneFrame.h"

class TExtractForm : public platform::Form {
 public:
  TExtractForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& FrameGroup;
  platform::Label& FirstLineLabel;
  platform::Label& FirstColumnLabel;
  platform::Label& LastLineLabel;
  platform::Label& LastColumnLabel;
  platform::Edit& FirstLineEdit;
  platform::Edit& FirstColumnEdit;
  platform::Edit& LastLineEdit;
  platform::Edit& LastColumnEdit;
  platform::Button& Ok;
  platform::Button& Cancel;

  std::int32_t FirstLine = 0;
  std::int32_t LastLine = 0;
  std::int32_t FirstColumn = 0;
  std::int32_t LastColumn = 0;
  // From a click on Cancel until the extraction command ends.
  bool Cancelled = false;

  // Runs after each change of an edit has been stored.
  std::function<void()> OnFrameChange;

  // The four values as they stand.
  ZoneFrame Frame() const;
  // Writes the zone into the four edits as a user typing it would, checks included.
  void SetFrame(const ZoneFrame& zone);

  void FirstLineEditChange();
  void FirstColumnEditChange();
  void LastLineEditChange();
  void LastColumnEditChange();
  void OkClick();
  void CancelClick();

 private:
  AppState& state_;
  platform::Ui& ui_;
};
