/*
 * Paints a histogram from state that the setters store: they record a value and ask for a repaint,
 * and paintEvent works out the geometry anew from the current size. It paints from back to front:
 * frame, bars, translucent shading and red ends of the marked range, then the labels in a text row
 * kept free below the plot. With no bins or too little room it stops after the frame.
 */
#include "qt/HistogramChart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "formats/TextNumbers.h"

namespace gui {

namespace {

constexpr int Margin = 6;

QString Number(double value) { return QString::fromStdString(text::FormatFixed(value, 2)); }

}  // namespace

HistogramChart::HistogramChart(QWidget* parent) : QWidget(parent) {
  setMinimumSize(200, 100);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
}

void HistogramChart::SetHistogram(Histogram histogram) {
  histogram_ = std::move(histogram);
  update();
}

void HistogramChart::SetLogarithmic(bool logarithmic) {
  logarithmic_ = logarithmic;
  update();
}

void HistogramChart::MarkRange(std::optional<std::pair<double, double>> range) {
  // Setting the same range again costs no repaint.
  if (range == marked_) return;
  marked_ = range;
  update();
}

void HistogramChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int textHeight = fontMetrics().height();
  const QRect plot(Margin, Margin, width() - 2 * Margin, height() - 2 * Margin - textHeight);
  painter.setPen(Qt::gray);
  painter.drawRect(plot.adjusted(0, 0, -1, -1));
  const int bins = histogram_.Bins();
  if (bins == 0 || plot.width() <= 2 || plot.height() <= 2) return;
  // log1p keeps an empty bin at height 0 and lifts small ones: beside a bin of 999, a count of 1
  // gets log 2 / log 1000, about a tenth of the height instead of a thousandth.
  auto height = [&](std::int64_t count) { return logarithmic_ ? std::log1p(static_cast<double>(count)) : static_cast<double>(count); };
  const std::int64_t most = *std::max_element(histogram_.Counts().begin(), histogram_.Counts().end());
  const double tallest = height(most);
  const double binWidth = static_cast<double>(plot.width()) / bins;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(60, 60, 60));
  // When all counts are zero, tallest is 0 and the loop is skipped, which avoids dividing by it.
  for (int bin = 0; bin < bins && tallest > 0; ++bin) {
    const double barHeight = height(histogram_.Count(bin)) / tallest * (plot.height() - 1);
    const double left = plot.left() + bin * binWidth;
    // QRect::bottom() is the last row inside the plot, so + 1 gives its lower edge. With more bins
    // than pixels, bars stay one pixel wide and overlap.
    painter.drawRect(QRectF(left, plot.bottom() + 1 - barHeight, std::max(binWidth, 1.0), barHeight));
  }
  // What the marked range leaves out is shaded; its ends are red lines.
  if (marked_ && histogram_.Upper() > histogram_.Lower()) {
    const double span = histogram_.Upper() - histogram_.Lower();
    auto x = [&](double value) {
      // From 100 to 300, a value of 150 lies at 0.25 of the width; values outside land on the
      // nearer edge.
      return plot.left() + std::clamp((value - histogram_.Lower()) / span, 0.0, 1.0) * plot.width();
    };
    const double low = x(marked_->first);
    const double high = x(marked_->second);
    painter.setBrush(QColor(128, 128, 128, 110));
    painter.drawRect(QRectF(plot.left(), plot.top(), low - plot.left(), plot.height()));
    painter.drawRect(QRectF(high, plot.top(), plot.right() + 1 - high, plot.height()));
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLine(QPointF(low, plot.top()), QPointF(low, plot.bottom()));
    painter.drawLine(QPointF(high, plot.top()), QPointF(high, plot.bottom()));
  }
  painter.setPen(palette().color(QPalette::WindowText));
  const QRect labels(plot.left(), plot.bottom() + 2, plot.width(), textHeight);
  painter.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter, Number(histogram_.Lower()));
  painter.drawText(labels, Qt::AlignRight | Qt::AlignVCenter, Number(histogram_.Upper()));
  painter.drawText(labels, Qt::AlignHCenter | Qt::AlignVCenter,
                   QString(logarithmic_ ? "log(1 + count), most %1" : "count, most %1").arg(most));
}

}  // namespace gui
