#include "commands/Commands.h"

#include <string>

#include "app/MainForm.h"
#include "commands/SaveFiles.h"
#include "commands/Zone.h"
#include "formats/AsciiGrid.h"
#include "formats/DescriptiveFile.h"
#include "formats/Bmp.h"
#include "formats/GdalRaster.h"
#include "formats/Png.h"
#include "formats/RawRows.h"
#include "formats/SafeOutput.h"

namespace {

// Filter 1: base.raw and its descriptive file base.txt, both or neither.
FileResult SaveRawImage(TMainForm& main, const std::string& base, const ZoneFrame& frame) {
  main.OutputName = base + ".raw";
  return SaveFilePair(
      main.OutputName,
      [&](PendingFile& file) {
        return WriteRawRows(file, main.ExtractRows, WriteProgress(main.Ui, main.OutputName));
      },
      base + ".txt",
      [&](PendingFile& file) {
        return WriteImageDescriptiveFile(file, main.ExtractSize, frame);
      });
}

// Filter 2: base.bmp, 8 bits per pixel with the gray palette.
FileResult SaveBmp(TMainForm& main, const std::string& base) {
  main.OutputName = base + ".bmp";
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
        return WriteAsciiImage(file, main.ExtractRows, corner.X, corner.Y,
                               main.ExtractGeoreference.PixelSize,
                               WriteProgress(main.Ui, main.OutputName));
      });
}

// The zone's relief is a hillshade of the terrain tools, whose shades are 1 to 255.
bool ZoneReliefHasNoDataZero(const TMainForm& main) {
  return main.ExtractReliefMethod != ReliefMethod::Standard;
}

// Filter 4: base.png, 8-bit gray.
FileResult SavePng(TMainForm& main, const std::string& base) {
  main.OutputName = base + ".png";
  return SaveFile(main.OutputName, [&](PendingFile& file) {
    return WritePngFile(file, main.ExtractRows, main.ExtractSize, 1, WriteProgress(main.Ui, main.OutputName));
  });
}

// Filter 5: base.tif, an 8-bit GeoTIFF with the zone's corner, cell size and CRS. A DEM zone
// has its corner asked as for Save DEM; an image zone its corner and cell size, as for an
// ASCII grid. 0 is no-data in the relief of the terrain tools' hillshades, whose shades are 1
// to 255.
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
                             tiffPlace.Crs = place.Crs;
                             tiffPlace.CrsFromProjectionFile = place.DemFileType == DemFileKind::Ascii;
                             return WriteGeoTiffPicture(file, main.ExtractRows, main.ExtractSize, 1, tiffPlace,
                                                        ZoneReliefHasNoDataZero(main),
                                                        WriteProgress(main.Ui, main.OutputName));
                           });
}

}  // namespace

void SaveExtractedImage(TMainForm& main, const ZoneFrame& frame) {
  if (!HoldsImageZone(main)) {
    ShowError(main.Ui, NoZoneText);
    return;
  }
  // The relief of a DEM zone is shaded once a file is to be written.
  const auto shaded = [&main](auto save) {
    return [&main, save](const std::string& base) -> FileResult {
      const ZoneShading shading = ShadeZoneGray(main, ProgressOf(main.Ui, "Shading " + base));
      if (shading == ZoneShading::Stopped) return {false, "", true};
      if (shading == ZoneShading::NoMemory)
        return {false, "cannot save the zone: " + NoMemoryText(main.ExtractSize, 1)};
      return save(base);
    };
  };
  if (RunSaveDialog(
          main, main.SaveImageDialog,
          {shaded([&](const std::string& base) { return SaveRawImage(main, base, frame); }),
           shaded([&](const std::string& base) { return SaveBmp(main, base); }),
           shaded([&](const std::string& base) { return SaveAsciiImage(main, base, frame); }),
           shaded([&](const std::string& base) { return SavePng(main, base); }),
           shaded([&](const std::string& base) { return SaveGeoTiffImage(main, base, frame); })},
          SaveFields(main)))
    main.Ui.SetCursor(platform::CursorArrow);
}

void SaveExtractedImage(TMainForm& main) { SaveExtractedImage(main, main.ExtractFrame); }
