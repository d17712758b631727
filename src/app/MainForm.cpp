/*
 * Builds the main form and turns each user action into a call on a free command function or on the
 * Ui. The constructor sets up the file dialogs and child forms, and ties the image window to the
 * extraction dialog through two callbacks. Commands receive the form itself, which is also the
 * shared application state, and work on its fields, dialogs and windows. Opens pass through one
 * helper that reports how they ended, while transfers and extractions refresh the status bar
 * afterwards. The tool-button, named-file and recent-file opens first switch the transfer mode
 * off.
 */
#include "app/MainForm.h"

#include <array>
#include <cstdlib>

#include "commands/Commands.h"
#include "formats/GdalRaster.h"
#include "views/PointerInfo.h"
#include "platform/CommandLine.h"
#include "platform/File.h"

namespace {

// The entries of the file dialogs for the rasters read or written through GDAL, in a build
// that has it.
std::string WhenGdalBuiltIn(const std::string& entries) { return GdalBuiltIn() ? entries : ""; }
// Begins with a bar because it is appended to a list of "label|patterns" pairs. It comes last, so
// the entries before it keep their filter index whether or not GDAL is built in: for OPEN DEM
// those are 1 to 4, and this one is 5.
constexpr const char* GdalDemFilter =
    "|GeoTIFF and other rasters (*.tif *.tiff *.hgt *.img *.vrt \u2026)"
    "|*.tif;*.tiff;*.hgt;*.img;*.vrt;*.dem;*.dt0;*.dt1;*.dt2;*.bil;*.nc;*.jp2";

// One flag sets both existence checks, so a dialog either demands an existing folder and file or
// demands neither. Of the four dialogs only OPEN IMAGE demands them; for a DEM a mistyped path
// gets past the dialog's own check.
platform::FileDialog MakeDialog(platform::FileDialog::Kind kind, std::string title,
                                std::string filter, bool picturePreview, bool fileMustExist) {
  platform::FileDialog dialog;
  dialog.DialogKind = kind;
  dialog.Title = std::move(title);
  dialog.Filter = std::move(filter);
  dialog.InitialDir = DefaultImagesFolder();
  dialog.PicturePreview = picturePreview;
  dialog.FileMustExist = fileMustExist;
  dialog.PathMustExist = fileMustExist;
  return dialog;
}

#if !defined(_WIN32) && defined(QUARRIX_INSTALLED_SAMPLES_DIR)
// The samples of an installed program: QUARRIX_INSTALLED_SAMPLES_DIR is their folder relative
// to the one that holds the executable ("../share/quarrix/samples"). Empty when the program
// does not lie where it was installed.
std::string InstalledSamplesFolder() {
  std::string folder = platform::ProgramFolder();
  std::string relative = QUARRIX_INSTALLED_SAMPLES_DIR;
  // Each leading "../" removes one folder from the end of the program's path. With the program in
  // /usr/bin and "../share/quarrix/samples", one pass leaves /usr and "share/quarrix/samples",
  // joined below as /usr/share/quarrix/samples.
  while (!folder.empty() && relative.rfind("../", 0) == 0) {
    const std::size_t separator = folder.rfind('/');
    // A parent that would be the root, as for /bin, becomes the empty string, which ends the loop
    // and gives no samples folder.
    folder = separator == std::string::npos || separator == 0 ? "" : folder.substr(0, separator);
    relative.erase(0, 3);
  }
  if (folder.empty()) return "";
  const std::string samples = folder + "/" + relative;
  return platform::IsFolder(samples) ? samples : "";
}
#endif

}  // namespace

// The installed samples are looked for at run time, so a program moved elsewhere falls through to
// the folder fixed at build time, or to the current folder when the build names none. The Windows
// path is returned without checking that it exists.
std::string DefaultImagesFolder() {
#ifdef _WIN32
  return "C:\\images";
#else
#ifdef QUARRIX_INSTALLED_SAMPLES_DIR
  if (std::string installed = InstalledSamplesFolder(); !installed.empty()) return installed;
#endif
#ifdef QUARRIX_SAMPLES_DIR
  return QUARRIX_SAMPLES_DIR;
#else
  return ".";
#endif
#endif
}

const char* ProgramVersion() { return QUARRIX_VERSION; }

