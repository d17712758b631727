#include "commands/Commands.h"

#include <optional>
#include <utility>
#include <vector>

#include "app/MainForm.h"
#include "commands/Locate.h"
#include "commands/Zone.h"
#include "formats/TextNumbers.h"
#include "raster/Image.h"

namespace {

constexpr const char* ResultCaptionText = " EXTRACTED ZONE ";
constexpr const char* NoRasterText =
    "No raster is open: open a gray-tone image or a DEM before the extraction";

// "\nthe first line ("abc") is not a number" for each edit of the frame whose text does not
// begin with a whole number; "" when all of them do. An empty edit stands for 0.
std::string NotNumberMisfits(const TExtractForm& form) {
  const std::pair<const platform::Edit*, const char*> edits[] = {
      {&form.FirstLineEdit, "first line"},
      {&form.FirstColumnEdit, "first column"},
      {&form.LastLineEdit, "last line"},
      {&form.LastColumnEdit, "last column"}};
  std::string misfits;
  for (const auto& [edit, name] : edits)
    if (text::SkipSpace(edit->Text, 0) < edit->Text.size() && !text::ParseInt(edit->Text).Ok)
      misfits += std::string("\nthe ") + name + " (\"" + edit->Text + "\") is not a number";
  return misfits;
}

// The grid of the open raster is there, at its size: GrayRows for an image, DemRows for a DEM.
bool RasterIsOpen(const TMainForm& main) {
  if (main.SourceKind == RasterKind::GrayToneImage) return main.GrayRows.HasSize(main.Size);
  return main.SourceKind == RasterKind::Dem && main.DemRows.HasSize(main.Size);
}

// Shows the zone's gray tones (or tint) in the result window, in front, under " EXTRACTED ZONE ".
void ShowZone(TMainForm& main) {
  main.ResultCaption = ResultCaptionText;
  main.ExtractFromTransfer = false;
  if (!main.Ui.ShowsForms()) return;
  TResultImageForm& window = main.ResultImageForm;
  if (platform::WindowHost* host = window.Host()) host->SetCaption(main.ResultCaption);
  ShowZonePicture(main);
  if (platform::WindowHost* host = window.Host()) host->BringToFront();
}

// The frame of the zone the dialog gives: its lines and columns, or the cells of its extent;
// none, after an ERROR, when they do not fit the raster.
std::optional<ZoneFrame> DialogFrame(TMainForm& main) {
  const TExtractForm& form = main.ExtractForm;
  const TExtractForm::ZoneGiven given = form.Given();
  if (given != TExtractForm::ZoneGiven::LinesAndColumns) {
    const bool degrees = given == TExtractForm::ZoneGiven::LongitudeLatitude;
    const std::optional<std::vector<double>> corners = TypedCoordinates(form.ExtentEdit.Text, 4);
    if (!corners) {
      std::string error = "The extent must be four numbers ";
      error += degrees ? "WEST, SOUTH, EAST, NORTH in degrees" : "XMIN, YMIN, XMAX, YMAX";
      error += ", not \"";
      error += form.ExtentEdit.Text;
      error += "\"";
      ShowError(main.Ui, error);
      return std::nullopt;
    }
    const std::vector<double>& c = *corners;
    return ShowZoneOfExtent(main, main.Ui, {c[0], c[1], c[2], c[3]}, degrees ? "EPSG:4326" : "");
  }
  const ZoneFrame frame = form.Frame();
  // A text that is not a number stands for no line or column at all, not for 0.
  const std::string notNumbers = NotNumberMisfits(form);
  const std::string misfit = notNumbers.empty() ? FrameMisfitText(frame, main.Size)
                                                : ZoneMisfitText(main.Size, notNumbers);
  if (!misfit.empty()) {
    ShowError(main.Ui, misfit);
    return std::nullopt;
  }
  return frame;
}

// Cuts the dialog's zone out of the open raster: the gray tones always, the altitudes of a
// DEM too. Nothing changes when the zone does not fit or memory runs out.
void CutZone(TMainForm& main, bool dem) {
  if (!RasterIsOpen(main) || (dem && main.SourceKind != RasterKind::Dem)) {
    ShowError(main.Ui, NoRasterText);
    return;
  }
  const std::optional<ZoneFrame> dialogFrame = DialogFrame(main);
  if (!dialogFrame) return;
  const ZoneFrame& frame = *dialogFrame;
  const RasterSize size = FrameSize(frame);
  // room for the picture of the result window, when it is seen
  const bool shown = main.Ui.ShowsForms();
  if ((shown && !CheckMemory(size, GrayPictureBytes(size)).empty()) ||
      !CutZoneOfRaster(main, frame, dem) ||
      (shown && ShadeZoneGray(main) != ZoneShading::Shaded)) {
    ShowError(main.Ui, "The zone cannot be extracted: " + NoMemoryText(size, 2));
    return;
  }
  ShowZone(main);
  CautionIfRasterLostCells(main, main.Ui);
}

}  // namespace

void ExtractZone(TMainForm& main) {
  // With no raster every last value would be refused and nothing could be copied.
  if (!RasterIsOpen(main)) {
    ShowError(main.Ui, NoRasterText);
    main.Ui.SetCursor(platform::CursorArrow);
    return;
  }
  TExtractForm& form = main.ExtractForm;
  main.Ui.ShowModal(form);
  if (!form.Cancelled) {
    if (main.SourceKind == RasterKind::GrayToneImage)
      ExtractImageZone(main);
    else
      ExtractDemZone(main);
  }
  form.Cancelled = false;
}

// The dialog opens with the lines and columns of the zone drawn.
void ExtractDrawnZone(TMainForm& main, const ZoneFrame& zone) {
  if (RasterIsOpen(main)) {
    main.ExtractForm.Choose(TExtractForm::ZoneGiven::LinesAndColumns);
    main.ExtractForm.SetFrame(zone);
  }
  ExtractZone(main);
}

// Both end with the arrow, whether the zone was extracted or refused.
void ExtractImageZone(TMainForm& main) {
  CutZone(main, false);
  main.Ui.SetCursor(platform::CursorArrow);
}

void ExtractDemZone(TMainForm& main) {
  CutZone(main, true);
  main.Ui.SetCursor(platform::CursorArrow);
}
