/*
 * Shows the open DEM and the zone cut from it, tinted by altitude or in gray. ChooseColours and
 * TintWithColourFile both end in SetTintOptions, which stores the options in main.Tint and then
 * redraws, so the pictures follow the new options. ShowDemPicture and ShowZonePicture pick the
 * grids and the ramp, and share ShowTintOrGray for the drawing.
 */
#include "commands/Commands.h"

#include "app/MainForm.h"
#include "commands/Zone.h"
#include "formats/ColourFile.h"
#include "raster/Image.h"
#include "terrain/ColourTables.h"

namespace {

// Passed as the shades when the tint is not laid over the relief.
const ByteGrid NoGrid;

// A colour of the screen as an opaque colour of a tint.
Rgba OpaqueColour(platform::Color colour) {
  // The low byte becomes the first channel: 0x204080 gives 128, 64, 32 and the opaque 255.
  const auto channel = [colour](int shift) { return static_cast<std::uint8_t>((colour >> shift) & 0xFF); };
  return {channel(0), channel(8), channel(16), 255};
}

// The tint of the altitudes in the window, as `progress` is told, the cells without data in
// the relief's no-data colour where the table names none for them; the gray relief, which
// must be there, when the tint cannot be shown.
void ShowTintOrGray(TMainForm& main, ImageWindow& window, const AltitudeRows& altitudes,
                    const ColourRamp& ramp, const ByteGrid& relief, const ByteGrid& noShade,
                    RasterSize size) {
  const ProgressFn progress = ProgressOf(main.Ui, "Tinting");
  const auto lines = static_cast<double>(size.Lines);
  const auto told = [&](int, int end) { return !progress || progress(end / lines); };
  const ByteGrid& shades = main.Tint.OverRelief ? relief : NoGrid;
  if (!window.ShowTint(altitudes, ramp.WithNoDataColour(OpaqueColour(NoDataColor)), shades, noShade,
                       main.Tint.Alpha, told))
    window.ShowGray(relief, size, size.Lines, &noShade);
}

}  // namespace

void SetTintOptions(TMainForm& main, const TintOptions& options) {
  main.Tint = options;
  ShowDemPicture(main);
  // A zone without altitudes looks the same under any tint, so it is not drawn again.
  if (HoldsDemZone(main) && HoldsImageZone(main)) ShowZonePicture(main);
}

bool TintWithColourFile(TMainForm& main, const std::string& path, ColourMatch match, bool alpha,
                        bool overRelief) {
  ColourFileRead read = ReadColourFile(path);
  // The file is read before the options change, so one that cannot be read leaves the present tint
  // in place.
  if (!read.Error.empty()) {
    ShowError(main.Ui, read.Error);
    return false;
  }
  SetTintOptions(main, {std::move(read.Entries), path, match, alpha, overRelief});
  return true;
}

void ShowDemPicture(TMainForm& main) {
  if (!main.Ui.ShowsForms() || main.TransferMode || main.SourceKind != RasterKind::Dem ||
      !main.DemRows.HasSize(main.Size) || !main.GrayRows.HasSize(main.Size))
    return;
  if (!main.Tint.Tinted()) {
    main.ImageForm.ShowGray(main.GrayRows, main.Size, main.Size.Lines, &main.GrayNoData);
    return;
  }
  ShowTintOrGray(main, main.ImageForm, main.DemRows, RasterTintRamp(main), main.GrayRows,
                 main.GrayNoData, main.Size);
}

void ShowZonePicture(TMainForm& main) {
  if (!main.Ui.ShowsForms()) return;
  TResultImageForm& window = main.ResultImageForm;
  if (!main.Tint.Tinted() || !HoldsDemZone(main)) {
    window.ShowGray(main.ExtractRows, main.ExtractSize, main.ExtractSize.Lines, &main.ExtractNoData);
    return;
  }
  // The relief of a zone that shares its altitudes may not be shaded yet, and ShowTintOrGray needs
  // it both for the shades and as the gray picture to fall back on. When shading is stopped or
  // lacks memory, the window is left as it is.
  if (ShadeZoneGray(main, ProgressOf(main.Ui, "Shading the zone")) != ZoneShading::Shaded) return;
  ShowTintOrGray(main, window, main.ExtractDemRows, ZoneTintRamp(main), main.ExtractRows,
                 main.ExtractNoData, main.ExtractSize);
}

void ChooseColours(TMainForm& main) {
  TColoursForm& form = main.ColoursForm;
  form.ShowTint(main.Tint);
  if (main.Ui.ShowModal(form) != platform::ModalResult::Ok) return;
  const bool alpha = form.Alpha;
  switch (form.Table) {
    case ColourTable::None:
      SetTintOptions(main, {});
      return;
    case ColourTable::Terrain:
      SetTintOptions(main, {TerrainColours(), form.Terrain.Caption, form.Match, alpha, form.OnRelief});
      return;
    case ColourTable::Bathymetry:
      SetTintOptions(main, {BathymetryColours(), form.Bathymetry.Caption, form.Match, alpha, form.OnRelief});
      return;
    case ColourTable::File:
      // The result needs no look here: a failure has been shown already and the tint is unchanged.
      TintWithColourFile(main, form.FilePath, form.Match, alpha, form.OnRelief);
      return;
  }
}
