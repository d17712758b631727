/*
 * Builds its widgets once and refills them on each request. The constructor lays out a title, an
 * empty grid, the chart and the check box; ShowFor measures the raster or the zone, replaces the
 * grid's labels, hands the bins to the chart and brings the window forward. Value labels carry
 * object names made from their keys, and ValueOf finds them by these.
 */
#include "qt/StatisticsWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "commands/Measure.h"
#include "qt/HistogramChart.h"
#include "views/MeasureTexts.h"
#include "views/PointerInfo.h"

namespace gui {

namespace {

// What the figures are of: the raster's file, or the zone and the file it was cut from.
QString TitleOf(const TMainForm& form, bool zone, const RasterValues& values) {
  const QString what = values.Altitudes ? "altitudes in meters" : "gray levels";
  const QString size = QString::fromStdString(LinesAndColumnsText(values.Rows.Size));
  if (zone) return QString("The zone (%1), %2").arg(size, what);
  // The three texts go into one arg call, which replaces the markers in a single pass, so a "%2"
  // inside the file's path stays as it is.
  return QString("%1 (%2), %3").arg(QString::fromStdString(form.SourcePath), size, what);
}

}  // namespace

// Qt::Window makes this a top-level window although it has a parent, which still deletes it.
StatisticsWindow::StatisticsWindow(TMainForm& form, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form) {
  setObjectName("StatisticsWindow");
  setWindowTitle("Statistics");
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(this);
  title_->setObjectName("StatisticsTitle");
  title_->setWordWrap(true);
  layout->addWidget(title_);
  lines_ = new QGridLayout;
  layout->addLayout(lines_);
  chart_ = new HistogramChart(this);
  chart_->setObjectName("StatisticsHistogram");
  layout->addWidget(chart_, 1);
  logarithmic_ = new QCheckBox("Logarithmic counts", this);
  logarithmic_->setObjectName("LogarithmicCounts");
  connect(logarithmic_, &QCheckBox::toggled, chart_, &HistogramChart::SetLogarithmic);
  layout->addWidget(logarithmic_);
  resize(460, 420);
}

// Null before the first successful ShowFor. A pointer from here dies at the next one, which
// deletes the labels.
QLabel* StatisticsWindow::ValueOf(const char* key) const {
  return findChild<QLabel*>(QString("Value_") + key);
}

void StatisticsWindow::ShowFor(bool zone) {
  const RasterValues values = ValuesToMeasure(form_, zone);
  if (!values) return;
  const std::optional<MeasuredValues> measured =
      MeasureStatistics(form_, values, DefaultHistogramBins, zone ? "the zone" : form_.SourcePath);
  // Both early returns come before any widget is changed, so title, lines and histogram always
  // belong to the same measurement.
  if (!measured) return;
  const CellStatistics& statistics = measured->Statistics;
  title_->setText(TitleOf(form_, zone, values));
  // takeAt only detaches the item; its label is a child of the window and would stay on screen,
  // and ValueOf could find it instead of the new one.
  while (QLayoutItem* item = lines_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  int row = 0;
  for (const MeasureLine& line : StatisticsLines(statistics)) {
    auto* caption = new QLabel(line.Caption, this);
    auto* value = new QLabel(QString::fromStdString(line.Value), this);
    value->setObjectName(QString("Value_") + line.Key);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lines_->addWidget(caption, row, 0);
    lines_->addWidget(value, row, 1);
    ++row;
  }
  chart_->SetHistogram(measured->Bins);
  // show alone leaves an already open window behind others, hence the two calls after it.
  show();
  raise();
  activateWindow();
}

}  // namespace gui
