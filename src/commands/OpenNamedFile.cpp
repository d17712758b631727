#include "commands/Commands.h"

#include <iterator>
#include <string>
#include <string_view>

#include "app/MainForm.h"
#include "commands/Zone.h"
#include "formats/TextNumbers.h"
#include "platform/File.h"

namespace {

// What a file's name tells of its kind: the filter of the open dialog of each kind that reads
// it, 0 where that kind does not. A name ending in "_m2.raw" also ends in ".raw": the longer
// ending is looked at first.
struct NamedKind {
  std::string_view Ending;
  int ImageFilter;
  int DemFilter;
};
constexpr NamedKind NamedKinds[] = {
    {"_m2.raw", 0, static_cast<int>(DemFileKind::Integer2)},
    {"_m4.raw", 0, static_cast<int>(DemFileKind::Integer4)},
    {".raw", 1, static_cast<int>(DemFileKind::Raster)},
    {".bmp", 2, 0},
    {".asc", 3, static_cast<int>(DemFileKind::Ascii)},
    // Read through GDAL, as DEMs.
    {".tif", 0, static_cast<int>(DemFileKind::Gdal)},
    {".tiff", 0, static_cast<int>(DemFileKind::Gdal)},
    {".hgt", 0, static_cast<int>(DemFileKind::Gdal)},
    {".img", 0, static_cast<int>(DemFileKind::Gdal)},
    {".vrt", 0, static_cast<int>(DemFileKind::Gdal)},
};

// "_m2.raw, _m4.raw, ... and .vrt"
std::string KnownEndings() {
  std::string text;
  const std::size_t count = std::size(NamedKinds);
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += i + 1 == count ? " and " : ", ";
    text += NamedKinds[i].Ending;
  }
  return text;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() &&
         text::SameIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

const NamedKind* KindOfName(std::string_view path) {
  for (const NamedKind& kind : NamedKinds)
    if (EndsWithIgnoringCase(path, kind.Ending)) return &kind;
  return nullptr;
}

// False, after an ERROR, when there is no file of that name.
bool IsThere(TMainForm& main, const std::string& path) {
  if (platform::NameExists(path)) return true;
  ShowError(main.Ui, "cannot open " + path + ": there is no such file");
  return false;
}

}  // namespace

OpenOutcome OpenChosenFile(TMainForm& main, RasterKind kind, const ChosenFile& chosen) {
  if (!IsThere(main, chosen.Path)) return OpenOutcome::NoSuchFile;
  return kind == RasterKind::Dem ? OpenDem(main, &chosen) : OpenGrayToneImage(main, &chosen);
}

OpenOutcome OpenNamedFile(TMainForm& main, const std::string& path) {
  // Before anything is asked about it.
  if (!IsThere(main, path)) return OpenOutcome::NoSuchFile;
  const NamedKind* kind = KindOfName(path);
  if (!kind) {
    ShowError(main.Ui, path + " is not a kind of file this program opens: its name ends in none "
                             "of " + KnownEndings());
    return OpenOutcome::NotOpened;
  }
  RasterKind raster = kind->DemFilter == 0 ? RasterKind::GrayToneImage : RasterKind::Dem;
  if (kind->ImageFilter != 0 && kind->DemFilter != 0) {
    main.Ui.ShowModal(main.OpenKindForm);
    raster = main.OpenKindForm.Result == platform::ModalResult::Ok ? main.OpenKindForm.Kind
                                                                    : RasterKind::None;
  }
  if (raster == RasterKind::GrayToneImage) {
    const ChosenFile chosen{path, kind->ImageFilter};
    return OpenGrayToneImage(main, &chosen);
  }
  if (raster == RasterKind::Dem) {
    const ChosenFile chosen{path, kind->DemFilter};
    return OpenDem(main, &chosen);
  }
  return OpenOutcome::NoFileChosen;
}
