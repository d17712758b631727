/*
 * Lets the user draw a line over the picture and measures the raster along it. After Begin,
 * eventFilter turns clicks into map points through AddPoint; End passes them to MeasureProfile and
 * the samples to the profile window. The points are kept in map coordinates and converted to
 * client coordinates at each Draw, so the line follows the picture when it is scrolled or zoomed.
 * In the other direction, the chart's HoveredChanged signal reaches Mark, which highlights that
 * sample on the line.
 */
#include "qt/ProfileTool.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "commands/Measure.h"
#include "qt/ChildWindow.h"
#include "qt/ProfileChart.h"
#include "qt/ProfileWindow.h"
#include "views/MapOnScreen.h"

namespace gui {

ProfileTool::ProfileTool(TMainForm& form, ChildWindow* view, ProfileWindow* window)
    : QObject(view), form_(form), view_(view), window_(window) {
  // The filter sits on both objects: the view has the keyboard focus that Begin gives it, while
  // mouse events are taken from the viewport alone.
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
  view_->SetOverlay([this](QPainter& painter) { Draw(painter); });
  connect(window_->Chart(), &ProfileChart::HoveredChanged, this, [this](int sample) { Mark(sample); });
}

void ProfileTool::Begin() {
  Clear();
  // The values are just tested here; End fetches its own when it measures.
  if (!ValuesToMeasure(form_, false)) return;
  drawing_ = true;
  view_->viewport()->setCursor(Qt::CrossCursor);
  view_->setFocus();
}

void ProfileTool::End() {
  if (!drawing_) return;
  drawing_ = false;
  pointer_.reset();
  view_->viewport()->unsetCursor();
  // A double click on one spot leaves a single point, since AddPoint drops the repeat made by the
  // second press, so the line is cleared rather than measured.
  if (points_.size() < 2) {
    Clear();
    return;
  }
  view_->RedrawOverlay();
  const RasterValues values = ValuesToMeasure(form_, false);
  if (!values) return;
  // The request takes a flat list of alternating X and Y: the points (10, 20) and (30, 40) become
  // 10, 20, 30, 40.
  ProfileRequest request;
  for (const MapPoint& point : points_) {
    request.Coordinates.push_back(point.X);
    request.Coordinates.push_back(point.Y);
  }
  std::vector<ProfileSample> samples = MeasureProfile(form_, values, request);
  if (!samples.empty()) window_->Show(std::move(samples));
}

void ProfileTool::Clear() {
  if (drawing_) view_->viewport()->unsetCursor();
  drawing_ = false;
  points_.clear();
  pointer_.reset();
  marked_.reset();
  view_->RedrawOverlay();
}

void ProfileTool::AddPoint(const QPoint& client) {
  const GridPlace place = OpenRasterPlace(form_);
  if (!(place.CellWidth > 0 && place.CellHeight > 0)) return;
  // The half pixel aims at the centre of the clicked pixel, and the scroll position leads from the
  // visible part to the whole picture: client x 10 at scroll position 100 gives 110.5.
  const PaintBoxPoint paintBox{client.x() + 0.5 + view_->HorizontalScrollPosition(),
                               client.y() + 0.5 + view_->VerticalScrollPosition()};
  const MapPoint point = MapPointAt(place, form_.ImageForm.ZoomFactor, paintBox);
  if (!place.Holds(point)) return;
  if (!points_.empty() && points_.back() == point) return;
  points_.push_back(point);
  view_->RedrawOverlay();
}

QPointF ProfileTool::ClientPointOf(const MapPoint& point) const {
  const PaintBoxPoint paintBox = PaintBoxPointOf(OpenRasterPlace(form_), form_.ImageForm.ZoomFactor, point);
  return {paintBox.X - view_->HorizontalScrollPosition(), paintBox.Y - view_->VerticalScrollPosition()};
}

void ProfileTool::Draw(QPainter& painter) const {
  if (points_.empty()) return;
  painter.setRenderHint(QPainter::Antialiasing);
  QPolygonF line;
  for (const MapPoint& point : points_) line << ClientPointOf(point);
  // While the line is being drawn, its last segment runs to the pointer; End and Clear reset
  // pointer_, so a finished line stops at its last point.
  if (pointer_) line << QPointF(*pointer_);
  painter.setPen(QPen(QColor(255, 200, 0), 3));
  painter.drawPolyline(line);
  painter.setPen(QPen(QColor(200, 0, 0), 1));
  painter.drawPolyline(line);
  painter.setBrush(Qt::white);
  for (const MapPoint& point : points_) painter.drawEllipse(ClientPointOf(point), 2.5, 2.5);
  if (marked_) {
    painter.setPen(QPen(Qt::blue, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ClientPointOf(*marked_), 5, 5);
  }
}

// Copies the map point out of the sample, so the mark does not depend on the chart's samples
// staying in place. The -1 sent when the pointer leaves the chart fails the range test and removes
// the mark.
void ProfileTool::Mark(int sample) {
  const auto& samples = window_->Chart()->Samples();
  if (sample >= 0 && sample < static_cast<int>(samples.size()))
    marked_ = samples[static_cast<std::size_t>(sample)].Point;
  else
    marked_.reset();
  view_->RedrawOverlay();
}

// Returning true keeps an event from the view, false lets it through. Outside drawing everything
// passes, so the view behaves as usual.
bool ProfileTool::eventFilter(QObject* watched, QEvent* event) {
  if (!drawing_) return false;
  const bool onPicture = watched == view_->viewport();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (!onPicture || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      AddPoint(static_cast<QMouseEvent*>(event)->position().toPoint());
      return true;
    case QEvent::MouseButtonDblClick:
      // The second press of a double click comes as this event alone: its point ends the line.
      if (!onPicture) return false;
      AddPoint(static_cast<QMouseEvent*>(event)->position().toPoint());
      End();
      return true;
    case QEvent::MouseButtonRelease:
      return onPicture;
    case QEvent::MouseMove:
      if (!onPicture) return false;
      pointer_ = static_cast<QMouseEvent*>(event)->position().toPoint();
      view_->RedrawOverlay();
      return false;  // the readout still follows the pointer
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        End();
        return true;
      }
      if (key == Qt::Key_Escape) {
        Clear();
        return true;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace gui
