#pragma once
// The main window: the MDI frame with its menu, tool bar and status bar, the four file
// dialogs, the application state, and the routing of every menu item and tool button.

#include <functional>
#include <string>

#include "app/AboutForms.h"
#include "state/AppState.h"
#include "dialogs/ColoursForm.h"
#include "dialogs/DynamicScaleForm.h"
#include "dialogs/ExtractForm.h"
#include "dialogs/GoToForm.h"
#include "dialogs/FinalDynScaleForm.h"
#include "dialogs/ImageSizeForm.h"
#include "dialogs/NumBytesForm.h"
#include "dialogs/OpenKindForm.h"
#include "dialogs/PixelSizeForm.h"
#include "dialogs/ReliefForm.h"
#include "dialogs/TransferForm.h"
#include "dialogs/UTMCoordForm.h"
#include "platform/Ui.h"
#include "views/ImageWindow.h"

// Application title, shown on the task bar and in the error boxes.
inline constexpr const char* ApplicationTitle = "QUARRIX";
inline constexpr int MagnifierCursor = 30;

// The folder the file dialogs start in: on Windows C:\images; elsewhere the samples of the
// installed program, else those of the checkout it was built from.
std::string DefaultImagesFolder();

// The version of the build, as "0.1".
const char* ProgramVersion();

// The magnifier cursor "LoupeCurseur": 32 × 32, hot spot (13, 12).
platform::CursorImage MagnifierCursorImage();

class TMainForm : public AppState {
 public:
  explicit TMainForm(platform::Ui& ui);
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  platform::Ui& Ui;
  const std::string Caption = " Quarrix";
  static constexpr int DesignWidth = 817;
  static constexpr int DesignHeight = 652;

  // The Zoom tool button's state: the front end toggles it before SetZoomCursor.
  bool ZoomButtonDown = false;

  platform::FileDialog OpenImageDialog;
  platform::FileDialog OpenDemDialog;
  platform::FileDialog SaveImageDialog;
  platform::FileDialog SaveDemDialog;

  // Windows and dialogs, created once in this order after the main window itself.
  TResultImageForm ResultImageForm;
  TImageForm ImageForm;
  TImageSizeForm ImageSizeForm;
  TAuthorForm AuthorForm;
  TEnglishInfoForm EnglishInfoForm;
  TFrenchInfoForm FrenchInfoForm;
  TCopyrightForm CopyrightForm;
  TSpanishInfoForm SpanishInfoForm;
  TExtractForm ExtractForm;
  TDynamicScaleForm DynamicScaleForm;
  TNumBytesForm NumBytesForm;
  TUTMCoordForm UTMCoordForm;
  TFinalDynScaleForm FinalDynScaleForm;
  TTransferForm TransferForm;
  TPixelSizeForm PixelSizeForm;
  TOpenKindForm OpenKindForm;
  TReliefForm ReliefForm;
  TColoursForm ColoursForm;
  TGoToForm GoToForm;

  // The commands of the Files menu and of the tool bar.
  void OpenGrayToneImage();
  void OpenDem();
  void SaveExtractedImage();
  void SaveDem();
  void Transfer();
  void ExtractZone();
  // The colours dialog, and the DEMs tinted as it says.
  void ChooseColours();
  // The extraction with the zone drawn in the image window.
  void ExtractDrawnZone(const ZoneFrame& zone);
  // The cell of a point typed in map coordinates or longitude and latitude, shown and marked
  // in the image window.
  void GoTo();
  // The Open tool buttons end the transfer mode before opening, so that the raster they open
  // is shown; the Files menu's opens leave the mode as it is.
  void LeaveTransferModeAndOpenGrayToneImage();
  void LeaveTransferModeAndOpenDem();
  // A file dropped on the frame or named on the command line: opened and shown as the Open
  // tool buttons do, its kind told by its name.
  void OpenNamedFile(const std::string& path);
  // A file opened before (Files ▸ Recent): opened as it was then, without a question, and
  // shown as the Open tool buttons do. False, after an ERROR, when it is no longer there.
  bool OpenRecentFile(const std::string& path, RasterKind kind, int filterIndex);
  // Told of every file that the opens of the menus, the tool buttons, a drop, the command line
  // or the recent list open: its path, its kind and the filter of the open dialog that reads
  // that kind.
  std::function<void(const std::string& path, RasterKind kind, int filterIndex)> FileOpened;
  // Tells in the status bar whether the opens load without showing, and what the zone grids
  // hold while they hold the raster of the last transfer.
  void ShowTransferMode();
  // The magnifier while the Zoom button is down, the arrow otherwise.
  void SetZoomCursor();
  void Exit();
  // Tools menu: how the relief is shaded.
  void ShowReliefDialog();
  // Window menu.
  void CascadeWindows();
  void TileWindows();
  void ActivatePreviousWindow();
  void ActivateNextWindow();
  // The active window at the largest zoom that shows its whole raster.
  void FitActiveWindow();
  // The active window at 1:1, at the largest zoom that shows its drawn zone, one zoom step in
  // or out.
  void ZoomActiveWindowToActualSize();
  void ZoomActiveWindowToZone();
  void ZoomActiveWindowIn();
  void ZoomActiveWindowOut();
  // About menu.
  void ShowAuthor();
  void ShowCopyright();
  void ShowEnglishInfo();
  void ShowFrenchInfo();
  void ShowSpanishInfo();
};