platform::CursorImage MagnifierCursorImage() {
  // A magnifying glass: a ring of radius 8 around (13, 12) and a handle towards the lower
  // right. Drawn black with a white rim so it shows on any background.
  platform::CursorImage image;
  image.HotX = 13;
  image.HotY = 12;
  // Each row is one 32-bit word with its leftmost pixel in the highest bit: x = 0 sets bit 31, x =
  // 13 sets bit 18.
  auto set = [](std::array<std::uint32_t, 32>& rows, int x, int y) {
    if (x >= 0 && x < 32 && y >= 0 && y < 32) rows[y] |= 1u << (31 - x);
  };
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int dx = x - 13, dy = y - 12;
      // Squared distances avoid a square root. The pixel (21, 12) gives 64, within 49 to 81, so it
      // is on the ring; (19, 12) gives 36, so it is only rim. Inside the lens, below 36, neither
      // plane is set.
      const int d2 = dx * dx + dy * dy;
      const bool ring = d2 >= 7 * 7 && d2 <= 9 * 9;
      // The handle is a diagonal three pixels wide, where x - y is 0, 1 or 2; its rim widens that
      // to -1 to 3 and starts and ends one pixel further out.
      const bool handle = x >= 19 && y >= 18 && x <= 28 && y <= 27 && std::abs((x - y) - 1) <= 1;
      const bool rim = (d2 >= 6 * 6 && d2 <= 10 * 10) ||
                       (x >= 18 && y >= 17 && x <= 29 && y <= 28 && std::abs((x - y) - 1) <= 2);
      // The rim's ranges also cover the ring and handle, so the black shape is tested first; a
      // pixel thus goes into one plane at most.
      if (ring || handle) set(image.Shape, x, y);
      else if (rim) set(image.Mask, x, y);
    }
  return image;
}

// Members are built in the order the header declares them, not in the order of this list. The
// forms receive a main form still under construction: its state, the zoom flag and the file
// dialogs are ready, but forms declared later are not, so a form's constructor must not use them.
TMainForm::TMainForm(platform::Ui& ui)
    : Ui(ui),
      OpenImageDialog(MakeDialog(platform::FileDialog::Kind::Open, "OPEN IMAGE",
                                 "Raw Image [*.raw]|*.raw|Bitmap [*.bmp]|*.bmp|Image Ascii [*.asc]|*.asc" +
                                     WhenGdalBuiltIn("|8-bit GeoTIFF (*.tif *.tiff)|*.tif;*.tiff"),
                                 true, true)),
      OpenDemDialog(MakeDialog(platform::FileDialog::Kind::Open, "OPEN DEM",
                               "DEM integer 2 [*_m2.raw]|*_m2.raw|DEM integer 4 [*_m4.raw]|*_m4.raw|"
                               "DEM Raster [*.raw]|*.raw|DEM Ascii [*.asc]|*.asc" +
                                   WhenGdalBuiltIn(GdalDemFilter),
                               false, false)),
      SaveImageDialog(MakeDialog(platform::FileDialog::Kind::Save, "SAVE RESULT",
                                 "Raster Images [*.raw]|*.raw|Bitmaps [*.bmp]|*.bmp|Ascii Format [*.asc]|*.asc|"
                                 "PNG [*.png]|*.png" + WhenGdalBuiltIn("|GeoTIFF [*.tif]|*.tif"),
                                 true, false)),
      SaveDemDialog(MakeDialog(platform::FileDialog::Kind::Save,
                               "SAVE DEM [registration without any extension]",
                               "DEM integer 2 [*_m2.raw]|*_m2.raw|DEM integer 4 [*_m4.raw]|*_m4.raw|DEM ascii [*.asc]|*.asc" +
                                   WhenGdalBuiltIn("|GeoTIFF [*.tif]|*.tif"),
                               false, false)),
      ResultImageForm(*this, ui, ZoomButtonDown),
      ImageForm(*this, ui, ZoomButtonDown),
      ImageSizeForm(*this, ui),
      ExtractForm(*this, ui),
      DynamicScaleForm(*this, ui),
      NumBytesForm(*this, ui),
      UTMCoordForm(*this, ui),
      FinalDynScaleForm(*this, ui),
      TransferForm(*this, ui),
      PixelSizeForm(*this, ui),
      ReliefForm(*this, ui),
      ColoursForm(*this, ui),
      GoToForm(*this, ui) {
  // Registered here so that SetZoomCursor can later select the magnifier by its number alone.
  Ui.RegisterCursor(MagnifierCursor, MagnifierCursorImage());
  Ui.SetCursor(platform::CursorArrow);
  SourceKind = RasterKind::None;
  // The two callbacks link drawing and typing in both directions. They hold this form's address,
  // which stays right because the form cannot be copied.
  ImageForm.ZoneDrawn = [this](const ZoneFrame& zone) { ExtractDrawnZone(zone); };
  // The zone drawn follows the frame as it is typed.
  ExtractForm.OnFrameChange = [this] { ImageForm.MoveDrawnZone(ExtractForm.Frame()); };
}

namespace {

// An open that the user cancelled in its file dialog, or stopped while it read, says so; one
// that opened its file tells FileOpened. Gives the outcome back.
OpenOutcome TellHowTheOpenEnded(TMainForm& main, OpenOutcome outcome) {
  // Other outcomes, such as NoSuchFile, get no message here.
  if (outcome == OpenOutcome::NoFileChosen || outcome == OpenOutcome::Stopped)
    ShowCancelled(main.Ui, "The open");
  // FileOpened may be left unset, and calling an empty std::function would throw.
  if (outcome == OpenOutcome::Opened && main.FileOpened) {
    // Each kind of raster has its own open dialog, so the kind decides whose filter index is
    // reported, even when the file was opened by name or from the recent list.
    const bool image = main.SourceKind == RasterKind::GrayToneImage;
    main.FileOpened(main.SourcePath, main.SourceKind,
                    image ? main.OpenImageDialog.FilterIndex : main.OpenDemDialog.FilterIndex);
  }
  return outcome;
}

// The opens of the tool buttons, of a file named and of a recent file show what they open.
void LeaveTransferMode(TMainForm& main) {
  main.TransferMode = false;
  main.ShowTransferMode();
}

}  // namespace

