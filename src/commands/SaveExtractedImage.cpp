#include "commands/Commands.h"

#include <functional>
#include <string>

#include "app/MainForm.h"
#include "commands/SaveFiles.h"
#include "commands/Zone.h"
#include "formats/AsciiGrid.h"
#include "formats/DescriptiveFile.h"
#include "formats/Bmp.h"
#include "formats/GdalRaster.h"
#include "formats/OutputFile.h"
#include "formats/Png.h"
#include "formats/RawRows.h"
#include "formats/SafeOutput.h"

namespace {

// The progress of the shading of a zone's relief saved as `base`.
ProgressFn ShadingProgress(TMainForm& main, const std::string& base) {
  return ProgressOf(main.Ui, "Shading " + base);
}

// Filter 1: base.raw and its descriptive file base.txt, both or neither. A relief left for
// later is written as it is shaded, its lines in order as soon as they are done.
FileResult SaveRawImage(TMainForm& main, const std::string& base, const ZoneFrame& frame) {
  main.OutputName = base + ".raw";
  const auto writeRaw = [&](PendingFile& pending) -> FileResult {
    if (main.ExtractRows.HasSize(main.ExtractSize))
      return WriteRawRows(pending, main.ExtractRows, WriteProgress(main.Ui, main.OutputName));
    OutputFile file(pending);
    RawRowsWriter writer(file);
    const ZoneShading shading =
        ShadeZoneGray(main, ShadingProgress(main, base), [&](const ByteGrid& gray, int, int end) {
          return writer.Made(gray, end);
        });
    if (shading == ZoneShading::NoMemory)
      return {false, "cannot save the zone: " + NoMemoryText(main.ExtractSize, 1)};
    if (shading == ZoneShading::Stopped && !file.Failed()) return file.Cancel();
    return file.Close();
  };
  return SaveFilePair(
      main.OutputName, writeRaw,
      base + ".txt",
      [&](PendingFile& file) {
        return WriteImageDescriptiveFile(file, main.ExtractSize, frame);
      });
}

// Filter 2: base.bmp, 8 bits per pixel with the gray palette.
FileResult SaveBmp(TMainForm& main, const std::string& base) {
  main.OutputName = base + ".bmp";
  // Checked before SaveFile, so that a zone BMP cannot hold leaves no output begun.
  const std::string problem = BmpSizeProblem(main.ExtractSize, ImageKind::Gray);
  if (!problem.empty()) return {false, "cannot save " + main.OutputName + ": " + problem};
  return SaveFile(main.OutputName, [&](PendingFile& file) {
    return WriteBmpFile(file, main.ExtractRows, main.ExtractSize, ImageKind::Gray, nullptr,
                        WriteProgress(main.Ui, main.OutputName));
  });
}

// Filter 3: base.asc, with the corner and cell size asked in the UTM and pixel-size dialogs.
FileResult SaveAsciiImage(TMainForm& main, const std::string& base, const ZoneFrame& frame) {
  return SaveAsciiGrid(
      main, base, frame, {.AskCorner = true, .AskCellSize = true},
      [&](PendingFile& file, const Corner& corner) {
        // The cell size is read when the writer runs, not when it is made, so it is the one given
        // in the dialog.
        return WriteAsciiImage(file, main.ExtractRows, corner.X, corner.Y,
                               main.ExtractGeoreference.PixelSize,
                               WriteProgress(main.Ui, main.OutputName));
      });
}

// The zone's relief is a hillshade of the terrain tools, whose shades are 1 to 255.
bool ZoneReliefHasNoDataZero(const TMainForm& main) {
  return main.ExtractReliefMethod != ReliefMethod::Standard;
}

// Writes the zone's picture as the PNG and GeoTIFF saves carry it: the colours of a DEM zone,
// 3 or 4 bands, while the DEMs are tinted, tinted now; the gray tones otherwise. `tinted`
// tells the writer which.
FileResult WithZonePicture(TMainForm& main, const std::string& target,
                           const std::function<FileResult(const ByteGrid& grid, int bands, bool tinted)>& write) {
  if (!main.Tint.Tinted() || !HoldsDemZone(main)) return write(main.ExtractRows, 1, false);
  const ZoneTint tint = TintZone(main, ProgressOf(main.Ui, "Tinting " + target));
  if (tint.Status == ZoneShading::Stopped) return {false, "", true};
  const int bands = main.Tint.Channels();
  if (tint.Status == ZoneShading::NoMemory)
    return {false, "cannot save the zone: " + NoMemoryText(main.ExtractSize, static_cast<std::size_t>(bands))};
  return write(tint.Colours, bands, true);
}

// Filter 4: base.png, 8-bit gray, or RGB or RGBA when tinted.
FileResult SavePng(TMainForm& main, const std::string& base) {
  main.OutputName = base + ".png";
  return WithZonePicture(main, main.OutputName, [&](const ByteGrid& grid, int bands, bool) {
    return SaveFile(main.OutputName, [&](PendingFile& file) {
      return WritePngFile(file, grid, main.ExtractSize, bands, WriteProgress(main.Ui, main.OutputName));
    });
  });
}

// Filter 5: base.tif, an 8-bit GeoTIFF with the zone's corner, cell size and CRS, its bands as
// for a PNG. A DEM zone has its corner asked as for Save DEM; an image zone its corner and
// cell size, as for an ASCII grid. 0 is no-data in the relief of the terrain tools'
// hillshades, whose shades are 1 to 255; a tint has no no-data value.
FileResult SaveGeoTiffImage(TMainForm& main, const std::string& base, const ZoneFrame& frame) {
  const ZoneGeoreference& place = main.ExtractGeoreference;
  const bool dem = main.ExtractIsDem;
  const GeoreferenceQuestions questions{.AskCorner = !dem || !CornerKnown(place), .AskCellSize = !dem};
  return SaveGeoreferenced(main, base + ".tif", frame, questions, false,
                           [&](PendingFile& file, const Corner& corner) {
                             GeoTiffPlace tiffPlace;
                             tiffPlace.XMin = corner.X;
                             tiffPlace.YMin = corner.Y;
                             tiffPlace.PixelSize = place.PixelSize;
                             tiffPlace.PixelSizeY = place.PixelSizeY;
                             tiffPlace.Crs = place.Crs;
                             tiffPlace.CrsFromProjectionFile = place.DemFileType == DemFileKind::Ascii;
                             return WithZonePicture(main, main.OutputName, [&](const ByteGrid& grid, int bands, bool tinted) {
                               return WriteGeoTiffPicture(file, grid, main.ExtractSize, bands, tiffPlace,
                                                          !tinted && ZoneReliefHasNoDataZero(main),
                                                          WriteProgress(main.Ui, main.OutputName));
                             });
                           });
}

}  // namespace

