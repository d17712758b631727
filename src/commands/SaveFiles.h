#pragma once
// What both save commands do around their writers: every file is written to a temporary file
// beside its target and put in place only once complete; the corner of an ASCII grid is asked
// in the UTM dialog. A save that the user stops leaves no file, and the state as it was before
// the command.

#include <functional>
#include <string>
#include <vector>

#include "state/AppState.h"
#include "formats/RasterFormats.h"

namespace platform {
struct FileDialog;
}
class PendingFile;
class TMainForm;
struct Corner;
struct ZoneFrame;

// Why a save finds no zone to write.
inline constexpr const char* NoZoneText =
    "There is no zone to save: extract a zone or transfer a raster first";

// One file form of a save command: the endings its files add to the base name, and what writes
// the zone under the base name (Ok, why not, or Cancelled when the user stopped it).
struct SaveForm {
  std::vector<std::string> Endings;
  std::function<FileResult(const std::string& base)> Save;
};

// "a.asc exists. Replace it?", "a.raw and a.txt exist. Replace them?": the files by their names.
std::string ReplaceQuestion(const std::vector<std::string>& paths);

// What a save command may change in the state before its files are written: the names, the
// corner and cell size typed for the zone, and the unit of the stored values.
class SaveFields {
 public:
  explicit SaveFields(const AppState& state);
  void PutBack(AppState& state) const;

 private:
  OpenedRaster raster_;
  std::string outputName_;
  std::int32_t unitDivisor_;
  ZoneGeoreference zonePlace_;
};

// Shows the save dialog in SourceDir; once confirmed, the base name as typed becomes FileName
// and OutputName and the form of the filter chosen (1 for the first form) saves it, a failure
// shown as an ERROR. When files of that form exist already, the user is asked once whether to
// replace them; No leaves everything as it was. A base without a file name ("", "dir/", "dir/..") is refused with an
// ERROR before anything changes. A save that the user stops puts `before` back, without a
// word. False when the dialog is cancelled.
bool RunSaveDialog(TMainForm& main, platform::FileDialog& dialog,
                   const std::vector<SaveForm>& forms, const SaveFields& before);

// Writes the file into the temporary file it is given.
using FileWriter = std::function<FileResult(PendingFile& file)>;

// Ok once `target` holds the complete file; otherwise why not, naming the target, or
// Cancelled. An existing file of that name is left as it was when anything fails or the
// user stops the write.
FileResult SaveFile(const std::string& target, const FileWriter& write);

// The same into a temporary file reserved beforehand (so that a folder that cannot take the
// file is told before any dialog is shown).
FileResult SaveFile(PendingFile& file, const FileWriter& write);

// A file and its companion, both reserved beforehand: both replace their targets, or neither
// does. The companion is written first.
FileResult SaveFilePair(PendingFile& file, const FileWriter& write, PendingFile& companion,
                        const FileWriter& writeCompanion);

// The same for a raw file and its descriptive file, its companion.
FileResult SaveFilePair(const std::string& rawTarget, const FileWriter& writeRaw,
                        const std::string& descTarget, const FileWriter& writeDesc);

// What a save of a georeferenced form (an ASCII grid, a GeoTIFF) asks before it writes: the
// corner of the raster the zone was cut from, in the UTM dialog, and the cell size, in the
// pixel-size dialog. What is typed there becomes the zone's (and XMin, YMin, PixelSize); what
// is not asked is the zone's own.
struct GeoreferenceQuestions {
  bool AskCorner = false;
  bool AskCellSize = false;
};

// `target`: OutputName set, the file reserved (so that a folder that cannot take it is told
// before any dialog), the questions asked, then the file written with the zone's lower-left
// corner and cell size. A cell size that is not a finite number above 0 is refused: it is
// not kept, and nothing is written. With `projectionFile`, when the zone's CRS is known, the
// target's projection file holds it: the two files replace their targets together, or
// neither does.
using GeoreferencedWriter = std::function<FileResult(PendingFile& file, const Corner& corner)>;
FileResult SaveGeoreferenced(TMainForm& main, const std::string& target, const ZoneFrame& frame,
                             GeoreferenceQuestions questions, bool projectionFile,
                             const GeoreferencedWriter& write);

// A zone of a DEM read from an ASCII grid or through GDAL keeps the corner it was read with;
// any other has its corner asked in the UTM dialog.
bool CornerKnown(const ZoneGeoreference& place);

// The endings of SaveAsciiGrid's files: ".asc", and ".prj" when the zone's CRS is known.
std::vector<std::string> AsciiGridEndings(const AppState& state);

// base.asc and, when the zone's CRS is known, base.prj.
FileResult SaveAsciiGrid(TMainForm& main, const std::string& base, const ZoneFrame& frame,
                         GeoreferenceQuestions questions, const GeoreferencedWriter& write);
