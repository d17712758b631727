#pragma once
// The Go to dialog: a point of the open raster, in its map coordinates or in another CRS
// (EPSG:4326 takes longitude, then latitude), kept from one use to the next.

#include "platform/Form.h"
#include "platform/Ui.h"
#include "state/AppState.h"

class TGoToForm : public platform::Form {
 public:
  TGoToForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& PointGroup;
  platform::Label& PointLabel;
  platform::Label& CrsLabel;
  platform::Edit& PointEdit;  // "X, Y"
  platform::Edit& CrsEdit;    // "" for the raster's own map coordinates
  platform::Button& Ok;
  platform::Button& Cancel;

  // From a click on Cancel until the command ends.
  bool Cancelled = false;
};
