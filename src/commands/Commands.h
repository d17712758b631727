#pragma once
// The commands of the Files menu and of the tool bar, one file each.
//
// The opens show their file dialog, read the file of the kind its filter index names (whatever
// the file's extension) into the state, and show the picture in the image window unless
// TransferMode is set. When a file cannot be opened, a message says why and the raster that
// was open before stays open and shown.
//
// An extraction cuts the zone typed in the extraction dialog out of the open raster into the
// zone grids and shows it in the result window. The saves write the zone grids in the form
// chosen in their file dialog; each takes the frame that its files report (the zone report
// of a descriptive file, the corner of an ASCII grid). Every file is written under a
// temporary name and renamed into place once complete; a save that cannot be made says why
// and leaves any file of the same name as it was.

#include <string>

#include "raster/RasterSize.h"
#include "raster/ZoneFrame.h"
#include "state/AppState.h"
#include "terrain/ColourRamp.h"
#include "terrain/ReliefOptions.h"

class TMainForm;
namespace platform {
class Ui;
}

// Tells in the status bar that the command the user cancelled ("The save") wrote nothing, or
// what else it left as it was.
void ShowCancelled(platform::Ui& ui, const std::string& command,
                   const std::string& leftAsItWas = "nothing was written");

// A file chosen without the file dialog (dropped on the frame, named on the command line):
// its path and the filter of the open dialog that names its kind. The open goes on as if the
// dialog had been answered so, and the dialog offers both the next time.
struct ChosenFile {
  std::string Path;
  int FilterIndex = 0;
};

// How an open ends.
enum class OpenOutcome {
  Opened,        // the file chosen is the open raster
  NoFileChosen,  // the file dialog was cancelled
  NotOpened,     // the file chosen was not opened: an ERROR said why, or a later dialog was
                 // cancelled
  NoSuchFile,    // the file named without the dialog is not there: an ERROR said so
  Stopped,       // the user stopped the reading: the state is as it was before the open
};

// A raw 8-bit image with its descriptive file, an 8-bit BMP, or an ASCII grid of gray tones.
OpenOutcome OpenGrayToneImage(TMainForm& main, const ChosenFile* chosen = nullptr);
// A raw DEM of 16-bit or 32-bit values, or of the width the bytes dialog gives, with its
// descriptive file; or an ASCII grid in meters. The altitudes go to DemRows in meters and
// their shaded relief to GrayRows.
OpenOutcome OpenDem(TMainForm& main, const ChosenFile* chosen = nullptr);
// Opens a file named outside the dialogs as the open command of its kind would, its kind told
// by its name: "_m2.raw" and "_m4.raw" DEMs, ".bmp" images; for ".raw" and ".asc" the user
// says whether it holds an image or a DEM. Any other name, and a file that is not there, gets
// an ERROR at once.
OpenOutcome OpenNamedFile(TMainForm& main, const std::string& path);
// Opens a file opened before as an image or a DEM, with the filter it was read with then; a
// file that is no longer there gets an ERROR at once.
OpenOutcome OpenChosenFile(TMainForm& main, RasterKind kind, const ChosenFile& chosen);

// The frame dialog, then ExtractImageZone or ExtractDemZone; nothing when it was cancelled.
void ExtractZone(TMainForm& main);
// The same with the zone drawn with the mouse written into the dialog's edits first.
void ExtractDrawnZone(TMainForm& main, const ZoneFrame& zone);
// The dialog's frame out of GrayRows (and, for a DEM, out of DemRows), when it fits the
// open raster; otherwise a message says which bound fails.
void ExtractImageZone(TMainForm& main);
void ExtractDemZone(TMainForm& main);

// The Go to dialog, then the cell of its point scrolled to the middle of the image window and
// marked there; an ERROR says why when there is no such cell.
void GoTo(TMainForm& main);

// The zone's gray tones as a raw image with its descriptive file, a BMP or an ASCII grid.
void SaveExtractedImage(TMainForm& main, const ZoneFrame& frame);
// The zone's altitudes as "_m2" or "_m4" integers in the unit of UnitDivisor with their
// descriptive files, or as an ASCII grid in meters.
void SaveDem(TMainForm& main, const ZoneFrame& frame);
// The tool buttons' saves: the frame the zone grids were cut with.
void SaveExtractedImage(TMainForm& main);
void SaveDem(TMainForm& main);

// What the result window's caption and the status bar say while the zone grids hold the whole
// raster of the last transfer, of `size`.
std::string TransferredZoneText(RasterSize size);

// Opens an image or a DEM, puts the whole raster into the zone grids and saves it. The result
// window, which showed the zone before, is then cleared and says what the zone grids hold. When the
// file dialog is cancelled, the raster open before is transferred; when the file chosen is
// not opened, nothing is saved; when the user stops the reading, nothing changes at all.
void Transfer(TMainForm& main);

// How the relief is shaded from now on: of the DEM open (its relief shaded anew when next
// needed) and of the DEMs opened after it. A zone cut before keeps its relief.
void SetReliefOptions(TMainForm& main, const ReliefOptions& options);

// How the DEM open and those opened after are tinted from now on (no entry: not at all); a
// zone's picture is tinted when it is shown or saved.
void SetTintOptions(TMainForm& main, const TintOptions& options);
// The same with the colour file at `path`. A file that cannot be read, or a line of it that
// is not an entry, is an ERROR message naming the file and the line, and changes nothing:
// false then.
bool TintWithColourFile(TMainForm& main, const std::string& path, ColourMatch match, bool alpha,
                        bool overRelief);
// The pictures of the windows drawn again in the tint in force: the open DEM's relief or
// tint in the image window, the DEM zone's in the result window. Nothing for the windows that
// show no DEM, nor in a run without windows.
void ShowDemPicture(TMainForm& main);
// The colours dialog, shown with the tint in force; on OK the DEMs are tinted as it says (a
// colour file that cannot be read is an ERROR message, and the tint stays).
void ChooseColours(TMainForm& main);
void ShowZonePicture(TMainForm& main);

// The relief dialog, opened on the options in force. Each change is put in force at once and
// the open DEM's picture shaded anew with it; Cancel puts back the options it opened on, and
// their picture.
void ShowReliefDialog(TMainForm& main);
