#pragma once
// The colours dialog: how the DEMs are tinted. A table that comes with the program or a
// colour file of the terrain tools (gdaldem color-relief), or none (the gray relief); the
// colours between its entries blended or taken from the nearest entry; the tint over the
// relief (darkened by its shades) or alone; the pictures saved opaque or with the colours'
// alpha, which the window shows over its background.

#include <string>

#include "platform/Form.h"
#include "platform/Ui.h"
#include "state/AppState.h"

// Which colours the dialog chose.
enum class ColourTable : std::int32_t { None = 0, Terrain = 1, Bathymetry = 2, File = 3 };

class TColoursForm : public platform::Form {
 public:
  TColoursForm(AppState& state, platform::Ui& ui);

  platform::GroupBox& TableGroup;
  platform::RadioButton& NoColours;
  platform::RadioButton& Terrain;
  platform::RadioButton& Bathymetry;
  platform::RadioButton& ColourFile;
  platform::Edit& FileEdit;
  platform::Button& LoadFile;
  platform::GroupBox& MatchGroup;
  platform::RadioButton& Blended;
  platform::RadioButton& Nearest;
  platform::GroupBox& ReliefGroup;
  platform::RadioButton& OverRelief;
  platform::RadioButton& Alone;
  platform::GroupBox& AlphaGroup;
  platform::RadioButton& Opaque;
  platform::RadioButton& WithAlpha;
  platform::Button& Ok;
  platform::Button& Cancel;

  // As last chosen.
  ColourTable Table = ColourTable::None;
  std::string FilePath;
  ColourMatch Match = ColourMatch::Interpolated;
  bool OnRelief = true;
  bool Alpha = false;

  // The controls set from the tint in force, as the dialog is shown.
  void ShowTint(const TintOptions& tint);
  // The colour file chosen in an open dialog; nothing when it is cancelled.
  void LoadFileClick();

 private:
  platform::Ui& ui_;
  platform::FileDialog fileDialog_;
};
