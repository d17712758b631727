/*
 * Takes a save from the dialog to finished files. RunSaveDialog checks the typed name and the
 * zone, picks a form by the filter, asks about files that exist and calls that form's Save. A form
 * writes through SaveFile, SaveFilePair or SaveGeoreferenced, which hand PendingFile objects to
 * the writers and commit them only after every writer returned Ok. The SaveFields snapshot must be
 * taken before the command changes the state, because it is what a stopped save puts back.
 */
#include "commands/SaveFiles.h"

#include <cmath>
#include <optional>

#include "app/MainForm.h"
#include "commands/Zone.h"
#include "commands/Commands.h"
#include "formats/ProjectionFile.h"
#include "formats/SafeOutput.h"
#include "formats/TextNumbers.h"
#include "platform/File.h"

namespace {

// The name of the file at the end of a path.
std::string NameInPath(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

// "" when the last component of `base` names a file that the suffixes can follow; otherwise
// why not ("", "dir/" and "dir/.." would give hidden files such as ".raw").
std::string BaseNameProblem(const std::string& base) {
  if (base.empty()) return "cannot save: no file name was given";
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole base is
  // taken as the name.
  const std::string name = base.substr(base.find_last_of("/\\") + 1);
  if (name.empty() || name == "." || name == "..")
    return "cannot save " + base + ": it names a folder, not a file";
  return {};
}

// "" when `cellSize` can be the cell size of an ASCII grid; otherwise why not.
std::string CellSizeProblem(double cellSize) {
  // Infinity passes the test above 0, so isfinite is needed as well; NaN fails both.
  if (std::isfinite(cellSize) && cellSize > 0) return {};
  return "the cell size must be a finite number above 0, not " + text::FormatFixed(cellSize);
}

// The UTM dialog: its corner becomes the zone's, and XMin and YMin.
void AskLowerLeftCorner(TMainForm& main) {
  main.Ui.ShowModal(main.UTMCoordForm);
  // PutZone copies XMin and YMin into each new zone, so the typed corner is kept for the raster as
  // well as for the zone held now.
  main.XMin = main.ExtractGeoreference.XMin = main.UTMCoordForm.XMinValue;
  main.YMin = main.ExtractGeoreference.YMin = main.UTMCoordForm.YMinValue;
}

// The cell size typed in the pixel-size dialog.
double AskCellSize(TMainForm& main) {
  main.Ui.ShowModal(main.PixelSizeForm);
  return main.PixelSizeForm.PixelSizeValue;
}

}  // namespace

SaveFields::SaveFields(const AppState& state)
    : raster_(state), outputName_(state.OutputName), unitDivisor_(state.UnitDivisor),
      zonePlace_(state.ExtractGeoreference) {}

void SaveFields::PutBack(AppState& state) const {
  // The cast selects the OpenedRaster base, so this assignment touches no other part of the state.
  static_cast<OpenedRaster&>(state) = raster_;
  state.OutputName = outputName_;
  state.UnitDivisor = unitDivisor_;
  state.ExtractGeoreference = zonePlace_;
}

std::string ReplaceQuestion(const std::vector<std::string>& paths) {
  std::string names;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // The last name is joined with "and", the ones between with commas: three files read "a, b and
    // c".
    if (i > 0) names += i + 1 == paths.size() ? " and " : ", ";
    names += NameInPath(paths[i]);
  }
  return names + (paths.size() == 1 ? " exists. Replace it?" : " exist. Replace them?");
}

bool RunSaveDialog(TMainForm& main, platform::FileDialog& dialog,
                   const std::vector<SaveForm>& forms, const SaveFields& before) {
  dialog.InitialDir = main.SourceDir;
  if (!main.Ui.RunFileDialog(dialog)) {
    ShowCancelled(main.Ui, "The save");
    return false;
  }
  const std::string base = dialog.FileName;
  // Tested before FileName and OutputName are set, so a refused name needs no PutBack.
  if (const std::string problem = BaseNameProblem(base); !problem.empty()) {
    ShowError(main.Ui, problem);
    return true;
  }
  main.FileName = base;
  main.OutputName = base;
  // Tested before the form runs, so no target is replaced by a zone with zeros in place of lost
  // cells.
  if (ZoneLostCells(main)) {
    ShowError(main.Ui, "cannot save " + base + ": the file the zone is cut from was shortened " +
                           "while it was open, and the zone's cells past its new end read as 0; " +
                           "open the file again and cut the zone again");
    return true;
  }
  // FilterIndex counts from 1: with two forms 1 and 2 pass, while 0 and 3 are refused before they
  // could index outside the vector.
  const bool known = dialog.FilterIndex >= 1 && dialog.FilterIndex <= static_cast<int>(forms.size());
  if (!known) {
    ShowError(main.Ui, "cannot save " + base + ": no file form was chosen");
    return true;
  }
  const SaveForm& form = forms[static_cast<std::size_t>(dialog.FilterIndex - 1)];
  std::vector<std::string> existing;
  // A form's Endings must name each file its Save writes, or an existing one would be replaced
  // without the question.
  for (const std::string& ending : form.Endings)
    if (platform::NameExists(base + ending)) existing.push_back(base + ending);
  if (!existing.empty() && !main.Ui.AskToReplace(ReplaceQuestion(existing))) {
    before.PutBack(main);
    ShowCancelled(main.Ui, "The save");
    return true;
  }
  const FileResult saved = form.Save(base);
  // Cancelled is tested before Ok, so a stop by the user is not shown as an error. A failure,
  // unlike a stop, keeps the names and the values typed.
  if (saved.Cancelled) {
    before.PutBack(main);
    ShowCancelled(main.Ui, "The save");
  } else if (!saved.Ok)
    ShowError(main.Ui, saved.Error);
  return true;
}

