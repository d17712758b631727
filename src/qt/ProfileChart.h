#pragma once
// A profile drawn as altitude against distance: a line through the samples that have a value,
// broken where they have none. Under the pointer, a vertical line marks the nearest sample and
// its distance and altitude are written at the top.

#include <QWidget>
#include <vector>

#include "terrain/Profile.h"

namespace gui {

class ProfileChart : public QWidget {
  Q_OBJECT

 public:
  explicit ProfileChart(QWidget* parent = nullptr);

  void SetSamples(std::vector<ProfileSample> samples);
  const std::vector<ProfileSample>& Samples() const { return samples_; }
  // The sample under the pointer, -1 when none.
  int Hovered() const { return hovered_; }
  // The sample nearest to the widget's point x (in its own coordinates), -1 when none.
  int SampleAt(int x) const;

  QSize sizeHint() const override { return {560, 260}; }

 signals:
  // The pointer moved to another sample (-1: off the chart).
  void HoveredChanged(int sample);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QRect Plot() const;
  void Hover(int sample);

  std::vector<ProfileSample> samples_;
  ProfileSummary summary_;
  int hovered_ = -1;
};

}  // namespace gui
