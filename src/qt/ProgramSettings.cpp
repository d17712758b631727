/*
 * Reads and writes the program's INI settings: the list of recent files and the last folder of
 * each file dialog. Functions that need the settings open a ProgramSettings of their own, and its
 * changes are written out at the latest when it is destroyed on return. A file set by
 * KeepProgramSettingsIn therefore counts for objects made afterwards. The recent list is changed
 * by loading it, rebuilding it and storing it whole.
 */
#include "qt/ProgramSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace gui {

namespace {

constexpr const char* RecentKey = "RecentFiles";
constexpr const char* FoldersKey = "Folders";

QString& KeptIn() {
  static QString file;
  return file;
}

QString SettingsFile() {
  if (!KeptIn().isEmpty()) return KeptIn();
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         "/Quarrix/quarrix.conf";
}

QString AbsolutePath(const QString& path) {
  return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

}  // namespace

ProgramSettings::ProgramSettings() : QSettings(SettingsFile(), QSettings::IniFormat) {}

void KeepProgramSettingsIn(const QString& iniFile) { KeptIn() = iniFile; }

std::vector<RecentFile> RecentFiles::Load() const {
  ProgramSettings settings;
  std::vector<RecentFile> files;
  const int count = settings.beginReadArray(RecentKey);
  // The limit counts entries kept, not entries read, so a damaged one takes no place: of 12
  // entries with 2 damaged, the 10 good ones load.
  for (int i = 0; i < count && static_cast<int>(files.size()) < MaxCount; ++i) {
    settings.setArrayIndex(i);
    RecentFile file{settings.value("Path").toString(),
                    static_cast<RasterKind>(settings.value("Kind").toInt()),
                    settings.value("Filter").toInt()};
    // An entry written by hand, or damaged, is passed over.
    const bool known = file.Kind == RasterKind::GrayToneImage || file.Kind == RasterKind::Dem;
    if (!file.Path.isEmpty() && known && file.FilterIndex > 0) files.push_back(file);
  }
  settings.endArray();
  return files;
}

// With ten files listed, a new one goes first and the oldest falls out; one already listed moves
// to the front and the count stays.
void RecentFiles::Add(const RecentFile& file) {
  RecentFile added = file;
  added.Path = AbsolutePath(file.Path);
  std::vector<RecentFile> files{added};
  for (const RecentFile& before : Load())
    if (before.Path != added.Path && static_cast<int>(files.size()) < MaxCount)
      files.push_back(before);
  Store(files);
}

void RecentFiles::Remove(const QString& path) {
  std::vector<RecentFile> files;
  // Paths are compared as text, so the path must be spelled as Add stored it, absolute and with
  // native separators.
  for (const RecentFile& before : Load())
    if (before.Path != path) files.push_back(before);
  Store(files);
}

void RecentFiles::Store(const std::vector<RecentFile>& files) {
  ProgramSettings settings;
  // Writing a shorter array over a longer one would leave the keys of the surplus entries in the
  // file.
  settings.remove(RecentKey);
  settings.beginWriteArray(RecentKey, static_cast<int>(files.size()));
  int index = 0;
  for (const RecentFile& file : files) {
    settings.setArrayIndex(index++);
    settings.setValue("Path", file.Path);
    settings.setValue("Kind", static_cast<int>(file.Kind));
    settings.setValue("Filter", file.FilterIndex);
  }
  settings.endArray();
}

QString LastFolderOf(const QString& dialogTitle) {
  ProgramSettings settings;
  settings.beginGroup(FoldersKey);
  const QString folder = settings.value(dialogTitle).toString();
  return !folder.isEmpty() && QDir(folder).exists() ? folder : QString();
}

void SetLastFolderOf(const QString& dialogTitle, const QString& folder) {
  ProgramSettings settings;
  settings.beginGroup(FoldersKey);
  settings.setValue(dialogTitle, folder);
}

}  // namespace gui