// The leading :: selects the free command function; inside the class the bare name would find this
// member, which takes no argument.
void TMainForm::OpenGrayToneImage() { TellHowTheOpenEnded(*this, ::OpenGrayToneImage(*this)); }
void TMainForm::OpenDem() { TellHowTheOpenEnded(*this, ::OpenDem(*this)); }
void TMainForm::SaveExtractedImage() { ::SaveExtractedImage(*this); }
void TMainForm::SaveDem() { ::SaveDem(*this); }
void TMainForm::Transfer() {
  ::Transfer(*this);
  // The command may change the transfer mode or what the zone grids hold, and the status text is
  // made from both.
  ShowTransferMode();
}
void TMainForm::ExtractZone() {
  ::ExtractZone(*this);
  ShowTransferMode();
}
void TMainForm::ChooseColours() { ::ChooseColours(*this); }
void TMainForm::ExtractDrawnZone(const ZoneFrame& zone) {
  ::ExtractDrawnZone(*this, zone);
  ShowTransferMode();
}
void TMainForm::GoTo() { ::GoTo(*this); }

void TMainForm::LeaveTransferModeAndOpenGrayToneImage() {
  LeaveTransferMode(*this);
  OpenGrayToneImage();
}

// The mode is ended before the file dialog appears, so it stays off even when the user then
// cancels.
void TMainForm::LeaveTransferModeAndOpenDem() {
  LeaveTransferMode(*this);
  OpenDem();
}

void TMainForm::OpenNamedFile(const std::string& path) {
  LeaveTransferMode(*this);
  TellHowTheOpenEnded(*this, ::OpenNamedFile(*this, path));
}

// Only NoSuchFile gives false. An open that was stopped or ended in another way still gives true,
// so the result does not mean that the raster is open.
bool TMainForm::OpenRecentFile(const std::string& path, RasterKind kind, int filterIndex) {
  LeaveTransferMode(*this);
  const ChosenFile chosen{path, filterIndex};
  return TellHowTheOpenEnded(*this, OpenChosenFile(*this, kind, chosen)) != OpenOutcome::NoSuchFile;
}

// With both parts present they are joined by ". "; with neither, the empty text clears the panel.
void TMainForm::ShowTransferMode() {
  std::string text = TransferMode ? "Transfer mode: the Files menu opens without showing" : "";
  // Tested apart from TransferMode: leaving the mode does not reset this flag, so the note on the
  // zone can outlast the mode.
  if (ExtractFromTransfer) {
    if (!text.empty()) text += ". ";
    text += TransferredZoneText(ExtractSize);
  }
  Ui.SetStatusText(status_panel::TransferMode, text);
}

// Reads the button's state without changing it, so the toggle must come first.
void TMainForm::SetZoomCursor() {
  Ui.SetCursor(ZoomButtonDown ? MagnifierCursor : platform::CursorArrow);
}

void TMainForm::Exit() { Ui.CloseMainWindow(); }
void TMainForm::ShowReliefDialog() { ::ShowReliefDialog(*this); }
// The window commands hold no logic here: the Ui is given the command and finds the window it
// applies to.
void TMainForm::CascadeWindows() { Ui.RunWindowCommand(platform::WindowCommand::Cascade); }
void TMainForm::TileWindows() { Ui.RunWindowCommand(platform::WindowCommand::Tile); }
void TMainForm::ActivatePreviousWindow() { Ui.RunWindowCommand(platform::WindowCommand::Previous); }
void TMainForm::ActivateNextWindow() { Ui.RunWindowCommand(platform::WindowCommand::Next); }
void TMainForm::FitActiveWindow() { Ui.RunWindowCommand(platform::WindowCommand::Fit); }
void TMainForm::ZoomActiveWindowToActualSize() {
  Ui.RunWindowCommand(platform::WindowCommand::ActualSize);
}
void TMainForm::ZoomActiveWindowToZone() { Ui.RunWindowCommand(platform::WindowCommand::ZoomToZone); }
void TMainForm::ZoomActiveWindowIn() { Ui.RunWindowCommand(platform::WindowCommand::ZoomIn); }
void TMainForm::ZoomActiveWindowOut() { Ui.RunWindowCommand(platform::WindowCommand::ZoomOut); }
void TMainForm::ShowAuthor() { Ui.ShowModal(AuthorForm); }
void TMainForm::ShowCopyright() { Ui.ShowModal(CopyrightForm); }
void TMainForm::ShowEnglishInfo() { Ui.ShowModal(EnglishInfoForm); }
void TMainForm::ShowFrenchInfo() { Ui.ShowModal(FrenchInfoForm); }
void TMainForm::ShowSpanishInfo() { Ui.ShowModal(SpanishInfoForm); }
