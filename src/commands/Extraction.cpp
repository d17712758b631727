#include "commands/ExtractCommands.h"

#include <cstring>
#include <utility>

#include "app/MainForm.h"
#include "commands/Zone.h"
#include "raster/Image.h"

namespace {

constexpr const char* ResultCaptionText = " EXTRACTED ZONE ";
constexpr const char* NoRasterText =
    "No raster is open: open a gray-tone image or a DEM before the extraction";

ZoneFrame FrameOf(const TExtractForm& form) {
  ZoneFrame frame;
  frame.FirstLine = form.FirstLine;
  frame.LastLine = form.LastLine;
  frame.FirstColumn = form.FirstColumn;
  frame.LastColumn = form.LastColumn;
  return frame;
}

// The grids of the open raster are there, at its size: GrayRows for an image, GrayRows (the
// relief) and DemRows for a DEM.
bool RasterIsOpen(const TMainForm& main) {
  if (main.SourceKind != 1 && main.SourceKind != 2) return false;
  if (!main.GrayRows.HasSize(main.NumColumns, main.NumLines)) return false;
  return main.SourceKind == 1 || main.DemRows.HasSize(main.NumColumns, main.NumLines);
}

// Shows the zone's gray tones in the result window, in front, under " EXTRACTED ZONE ".
void ShowZone(TMainForm& main, IMAGE& picture) {
  FillGray(picture, 255);
  main.ResultCaption = ResultCaptionText;
  const auto rowBytes = static_cast<std::size_t>(main.ExtractColumns);
  for (int line = 0; line < main.ExtractLines; ++line)
    std::memcpy(picture.Rows[line], main.ExtractRows[line], rowBytes);
  TResultImageForm& window = main.ResultImageForm;
  if (platform::WindowHost* host = window.Host()) host->SetCaption(main.ResultCaption);
  window.ShowImage(picture);
  if (platform::WindowHost* host = window.Host()) host->BringToFront();
}

// Cuts the dialog's frame out of the open raster: the gray tones always, the altitudes of a
// DEM too. Nothing changes when the frame does not fit or memory runs out.
void CutZone(TMainForm& main, bool dem) {
  if (!RasterIsOpen(main) || (dem && main.SourceKind != 2)) {
    ShowError(main.Ui, NoRasterText);
    return;
  }
  const ZoneFrame frame = FrameOf(main.ExtractForm);
  const std::string misfit = FrameMisfitText(frame, main.NumLines, main.NumColumns);
  if (!misfit.empty()) {
    ShowError(main.Ui, misfit);
    return;
  }
  const auto lines = static_cast<std::int32_t>(FrameLines(frame));
  const auto columns = static_cast<std::int32_t>(FrameColumns(frame));
  ByteGrid gray = CopyZone(main.GrayRows, frame);
  DoubleGrid altitudes = dem ? CopyZone(main.DemRows, frame) : DoubleGrid{};
  IMAGE picture(columns, lines, 0);
  if (!gray || (dem && !altitudes) || !picture.Ok()) {
    ShowError(main.Ui, "The zone cannot be extracted: " +
                           NoMemoryText(lines, columns, dem ? 2 + sizeof(double) : 2));
    return;
  }

  PutZone(main, frame, std::move(gray), dem);
  if (dem) PutZoneAltitudes(main, std::move(altitudes));
  ShowZone(main, picture);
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
  if (form.Cancelled != 1) {
    if (main.SourceKind == 1)
      ExtractImageZone(main);
    else
      ExtractDemZone(main);
  }
  form.Cancelled = 0;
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
