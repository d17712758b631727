#include "qt/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace gui {

namespace {

// The 0-based entry of the filter the dialog names as selected; with the patterns hidden the
// dialog names it by its description alone. -1 when none matches.
qsizetype FilterEntry(const QStringList& filters, const QString& selected) {
  const qsizetype exact = filters.indexOf(selected);
  if (exact >= 0) return exact;
  for (qsizetype i = 0; i < filters.size(); ++i)
    if (filters[i].startsWith(selected + " (")) return i;
  return -1;
}

}  // namespace

QStringList NameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QChar('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1].trimmed();
    pattern.replace(QChar(';'), QChar(' '));
    filters.push_back(parts[i] + " (" + pattern + ")");
  }
  return filters;
}

bool RunFileDialog(platform::FileDialog& dialog, QWidget* parent) {
  const bool open = dialog.DialogKind == platform::FileDialog::Kind::Open;
  QFileDialog qdialog(parent, QString::fromStdString(dialog.Title),
                      QString::fromStdString(dialog.InitialDir));
  qdialog.setObjectName(open ? "OpenFileDialog" : "SaveFileDialog");
  qdialog.setOption(QFileDialog::DontUseNativeDialog);
  // The descriptions already name their patterns.
  qdialog.setOption(QFileDialog::HideNameFilterDetails);
  qdialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  qdialog.setFileMode(open && dialog.FileMustExist ? QFileDialog::ExistingFile
                                                   : QFileDialog::AnyFile);
  if (!open) qdialog.setOption(QFileDialog::DontConfirmOverwrite);
  qdialog.setDefaultSuffix(QString());
  const QStringList filters = NameFilters(dialog.Filter);
  qdialog.setNameFilters(filters);
  if (dialog.FilterIndex >= 1 && dialog.FilterIndex <= filters.size())
    qdialog.selectNameFilter(filters[dialog.FilterIndex - 1]);
  if (qdialog.exec() != QDialog::Accepted) return false;
  const QStringList files = qdialog.selectedFiles();
  if (files.isEmpty()) return false;
  dialog.FileName = QDir::toNativeSeparators(files.front()).toStdString();
  const qsizetype chosen = FilterEntry(filters, qdialog.selectedNameFilter());
  if (chosen >= 0) dialog.FilterIndex = static_cast<int>(chosen) + 1;
  return true;
}

}  // namespace gui
