/*
 * Draws a profile as a line scaled to the widget and finds the sample nearest to the pointer.
 * SetSamples stores the samples with their summary; painting and SampleAt both take their scale
 * from that summary and from Plot, so the pointer and the drawn line agree. Pointer events go
 * through SampleAt to Hover, which repaints and emits HoveredChanged when the index changes. The
 * samples must be in ascending order of distance, because SampleAt finds its place among them by
 * bisection.
 */
#include "qt/ProfileChart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "formats/TextNumbers.h"

namespace gui {

namespace {

constexpr int Margin = 8;

QString Number(double value, int decimals) { return QString::fromStdString(text::FormatFixed(value, decimals)); }

}  // namespace

ProfileChart::ProfileChart(QWidget* parent) : QWidget(parent) {
  setMinimumSize(240, 140);
  setMouseTracking(true);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
}

void ProfileChart::SetSamples(std::vector<ProfileSample> samples) {
  samples_ = std::move(samples);
  summary_ = SummaryOf(samples_);
  // An index kept from the old samples could lie past the end of the new ones, and paintEvent uses
  // it without a bounds check.
  hovered_ = -1;
  update();
}

// Keeps one text line free above the plot for the readout and one below for the distances. With a
// font 15 pixels high, a widget of 240 × 140 gives a plot at (8, 23) of 224 × 94.
QRect ProfileChart::Plot() const {
  const int line = fontMetrics().height();
  return QRect(Margin, Margin + line, width() - 2 * Margin, height() - 2 * Margin - 2 * line);
}

int ProfileChart::SampleAt(int x) const {
  const QRect plot = Plot();
  // The negated comparison turns away a NaN length as well as zero, so the scale below is never
  // built on either.
  if (samples_.empty() || !(summary_.Length > 0) || x < plot.left() || x > plot.right()) return -1;
  // The inverse of the scale in paintEvent: the last pixel column stands for the full length. In a
  // plot 201 pixels wide over 1000 m, a point 50 pixels from the left edge is at 250 m.
  const double distance = (x - plot.left()) * summary_.Length / std::max(1, plot.width() - 1);
  const auto after = std::lower_bound(samples_.begin(), samples_.end(), distance,
                                      [](const ProfileSample& sample, double d) { return sample.Distance < d; });
  if (after == samples_.end()) return static_cast<int>(samples_.size()) - 1;
  // The nearer of the two neighbours wins, and a tie goes to the later one. At 250 m between
  // samples at 240 and 270, 10 < 20 picks the earlier.
  if (after != samples_.begin() && distance - (after - 1)->Distance < after->Distance - distance)
    return static_cast<int>(after - samples_.begin()) - 1;
  return static_cast<int>(after - samples_.begin());
}

void ProfileChart::Hover(int sample) {
  if (sample == hovered_) return;
  hovered_ = sample;
  update();
  emit HoveredChanged(sample);
}

void ProfileChart::mouseMoveEvent(QMouseEvent* event) { Hover(SampleAt(static_cast<int>(event->position().x()))); }

void ProfileChart::leaveEvent(QEvent*) { Hover(-1); }

void ProfileChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect plot = Plot();
  painter.setPen(Qt::gray);
  painter.drawRect(plot.adjusted(0, 0, -1, -1));
  const int textHeight = fontMetrics().height();
  const QColor text = palette().color(QPalette::WindowText);
  if (!summary_.HasValues || plot.width() < 4 || plot.height() < 4) return;
  const double low = summary_.Minimum;
  // A flat profile has no span; the small floor avoids a division by zero and puts its line on the
  // bottom edge.
  const double span = std::max(summary_.Maximum - low, 1e-9);
  const double length = std::max(summary_.Length, 1e-9);
  auto place = [&](const ProfileSample& sample) {
    return QPointF(plot.left() + sample.Distance / length * (plot.width() - 1),
                   plot.bottom() - (sample.Value - low) / span * (plot.height() - 1));
  };
  // One stroke for each run of samples with values.
  QPainterPath path;
  bool drawing = false;
  for (const ProfileSample& sample : samples_) {
    if (!sample.HasValue) {
      drawing = false;
      continue;
    }
    if (drawing) {
      path.lineTo(place(sample));
    } else {
      path.moveTo(place(sample));
      // a lone sample between gaps shows as a dot
      path.lineTo(place(sample) + QPointF(0.5, 0));
      drawing = true;
    }
  }
  painter.setPen(QPen(QColor(20, 60, 160), 1.5));
  painter.drawPath(path);
  painter.setPen(text);
  const QRect below(plot.left(), plot.bottom() + 2, plot.width(), textHeight);
  painter.drawText(below, Qt::AlignLeft | Qt::AlignVCenter, "0 m");
  painter.drawText(below, Qt::AlignRight | Qt::AlignVCenter, Number(summary_.Length, 1) + " m");
  painter.drawText(plot.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, Number(summary_.Maximum, 2));
  painter.drawText(plot.adjusted(3, 0, 0, -1), Qt::AlignLeft | Qt::AlignBottom, Number(summary_.Minimum, 2));
  if (hovered_ < 0) return;
  const ProfileSample& sample = samples_[static_cast<std::size_t>(hovered_)];
  // Needs the distance alone, so a sample without a value still gets its vertical line; the circle
  // and the altitude depend on the value.
  const double x = plot.left() + sample.Distance / length * (plot.width() - 1);
  painter.setPen(QPen(Qt::red, 1));
  painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
  if (sample.HasValue) painter.drawEllipse(place(sample), 3, 3);
  painter.setPen(text);
  const QString readout = QString("distance %1 m, altitude %2")
                              .arg(Number(sample.Distance, 1), sample.HasValue ? Number(sample.Value, 2) + " m"
                                                                               : QString("no data"));
  painter.drawText(QRect(Margin, 0, width() - 2 * Margin, textHeight + Margin), Qt::AlignCenter, readout);
}

}  // namespace gui
