#include "commands/Commands.h"

#include <utility>

#include "app/MainForm.h"
#include "commands/Zone.h"
#include "views/PointerInfo.h"

namespace {

constexpr const char* NoImageText =
    "No raster is open to transfer: the image was not opened, and nothing is saved";
constexpr const char* NoDemText =
    "No DEM is open to transfer: the DEM was not opened, and nothing is saved";

// The zone grids now hold the whole raster: the result window no longer shows the zone cut
// before, and says what they hold.
void ShowTransferredZone(TMainForm& main) {
  main.ExtractFromTransfer = true;
  std::string caption = TransferredZoneText(main.ExtractSize);
  caption.insert(caption.begin(), ' ');
  main.ResultCaption = std::move(caption);
  if (main.Ui.ShowsForms()) main.ResultImageForm.Clear();
}

// No type was ever chosen: the zone grids only become blank grids of the open raster's size.
void BlankZone(TMainForm& main) {
  ByteGrid gray = NewByteGrid(main.Size);
  AltitudeRows altitudes(NewDoubleGrid(main.Size));
  if (!gray || !altitudes) {
    ShowError(main.Ui, "The zone grids cannot be replaced: " +
                           NoMemoryText(main.Size, 1 + sizeof(double)));
    return;
  }
  PutZone(main, WholeFrame(main.Size), std::move(gray), false);
  main.ZoneRange.Get();  // as in TransferImage
  main.ExtractDemRows = std::move(altitudes);
  ShowTransferredZone(main);
}

// The whole open image (or a DEM's relief) into the zone grids, then Save Extracted Image.
void TransferImage(TMainForm& main) {
  const bool open = main.SourceKind == RasterKind::GrayToneImage
                        ? main.GrayRows.HasSize(main.Size)
                        : main.SourceKind == RasterKind::Dem && main.DemRows.HasSize(main.Size);
  if (!open || !main.Size.HasCells()) {
    ShowError(main.Ui, NoImageText);
    return;
  }
  const ZoneFrame whole = WholeFrame(main.Size);
  if (!CutZoneOfRaster(main, whole, false)) {
    ShowError(main.Ui, "The raster cannot be transferred: " + NoMemoryText(main.Size, 1));
    return;
  }
  // An image zone has no altitudes: none are held. The range of the last DEM zone stays; it
  // is computed now, so as not to hold the altitudes it is computed from.
  main.ZoneRange.Get();
  main.ExtractDemRows = {};
  ShowTransferredZone(main);
  SaveExtractedImage(main, whole);
}

// The whole open DEM into the zone grids, with its relief and its altitude range, then
// Save DEM.
void TransferDem(TMainForm& main) {
  if (main.SourceKind != RasterKind::Dem || !main.Size.HasCells() ||
      !main.DemRows.HasSize(main.Size)) {
    ShowError(main.Ui, NoDemText);
    return;
  }
  const ZoneFrame whole = WholeFrame(main.Size);
  if (!CutZoneOfRaster(main, whole, true)) {
    ShowError(main.Ui, "The DEM cannot be transferred: " +
                           NoMemoryText(main.Size, 1 + sizeof(double)));
    return;
  }
  ShowTransferredZone(main);
  SaveDem(main, whole);
}

}  // namespace

std::string TransferredZoneText(RasterSize size) {
  std::string text = "The zone holds the raster of the last transfer: ";
  text += LinesAndColumnsText(size);
  return text;
}

void Transfer(TMainForm& main) {
  main.Ui.ShowModal(main.TransferForm);
  OpenOutcome opened = OpenOutcome::NoFileChosen;
  switch (main.TransferForm.InputType) {
    // A file that was chosen and not opened is not replaced by the raster open before.
    case RasterKind::GrayToneImage:
      opened = OpenGrayToneImage(main);
      if (opened == OpenOutcome::Opened || opened == OpenOutcome::NoFileChosen) TransferImage(main);
      break;
    case RasterKind::Dem:
      opened = OpenDem(main);
      if (opened == OpenOutcome::Opened || opened == OpenOutcome::NoFileChosen) TransferDem(main);
      break;
    default:
      BlankZone(main);
      break;
  }
  // From now on the opens load without showing, until an Open tool button is used.
  if (opened != OpenOutcome::Stopped) main.TransferMode = true;
}
