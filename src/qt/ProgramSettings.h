#pragma once
// What the window program keeps between runs, in one INI file of the user's configuration
// folder ("Quarrix/quarrix.conf"): the View menu's choices, the files opened last
// (Files ▸ Recent) and the folder each file dialog was last used in.

#include <QSettings>
#include <QString>
#include <vector>

#include "state/AppState.h"

namespace gui {

// The program's settings file, named outright, so that the folder Qt gives its own settings
// for the run (Application) does not take it.
class ProgramSettings : public QSettings {
 public:
  ProgramSettings();
};

// The settings are kept in `iniFile` from now on (the tests' own file); in the user's file
// again when it is empty.
void KeepProgramSettingsIn(const QString& iniFile);

// A file opened: its path, what it was opened as and the filter of the open dialog that read it.
struct RecentFile {
  QString Path;
  RasterKind Kind = RasterKind::None;
  int FilterIndex = 0;
};

// The files opened last, the newest first, at most MaxCount of them.
class RecentFiles {
 public:
  static constexpr int MaxCount = 10;
  std::vector<RecentFile> Load() const;
  // The file goes first, by its absolute path; an earlier entry of the same path goes.
  void Add(const RecentFile& file);
  void Remove(const QString& path);

 private:
  void Store(const std::vector<RecentFile>& files);
};

// The folder a file dialog of that title was last used in; "" before its first use, and when
// that folder is no longer there.
QString LastFolderOf(const QString& dialogTitle);
void SetLastFolderOf(const QString& dialogTitle, const QString& folder);

}  // namespace gui
