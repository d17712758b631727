#pragma once
// A histogram drawn as bars, their heights the bins' counts (or their logarithms), from the
// lower end of the first bin on the left to the upper end of the last on the right, both
// written under it; a range may be marked on it, what lies outside shaded.

#include <QWidget>
#include <optional>
#include <utility>

#include "terrain/Histogram.h"

namespace gui {

class HistogramChart : public QWidget {
  Q_OBJECT

 public:
  explicit HistogramChart(QWidget* parent = nullptr);

  void SetHistogram(Histogram histogram);
  const Histogram& Shown() const { return histogram_; }
  // Heights in proportion to log(1 + count) rather than to the count.
  void SetLogarithmic(bool logarithmic);
  bool Logarithmic() const { return logarithmic_; }
  // The range [lower, upper] marked by two lines, the bins outside it shaded; none by default.
  void MarkRange(std::optional<std::pair<double, double>> range);
  const std::optional<std::pair<double, double>>& Marked() const { return marked_; }

  QSize sizeHint() const override { return {420, 180}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Histogram histogram_;
  bool logarithmic_ = false;
  std::optional<std::pair<double, double>> marked_;
};

}  // namespace gui
