/*
 * Builds the colours dialog and keeps what the user picks in it as plain values. ShowTint turns a
 * tint into field values and then checks the matching buttons; from there each click writes its
 * value straight into a field. The form changes nothing in the application state, so the choice
 * has to be read from its fields. The path of a colour file comes in by typing or through the file
 * dialog, and both ways end in FilePath.
 */
#include "dialogs/ColoursForm.h"

using platform::Button;
using platform::Edit;
using platform::GroupBox;
using platform::RadioButton;
using platform::Rect;

namespace {

// These texts serve twice: as the captions of two buttons and as the table names that ShowTint
// compares with tint.Name. Rewording a caption here therefore also changes which tints are
// recognised.
constexpr const char* TerrainName = "Terrain";
constexpr const char* BathymetryName = "Bathymetry";

}  // namespace

// The members are initialised in the order the header declares them, so each group must be
// declared before the controls that AddIn puts into it.
TColoursForm::TColoursForm(AppState& /*state*/, platform::Ui& ui)
    : Form("TColoursForm", " Colours", 330, 396),
      TableGroup(Add<GroupBox>("TableGroup", Rect{8, 8, 297, 137}, " Colours ")),
      NoColours(AddIn<RadioButton>(TableGroup, "NoColours", Rect{16, 24, 200, 17}, "None: the gray relief")),
      Terrain(AddIn<RadioButton>(TableGroup, "Terrain", Rect{16, 46, 200, 17}, TerrainName)),
      Bathymetry(AddIn<RadioButton>(TableGroup, "Bathymetry", Rect{16, 68, 200, 17}, BathymetryName)),
      ColourFile(AddIn<RadioButton>(TableGroup, "ColourFile", Rect{16, 90, 200, 17}, "Colour file")),
      FileEdit(AddIn<Edit>(TableGroup, "FileEdit", Rect{16, 110, 190, 21})),
      LoadFile(AddIn<Button>(TableGroup, "LoadFile", Rect{214, 108, 75, 25}, "Load\u2026", Button::Kind::Plain)),
      MatchGroup(Add<GroupBox>("MatchGroup", Rect{8, 152, 297, 65}, " Between two entries ")),
      Blended(AddIn<RadioButton>(MatchGroup, "Blended", Rect{16, 20, 200, 17}, "Blended")),
      Nearest(AddIn<RadioButton>(MatchGroup, "Nearest", Rect{16, 42, 200, 17}, "The nearest entry")),
      ReliefGroup(Add<GroupBox>("ReliefGroup", Rect{8, 224, 297, 45}, " Relief ")),
      OverRelief(AddIn<RadioButton>(ReliefGroup, "OverRelief", Rect{16, 20, 130, 17}, "Over the relief")),
      Alone(AddIn<RadioButton>(ReliefGroup, "Alone", Rect{160, 20, 100, 17}, "Alone")),
      AlphaGroup(Add<GroupBox>("AlphaGroup", Rect{8, 276, 297, 45}, " Transparency ")),
      Opaque(AddIn<RadioButton>(AlphaGroup, "Opaque", Rect{16, 20, 130, 17}, "Opaque (RGB)")),
      WithAlpha(AddIn<RadioButton>(AlphaGroup, "WithAlpha", Rect{160, 20, 130, 17}, "With alpha (RGBA)")),
      Ok(Add<Button>("Ok", Rect{148, 328, 75, 25}, "OK", Button::Kind::Ok)),
      Cancel(Add<Button>("Cancel", Rect{230, 328, 75, 25}, "Cancel", Button::Kind::Cancel)),
      ui_(ui) {
  EscapeCloses = true;
  // Each radio button checks itself alone in its group and sets its field to its value.
  const auto choose = [this](RadioButton& radio, auto& field, auto value) {
    // The captures of radio and field refer to the form's own controls and members, not to locals
    // of the constructor, so they stay valid as long as the form does.
    radio.OnClick = [this, &radio, &field, value] {
      CheckRadio(radio);
      field = value;
    };
  };
  choose(NoColours, Table, ColourTable::None);
  choose(Terrain, Table, ColourTable::Terrain);
  choose(Bathymetry, Table, ColourTable::Bathymetry);
  choose(ColourFile, Table, ColourTable::File);
  choose(Blended, Match, ColourMatch::Interpolated);
  choose(Nearest, Match, ColourMatch::Nearest);
  choose(OverRelief, OnRelief, true);
  choose(Alone, OnRelief, false);
  choose(Opaque, Alpha, false);
  choose(WithAlpha, Alpha, true);
  // Typing a path stores it but leaves Table as it is; only a click on ColourFile or a file picked
  // with LoadFile selects the file table.
  FileEdit.OnChange = [this] { FilePath = FileEdit.Text; };
  LoadFile.OnClick = [this] { LoadFileClick(); };
  fileDialog_.Title = "Colour file";
  fileDialog_.Filter = "Colour files (*.txt;*.clr;*.cpt)|*.txt;*.clr;*.cpt|All files (*.*)|*.*";
  // These two conditions bind only a file picked in the dialog; a path typed in FileEdit is stored
  // as it stands.
  fileDialog_.FileMustExist = true;
  fileDialog_.PathMustExist = true;
}

void TColoursForm::ShowTint(const TintOptions& tint) {
  // A tint whose name is neither of the built-in tables is taken as a colour file with the name as
  // its path: "dem.cpt" gives File.
  Table = !tint.Tinted()                 ? ColourTable::None
          : tint.Name == TerrainName     ? ColourTable::Terrain
          : tint.Name == BathymetryName  ? ColourTable::Bathymetry
                                         : ColourTable::File;
  if (Table == ColourTable::File) FilePath = FileEdit.Text = tint.Name;
  // Without a tint the other three choices keep their last values, so they are still there when a
  // table is chosen again.
  if (tint.Tinted()) {
    Match = tint.Match == ColourMatch::Nearest ? ColourMatch::Nearest : ColourMatch::Interpolated;
    OnRelief = tint.OverRelief;
    Alpha = tint.Alpha;
  }
  // The order must follow the values of ColourTable, which index this array: File is 3 and picks
  // ColourFile.
  RadioButton* tables[] = {&NoColours, &Terrain, &Bathymetry, &ColourFile};
  CheckRadio(*tables[static_cast<int>(Table)]);
  CheckRadio(Match == ColourMatch::Nearest ? Nearest : Blended);
  CheckRadio(OnRelief ? OverRelief : Alone);
  CheckRadio(Alpha ? WithAlpha : Opaque);
}

void TColoursForm::LoadFileClick() {
  if (!ui_.RunFileDialog(fileDialog_)) return;
  FilePath = FileEdit.Text = fileDialog_.FileName;
  // The same two steps as a click on ColourFile, so that the button and Table agree. A cancelled
  // dialog has returned before this, with path and table untouched.
  CheckRadio(ColourFile);
  Table = ColourTable::File;
}
