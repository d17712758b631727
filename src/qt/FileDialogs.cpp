#include "qt/FileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QTreeView>

#include "qt/ProgramSettings.h"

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

constexpr int PreviewSize = 160;
// Pictures larger than this are not read for a preview; their size is shown instead.
constexpr int PreviewLargest = 4096;

// A preview of the picture under the cursor of the dialog, beside its list of files.
void AddPicturePreview(QFileDialog& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  auto* preview = new QLabel(&dialog);
  preview->setObjectName("PicturePreview");
  preview->setFixedSize(PreviewSize, PreviewSize);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::StyledPanel);
  grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
  // The dialog grows by the preview's column, so that the list of files keeps its width.
  dialog.resize(dialog.width() + PreviewSize + std::max(0, grid->horizontalSpacing()),
                dialog.height());
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
    preview->clear();
    QImageReader reader(path);
    if (reader.format().isEmpty()) return;  // not a picture Qt knows (raw data, text)
    const QSize size = reader.size();
    if (!size.isValid()) return;
    if (size.width() > PreviewLargest || size.height() > PreviewLargest) {
      preview->setText(QString("%1 × %2").arg(size.width()).arg(size.height()));
      return;
    }
    const QImage image = reader.read();
    if (image.isNull()) return;
    const int room = PreviewSize - 4;
    preview->setPixmap(
        QPixmap::fromImage(image.scaled(room, room, Qt::KeepAspectRatio, Qt::FastTransformation)));
  });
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
  // The folder the dialog was last used in, in this run or an earlier one; the first time the
  // folder the logic gives.
  const QString title = QString::fromStdString(dialog.Title);
  const QString lastFolder = LastFolderOf(title);
  QFileDialog qdialog(parent, title,
                      lastFolder.isEmpty() ? QString::fromStdString(dialog.InitialDir) : lastFolder);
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
  if (dialog.PicturePreview) AddPicturePreview(qdialog);
  // The size and the type show whole; the date, the last column of the detailed list, takes
  // the room left at the right.
  if (auto* details = qdialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(true);
    for (int column : {1, 2}) header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  if (qdialog.exec() != QDialog::Accepted) return false;
  const QStringList files = qdialog.selectedFiles();
  if (files.isEmpty()) return false;
  dialog.FileName = QDir::toNativeSeparators(files.front()).toStdString();
  SetLastFolderOf(title, QFileInfo(files.front()).absolutePath());
  const qsizetype chosen = FilterEntry(filters, qdialog.selectedNameFilter());
  if (chosen >= 0) dialog.FilterIndex = static_cast<int>(chosen) + 1;
  return true;
}

}  // namespace gui
