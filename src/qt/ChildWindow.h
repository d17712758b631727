#pragma once
// A child window of the MDI frame that shows a raster through the window logic: a scroll
// area with its own scroll bars whose ranges and positions the logic sets, painting into a
// canvas of the client area's size that keeps what was drawn (so the logic may draw at any
// time, as on a window's canvas), and the sub-window around it, whose close box minimises.

#include <QAbstractScrollArea>
#include <QCursor>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <optional>

#include "platform/Ui.h"
#include "views/ImageWindow.h"

namespace gui {

// What the window tells its logic. Mouse points are in paint-box coordinates: the client
// point, floored to a whole pixel, plus the scroll positions. A press tells whether Shift,
// the key of zone drags, is held. A zoom step comes with the client point it keeps in place.
struct ChildWindowEvents {
  std::function<void()> Paint;
  std::function<void()> Resize;
  std::function<void()> Close;
  std::function<void(MouseButton, int, int, bool)> MouseDown;
  std::function<void(int, int)> MouseMove;
  std::function<void(MouseButton, int, int)> MouseUp;
  std::function<void(ZoomDirection, int, int)> ZoomStep;
  std::function<void()> CancelDrag;
  // The legend drawn beside a tinted picture, at the right of the client area.
  std::function<const std::optional<TintLegend>&()> Legend;
};

// The events of an image or result window, routed to its handlers.
ChildWindowEvents EventsOf(ImageWindow& window);

class ChildWindow : public QAbstractScrollArea, public platform::WindowHost {
  Q_OBJECT

 public:
  explicit ChildWindow(ChildWindowEvents events, QWidget* parent = nullptr);

  // The sub-window that frames this one (caption, front, outer size).
  void SetFrame(QMdiSubWindow* frame) { frame_ = frame; }
  const QImage& Canvas() const { return canvas_; }
  // Drawn over the picture at every paint, in client coordinates (a line the user draws);
  // nothing when empty. Repaint() shows a change.
  void SetOverlay(std::function<void(QPainter&)> overlay);
  // Shows the overlay again after a change of what it draws.
  void RedrawOverlay();
  // The client point a zoom step from the keyboard keeps in place: the pointer's when it is
  // over the client area, otherwise the centre.
  QPoint ZoomPoint() const;

  // platform::WindowHost
  void SetCaption(const std::string& caption) override;
  std::string Caption() const override;
  void BringToFront() override;
  void SetScrollRanges(int horizontal, int vertical) override;
  void SetScrollPositions(int horizontal, int vertical) override;
  int HorizontalScrollPosition() const override;
  int VerticalScrollPosition() const override;
  platform::Rect ClientRect() const override;
  platform::Rect ClientRectWithoutScrollBars() const override;
  platform::Rect OuterRect() const override;
  platform::Rect ClipRect() const override;
  void FillHatched(const platform::Rect& clientRect) override;
  void StretchDraw(const platform::Rect& paintBoxDestination,
                   const platform::Bitmap& bitmap) override;
  platform::Color BackgroundColor() const override;
  void Repaint() override;
  void DrawZoneOutline(const platform::Rect& paintBoxRect, const std::string& label) override;
  void DrawScaleBar(int pixels, const std::string& label) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  // A drag with the middle button, or with the left one while Space is held, moves the view
  // with the pointer; the other presses go to the logic.
  void mousePressEvent(QMouseEvent* event) override;
  // A quick second press comes as a double click: it is a press like any other.
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Ctrl + wheel zooms around the pointer; the plain wheel scrolls, Shift + wheel sideways.
  void wheelEvent(QWheelEvent* event) override;
  // + and − zoom around the pointer, or around the centre when the pointer is elsewhere;
  // Escape ends a zone drag; Space held makes a left drag pan.
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void UpdateScrollBars();
  void DrawLegend(QPainter& painter, const TintLegend& legend) const;
  QPoint PaintBoxPoint(const QPointF& clientPosition) const;
  void ScrollBy(QScrollBar* bar, int wheelDelta);
  void EnsureCanvas();
  // Shows a part of the canvas drawn outside a paint event.
  void Drawn(const QRect& clientRect);
  template <typename Draw>
  void PaintOnCanvas(Draw&& draw);

  ChildWindowEvents events_;
  std::function<void(QPainter&)> overlay_;
  QMdiSubWindow* frame_ = nullptr;
  QImage canvas_;
  int horizontalRange_ = 1;
  int verticalRange_ = 1;
  bool painting_ = false;
  QRegion paintRegion_;  // the area being repainted, while painting_
  QRegion drawnOnly_;    // canvas parts to show without repainting them
  QRect scaleBar_;       // where the scale bar was drawn last, in client coordinates
  int wheelZoom_ = 0;    // wheel turns towards the next zoom step, in eighths of a degree
  // A pan: the button that drags the view, where it was pressed and the scroll positions then.
  bool spaceHeld_ = false;
  Qt::MouseButton panButton_ = Qt::NoButton;
  QPoint panFrom_;
  QPoint panScrollFrom_;
  std::optional<QCursor> panCursorBefore_;  // the viewport's own cursor before the pan
};

// The frame of a child window: its close box minimises it and leaves it in the frame.
class ChildSubWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  ChildSubWindow(ChildWindow* child, std::function<void()> onClose);
  // At program end the window may really close.
  void AllowClose() { closeAllowed_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<void()> onClose_;
  bool closeAllowed_ = false;
};

}  // namespace gui
