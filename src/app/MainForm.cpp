#include "app/MainForm.h"

#include <array>
#include <cstdlib>

#include "commands/ExtractCommands.h"
#include "commands/OpenCommands.h"

namespace {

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

}  // namespace

std::string DefaultImagesFolder() {
#ifdef _WIN32
  return "C:\\images";
#elif defined(QUARRIX_SAMPLES_DIR)
  return QUARRIX_SAMPLES_DIR;
#else
  return ".";
#endif
}

platform::CursorImage LoupeCurseur() {
  // A magnifying glass: a ring of radius 8 around (13, 12) and a handle towards the lower
  // right. Drawn black with a white rim so it shows on any background.
  platform::CursorImage image;
  image.HotX = 13;
  image.HotY = 12;
  auto set = [](std::array<std::uint32_t, 32>& rows, int x, int y) {
    if (x >= 0 && x < 32 && y >= 0 && y < 32) rows[y] |= 1u << (31 - x);
  };
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int dx = x - 13, dy = y - 12;
      const int d2 = dx * dx + dy * dy;
      const bool ring = d2 >= 7 * 7 && d2 <= 9 * 9;
      const bool handle = x >= 19 && y >= 18 && x <= 28 && y <= 27 && std::abs((x - y) - 1) <= 1;
      const bool rim = (d2 >= 6 * 6 && d2 <= 10 * 10) ||
                       (x >= 18 && y >= 17 && x <= 29 && y <= 28 && std::abs((x - y) - 1) <= 2);
      if (ring || handle) set(image.Shape, x, y);
      else if (rim) set(image.Mask, x, y);
    }
  return image;
}

TMainForm::TMainForm(platform::Ui& ui)
    : Ui(ui),
      OpenPictureDialog(MakeDialog(platform::FileDialog::Kind::Open, "OPEN IMAGE",
                                   "Raw Image [*.raw]|*.raw|Bitmap [*.bmp]|*.bmp|Image Ascii [*.asc]|*.asc",
                                   true, true)),
      OpenDialog(MakeDialog(platform::FileDialog::Kind::Open, "OPEN DEM",
                            "DEM integer 2 [*_m2.raw]|*_m2.raw|DEM integer 4 [*_m4.raw]|*_m4.raw|"
                            "DEM Raster [*.raw]|*.raw|DEM Ascii [*.asc]|*.asc",
                            false, false)),
      SavePictureDialog1(MakeDialog(platform::FileDialog::Kind::Save, "SAVE RESULT",
                                    "Raster Images [*.raw]|*.raw|Bitmaps [*.bmp]|*.bmp|Ascii Format [*.asc]|*.asc",
                                    true, false)),
      SaveDialog(MakeDialog(platform::FileDialog::Kind::Save,
                            "SAVE DEM [registration without any extension]",
                            "DEM integer 2 [*_m2.raw]|*_m2.raw|DEM integer 4 [*_m4.raw]|*_m4.raw|DEM ascii [*.asc]|*.asc",
                            false, false)),
      ResultImageForm(*this, ui, ZoomSpeedButtonDown),
      ImageForm(*this, ui, ZoomSpeedButtonDown),
      ImageSizeForm(*this, ui),
      ExtractForm(*this, ui),
      DynamicScaleForm(*this, ui),
      NumBytesForm(*this, ui),
      UTMCoordForm(*this, ui),
      FinalDynScaleForm(*this, ui),
      TransferForm(*this, ui),
      PixelSizeForm(*this, ui) {
  Ui.RegisterCursor(MagnifierCursor, LoupeCurseur());
  Ui.SetCursor(platform::CursorArrow);
  SourceKind = RasterKind::None;
}

void TMainForm::OpenClick() { OpenGrayToneImage(*this); }
void TMainForm::OpenDigitalElevationModelClick() { OpenDem(*this); }
void TMainForm::ExitClick() { Ui.CloseMainWindow(); }
void TMainForm::Cascade1Click() { Ui.RunWindowCommand(platform::WindowCommand::Cascade); }
void TMainForm::Tile1Click() { Ui.RunWindowCommand(platform::WindowCommand::Tile); }
void TMainForm::Previous1Click() { Ui.RunWindowCommand(platform::WindowCommand::Previous); }
void TMainForm::Next1Click() { Ui.RunWindowCommand(platform::WindowCommand::Next); }
void TMainForm::AuthorClick() { Ui.ShowModal(AuthorForm); }
void TMainForm::CopyrigthClick() { Ui.ShowModal(CopyrigthForm); }
void TMainForm::EnglishClick() { Ui.ShowModal(EnglishInfoForm); }
void TMainForm::FrenchClick() { Ui.ShowModal(FrenchInfoForm); }
void TMainForm::SpanishClick() { Ui.ShowModal(SpanishInfoForm); }

void TMainForm::OpenSpeedButtonClick() {
  TransferMode = false;
  OpenGrayToneImage(*this);
}

void TMainForm::OpenDEMSpeedButtonClick() {
  TransferMode = false;
  OpenDem(*this);
}

void TMainForm::SaveExtractSpeedButtonClick() { SaveExtractedImage(*this); }
void TMainForm::SaveDEMSpeedButtonClick() { SaveDem(*this); }
void TMainForm::TransferSpeedButtonClick() { Transfer(*this); }

void TMainForm::ZoomSpeedButtonClick() {
  Ui.SetCursor(ZoomSpeedButtonDown ? MagnifierCursor : platform::CursorArrow);
}

void TMainForm::NumericalTreatmentSpeedButtonClick() { NumericalExtraction(*this); }
void TMainForm::ExitSpeedButtonClick() { Ui.CloseMainWindow(); }
