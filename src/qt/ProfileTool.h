#pragma once
// The profile tool of the image window: each click on the picture adds a point of the line, a
// double click or Enter ends it and its profile is shown in the profile window, Escape drops
// it. The line stays drawn over the picture until it is cleared or another is begun; while the
// pointer is over the profile's chart, the sample under it is marked on the line.

#include <QObject>
#include <QPoint>
#include <optional>
#include <vector>

#include "app/MainForm.h"
#include "terrain/Profile.h"

class QPainter;

namespace gui {

class ChildWindow;
class ProfileWindow;

class ProfileTool : public QObject {
  Q_OBJECT

 public:
  ProfileTool(TMainForm& form, ChildWindow* view, ProfileWindow* window);

  // Begins a new line, the last one cleared; an ERROR box when no raster is open.
  void Begin();
  bool Drawing() const { return drawing_; }
  // Ends the line and shows its profile (at least two points); with fewer, drops it.
  void End();
  // Drops the line being drawn, or clears the line drawn.
  void Clear();
  const std::vector<MapPoint>& Points() const { return points_; }
  ProfileWindow* Window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Adds the map point under the client point, when it lies on the raster.
  void AddPoint(const QPoint& client);
  QPointF ClientPointOf(const MapPoint& point) const;
  void Draw(QPainter& painter) const;
  void Mark(int sample);

  TMainForm& form_;
  ChildWindow* view_;
  ProfileWindow* window_;
  bool drawing_ = false;
  std::vector<MapPoint> points_;
  std::optional<QPoint> pointer_;   // while drawing: the end of the segment to come
  std::optional<MapPoint> marked_;  // the sample under the pointer in the chart
};

}  // namespace gui
