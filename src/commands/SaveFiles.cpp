#include "commands/SaveFiles.h"

#include "app/MainForm.h"
#include "commands/Zone.h"
#include "formats/SafeOutput.h"

bool RunSaveDialog(TMainForm& main, platform::FileDialog& dialog,
                   const std::array<SaveForm, 3>& forms) {
  dialog.InitialDir = main.SourceDir;
  if (!main.Ui.RunFileDialog(dialog)) return false;
  const std::string base = dialog.FileName;
  main.FileName = base;
  main.OutputName = base;
  const bool known = dialog.FilterIndex >= 1 && dialog.FilterIndex <= static_cast<int>(forms.size());
  const std::string error = known ? forms[static_cast<std::size_t>(dialog.FilterIndex - 1)](base)
                                  : "cannot save " + base + ": no file form was chosen";
  if (!error.empty()) ShowError(main.Ui, error);
  return true;
}

std::string SaveFile(const std::string& target, const FileWriter& write) {
  PendingFile file(target);
  return SaveFile(file, write);
}

std::string SaveFile(PendingFile& file, const FileWriter& write) {
  if (!file.Ok()) return file.Error();
  const FileResult written = write(file);
  if (!written.Ok) return written.Error;
  std::string error;
  file.Commit(error);
  return error;
}

std::string SaveFilePair(const std::string& rawTarget, const FileWriter& writeRaw,
                         const std::string& descTarget, const FileWriter& writeDesc) {
  PendingFile desc(descTarget);
  PendingFile raw(rawTarget);
  if (!desc.Ok()) return desc.Error();
  if (!raw.Ok()) return raw.Error();
  FileResult written = writeDesc(desc);
  if (!written.Ok) return written.Error;
  written = writeRaw(raw);
  if (!written.Ok) return written.Error;
  std::string error;
  CommitBoth(raw, desc, error);
  return error;
}

void AskLowerLeftCorner(TMainForm& main) {
  main.Ui.ShowModal(main.UTMCoordForm);
  main.XMin = main.UTMCoordForm.XMinValue;
  main.YMin = main.UTMCoordForm.YMinValue;
}

std::string SaveAsciiGrid(TMainForm& main, const std::string& base, const ZoneFrame& frame,
                          const std::function<void()>& askDialogs, const AsciiGridWriter& write) {
  main.OutputName = base + ".asc";
  PendingFile ascii(main.OutputName);
  if (!ascii.Ok()) return ascii.Error();
  askDialogs();
  const Corner corner = LowerLeftCorner(main, frame);
  return SaveFile(ascii, [&](PendingFile& file) { return write(file, corner); });
}