FileResult SaveFile(const std::string& target, const FileWriter& write) {
  PendingFile file(target);
  return SaveFile(file, write);
}

FileResult SaveFile(PendingFile& file, const FileWriter& write) {
  if (!file.Ok()) return {false, file.Error()};
  FileResult saved = write(file);
  // Commit runs only after the writer succeeded, and puts its own reason into saved.Error when it
  // fails. A Cancelled result passes through unchanged.
  if (saved.Ok) saved.Ok = file.Commit(saved.Error);
  return saved;
}

FileResult SaveFilePair(PendingFile& file, const FileWriter& write, PendingFile& companion,
                        const FileWriter& writeCompanion) {
  if (!companion.Ok()) return {false, companion.Error()};
  if (!file.Ok()) return {false, file.Error()};
  FileResult saved = writeCompanion(companion);
  if (saved.Ok) saved = write(file);
  // Neither target is replaced before both temporary files are written; an error or a stop in
  // either writer skips this step.
  if (saved.Ok) saved.Ok = CommitBoth(file, companion, saved.Error);
  return saved;
}

FileResult SaveFilePair(const std::string& rawTarget, const FileWriter& writeRaw,
                        const std::string& descTarget, const FileWriter& writeDesc) {
  PendingFile desc(descTarget);
  PendingFile raw(rawTarget);
  return SaveFilePair(raw, writeRaw, desc, writeDesc);
}

FileResult SaveGeoreferenced(TMainForm& main, const std::string& target, const ZoneFrame& frame,
                             GeoreferenceQuestions questions, bool projectionFile,
                             const GeoreferencedWriter& write) {
  main.OutputName = target;
  ZoneGeoreference& place = main.ExtractGeoreference;
  const std::string crs = projectionFile ? place.Crs : "";
  // Holds a file only when a CRS is to be written, and so decides further down between saving one
  // file and saving a pair.
  std::optional<PendingFile> projection;
  if (!crs.empty()) {
    projection.emplace(ProjectionFilePath(target));
    if (!projection->Ok()) return {false, projection->Error()};
  }
  PendingFile file(target);
  if (!file.Ok()) return {false, file.Error()};
  if (questions.AskCorner) AskLowerLeftCorner(main);
  const double cellSize = questions.AskCellSize ? AskCellSize(main) : place.PixelSize;
  // The size is checked before it is stored, so a refused one never reaches PixelSize.
  if (const std::string problem = CellSizeProblem(cellSize); !problem.empty())
    return {false, target + " is not written: " + problem};
  if (questions.AskCellSize) {
    // a cell size typed makes the cells square
    main.PixelSize = place.PixelSize = cellSize;
    main.PixelSizeY = place.PixelSizeY = 0;
  }
  // Computed after the questions, because it reads the corner and cell size that they may just
  // have changed.
  const Corner corner = LowerLeftCorner(place, frame);
  const FileWriter writeFile = [&](PendingFile& pending) { return write(pending, corner); };
  if (!projection) return SaveFile(file, writeFile);
  return SaveFilePair(file, writeFile, *projection,
                      [&](PendingFile& pending) { return WriteProjectionFile(pending, crs); });
}

bool CornerKnown(const ZoneGeoreference& place) {
  return place.DemFileType == DemFileKind::Ascii || place.DemFileType == DemFileKind::Gdal;
}

std::vector<std::string> AsciiGridEndings(const AppState& state) {
  // SaveGeoreferenced makes the projection file on the same condition, an unempty Crs; the two
  // must agree for the replace question to name the files that are written.
  if (state.ExtractGeoreference.Crs.empty()) return {".asc"};
  return {".asc", ".prj"};
}

FileResult SaveAsciiGrid(TMainForm& main, const std::string& base, const ZoneFrame& frame,
                         GeoreferenceQuestions questions, const GeoreferencedWriter& write) {
  return SaveGeoreferenced(main, base + ".asc", frame, questions, true, write);
}
