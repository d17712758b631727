#pragma once
// The extraction frame: first and last line and column of the zone, 0-based grid indices,
// both ends inclusive, kept from one use to the next. The last line and the last column are
// checked against the open raster's size each time their edits change.
//
// The zone may be given instead by a map extent, XMIN, YMIN, XMAX, YMAX: in the raster's map
// coordinates where it has a georeference, in longitudes and latitudes of WGS 84 where its
// CRS can be carried there. Each time the dialog is shown it offers only what the open raster
// allows, and the edits of the way not chosen take no typing.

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
  platform::GroupBox& GivenGroup;
  platform::RadioButton& LinesColumnsRadio;
  platform::RadioButton& MapRadio;
  platform::RadioButton& LongitudeLatitudeRadio;
  platform::Label& ExtentLabel;
  platform::Edit& ExtentEdit;  // four numbers separated by commas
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

  enum class ZoneGiven { LinesAndColumns, MapCoordinates, LongitudeLatitude };
  // The way chosen; lines and columns until another is clicked.
  ZoneGiven Given() const;
  // Chooses a way as a click on its button would, when the open raster offers it.
  void Choose(ZoneGiven given);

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
  void FormShow();

 private:
  // Enables the edits of the way chosen and names the numbers of the extent.
  void ShowChoice();

  AppState& state_;
  platform::Ui& ui_;
};
