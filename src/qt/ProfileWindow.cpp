/*
 * Shows a profile as a chart above its summary figures and saves it as CSV or PNG. Show hands the
 * samples to the chart, which holds them for the window, and builds the figures from there. Both
 * saves also go to the chart, so they write the profile on show. The buttons reach them through
 * AskAndSave, which asks for the file first.
 */
#include "qt/ProfileWindow.h"

#include <QBuffer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/Measure.h"
#include "commands/SaveFiles.h"
#include "commands/Zone.h"
#include "formats/OutputFile.h"
#include "qt/ProfileChart.h"
#include "views/MeasureTexts.h"

namespace gui {

ProfileWindow::ProfileWindow(TMainForm& form, QWidget* parent) : QWidget(parent, Qt::Window), form_(form) {
  setObjectName("ProfileWindow");
  setWindowTitle("Profile");
  auto* layout = new QVBoxLayout(this);
  chart_ = new ProfileChart(this);
  chart_->setObjectName("ProfileChart");
  layout->addWidget(chart_, 1);
  summary_ = new QGridLayout;
  layout->addLayout(summary_);
  auto* buttons = new QHBoxLayout;
  auto* csv = new QPushButton("Save CSV\u2026", this);
  csv->setObjectName("SaveProfileCsv");
  auto* png = new QPushButton("Save PNG\u2026", this);
  png->setObjectName("SaveProfilePng");
  buttons->addStretch();
  buttons->addWidget(csv);
  buttons->addWidget(png);
  layout->addLayout(buttons);
  connect(csv, &QPushButton::clicked, this,
          [this] { AskAndSave("Save the profile as CSV", "CSV (*.csv)", &ProfileWindow::SaveCsv); });
  connect(png, &QPushButton::clicked, this,
          [this] { AskAndSave("Save the profile as PNG", "PNG (*.png)", &ProfileWindow::SavePng); });
  resize(600, 380);
}

// Relies on the object names that Show gives the value labels: the key "length" finds
// "Value_length". The result is null before the first Show and for an unknown key.
QLabel* ProfileWindow::ValueOf(const char* key) const {
  return findChild<QLabel*>(QString("Value_") + key);
}

void ProfileWindow::Show(std::vector<ProfileSample> samples) {
  chart_->SetSamples(std::move(samples));
  // takeAt detaches an item from the layout but deletes nothing. Without deleting the widget too,
  // the old labels would stay on the window as its children, and ValueOf could find one of them.
  while (QLayoutItem* item = summary_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  int column = 0;
  for (const MeasureLine& line : ProfileSummaryLines(SummaryOf(chart_->Samples()))) {
    auto* value = new QLabel(QString::fromStdString(line.Value), this);
    value->setObjectName(QString("Value_") + line.Key);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->addWidget(new QLabel(line.Caption, this), 0, column);
    summary_->addWidget(value, 1, column);
    ++column;
  }
  show();
  raise();
}

void ProfileWindow::AskAndSave(const char* title, const char* filter,
                               bool (ProfileWindow::*save)(const QString&)) {
  const QString path = QFileDialog::getSaveFileName(this, title, QString(), filter);
  // The path is empty when the dialog was cancelled, and nothing is written then.
  if (!path.isEmpty()) (this->*save)(path);
}

bool ProfileWindow::SaveCsv(const QString& path) {
  return SaveProfileCsv(form_, path.toStdString(), chart_->Samples());
}

bool ProfileWindow::SavePng(const QString& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The chart is painted into the picture at its present size, so enlarging the window gives a
  // larger PNG.
  chart_->grab().toImage().save(&buffer, "PNG");
  const std::string target = path.toStdString();
  const FileResult saved = SaveFile(target, [&](PendingFile& file) {
    OutputFile out(file);
    out.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return out.Close();
  });
  if (!saved.Ok) ShowError(form_.Ui, saved.Error);
  return saved.Ok;
}

}  // namespace gui