void SaveExtractedImage(TMainForm& main, const ZoneFrame& frame) {
  if (!HoldsImageZone(main)) {
    ShowError(main.Ui, NoZoneText);
    return;
  }
  // The relief of a DEM zone is shaded once a file is to be written: before it is written, or
  // as it is written by a save that shades it itself; a tint shades it itself when it needs
  // it.
  enum class Relief { ShadedFirst, ShadedAsWritten, Tintable };
  // A GeoTIFF of a terrain tool's shading marks its no-data cells with its no-data value, 0;
  // the other forms mark none.
  const auto shaded = [&main](auto save, Relief relief, bool geoTiff = false) {
    return [&main, save, relief, geoTiff](const std::string& base) -> FileResult {
      if (relief == Relief::Tintable && main.Tint.Tinted() && HoldsDemZone(main)) return save(base);
      const ZoneShading shading = relief == Relief::ShadedAsWritten
                                      ? ZoneShading::Shaded
                                      : ShadeZoneGray(main, ShadingProgress(main, base));
      if (shading == ZoneShading::Stopped) return {false, "", true};
      if (shading == ZoneShading::NoMemory)
        return {false, "cannot save the zone: " + NoMemoryText(main.ExtractSize, 1)};
      const FileResult saved = save(base);
      if (saved.Ok && !(geoTiff && ZoneReliefHasNoDataZero(main)))
        CautionNoDataWritten(main.Ui, main.OutputName, ZoneNoDataReliefCells(main), "0");
      return saved;
    };
  };
  if (RunSaveDialog(
          main, main.SaveImageDialog,
          {{{".raw", ".txt"},
            shaded([&](const std::string& base) { return SaveRawImage(main, base, frame); },
                   Relief::ShadedAsWritten)},
           {{".bmp"},
            shaded([&](const std::string& base) { return SaveBmp(main, base); }, Relief::ShadedFirst)},
           {AsciiGridEndings(main),
            shaded([&](const std::string& base) { return SaveAsciiImage(main, base, frame); },
                   Relief::ShadedFirst)},
           {{".png"},
            shaded([&](const std::string& base) { return SavePng(main, base); }, Relief::Tintable)},
           {{".tif"},
            shaded([&](const std::string& base) { return SaveGeoTiffImage(main, base, frame); },
                   Relief::Tintable, true)}},
          SaveFields(main)))
    main.Ui.SetCursor(platform::CursorArrow);
}

// Uses the frame kept with the zone when the caller gives none.
void SaveExtractedImage(TMainForm& main) { SaveExtractedImage(main, main.ExtractFrame); }
