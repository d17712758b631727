#pragma once
// What both save commands do around their writers: every file is written to a temporary file
// beside its target and put in place only once complete; the corner of an ASCII grid is asked
// in the UTM dialog.

#include <array>
#include <functional>
#include <string>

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

// One file form of a save command: writes the zone under the base name, "" or why not.
using SaveForm = std::function<std::string(const std::string& base)>;

// Shows the save dialog in SourceDir; once confirmed, the base name as typed becomes FileName
// and OutputName and the form of the filter chosen (1 to 3) saves it, a failure shown as an
// ERROR. False when the dialog is cancelled.
bool RunSaveDialog(TMainForm& main, platform::FileDialog& dialog,
                   const std::array<SaveForm, 3>& forms);

// Writes the file into the temporary file it is given.
using FileWriter = std::function<FileResult(PendingFile& file)>;

// "" once `target` holds the complete file; otherwise why not, naming the target. An
// existing file of that name is left as it was when anything fails.
std::string SaveFile(const std::string& target, const FileWriter& write);

// The same into a temporary file reserved beforehand (so that a folder that cannot take the
// file is told before any dialog is shown).
std::string SaveFile(PendingFile& file, const FileWriter& write);

// A raw file and its descriptive file: both replace their targets, or neither does. The
// descriptive file is written first.
std::string SaveFilePair(const std::string& rawTarget, const FileWriter& writeRaw,
                         const std::string& descTarget, const FileWriter& writeDesc);

// Shows the UTM dialog; XMin and YMin become the corner typed there.
void AskLowerLeftCorner(TMainForm& main);

// base.asc: OutputName set, the file reserved (so that a folder that cannot take it is told
// before any dialog), `askDialogs` run, then the grid written with the zone's lower-left corner.
using AsciiGridWriter = std::function<FileResult(PendingFile& file, const Corner& corner)>;
std::string SaveAsciiGrid(TMainForm& main, const std::string& base, const ZoneFrame& frame,
                          const std::function<void()>& askDialogs, const AsciiGridWriter& write);
