#pragma once
// The Statistics window: the statistics of the open raster or of its zone, line by line, with
// their histogram drawn below, its counts linear or logarithmic. A window of its own beside the
// frame, shown again with new figures each time it is asked for.

#include <QWidget>

#include "app/MainForm.h"

class QCheckBox;
class QGridLayout;
class QLabel;

namespace gui {

class HistogramChart;

class StatisticsWindow : public QWidget {
  Q_OBJECT

 public:
  StatisticsWindow(TMainForm& form, QWidget* parent);

  // Measures the zone (with `zone`) or the open raster and shows the window; an ERROR box and
  // no window when there is no such raster. The measuring shows its progress and may be
  // cancelled: the window then stays as it was.
  void ShowFor(bool zone);

  HistogramChart* Chart() const { return chart_; }
  QCheckBox* LogarithmicBox() const { return logarithmic_; }
  // The label that shows the value of the line of that key ("cells", "mean", …), or null.
  QLabel* ValueOf(const char* key) const;

 private:
  TMainForm& form_;
  QLabel* title_ = nullptr;
  QGridLayout* lines_ = nullptr;
  HistogramChart* chart_ = nullptr;
  QCheckBox* logarithmic_ = nullptr;
};

}  // namespace gui
