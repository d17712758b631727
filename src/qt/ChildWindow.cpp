#include "qt/ChildWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "formats/TextNumbers.h"
#include "qt/Application.h"

namespace gui {

namespace {

// What a click on a scroll bar arrow moves the view by, in pixels.
constexpr int ScrollLineStep = 8;
// One notch of a mouse wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

std::optional<MouseButton> ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

// The bitmap as an image: a gray bitmap is shared as it is; colour values hold red in their
// low byte and are converted.
QImage ToImage(const platform::Bitmap& bitmap) {
  const int width = bitmap.Width(), height = bitmap.Height();
  if (bitmap.PixelFormat() == platform::Bitmap::Format::Gray8)
    return QImage(bitmap.GrayRow(0), width, height, width, QImage::Format_Grayscale8);
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return image;
  for (int y = 0; y < height; ++y) {
    const platform::Color* in = bitmap.ColorRow(y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x)
      out[x] = qRgb(in[x] & 0xFF, (in[x] >> 8) & 0xFF, (in[x] >> 16) & 0xFF);
  }
  return image;
}

platform::Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

}  // namespace

ChildWindowEvents EventsOf(ImageWindow& window) {
  ChildWindowEvents events;
  events.Paint = [&window] { window.FormPaint(); };
  events.Legend = [&window]() -> const std::optional<TintLegend>& { return window.Legend(); };
  events.Resize = [&window] { window.FormResize(); };
  events.Close = [&window] { window.FormClose(); };
  events.MouseDown = [&window](MouseButton button, int x, int y, bool zoneKey) {
    window.PaintBoxMouseDown(button, x, y, zoneKey);
  };
  events.MouseMove = [&window](int x, int y) { window.PaintBoxMouseMove(x, y); };
  events.MouseUp = [&window](MouseButton button, int x, int y) {
    window.PaintBoxMouseUp(button, x, y);
  };
  events.ZoomStep = [&window](ZoomDirection direction, int x, int y) {
    window.ZoomStep(direction, x, y);
  };
  events.CancelDrag = [&window] { window.CancelZoneDrag(); };
  return events;
}

ChildWindow::ChildWindow(ChildWindowEvents events, QWidget* parent)
    : QAbstractScrollArea(parent), events_(std::move(events)) {
  setFrameShape(QFrame::NoFrame);
  // The window takes the keys of zooming and of ending a drag.
  setFocusPolicy(Qt::StrongFocus);
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
    bar->setTracking(true);
    bar->setSingleStep(ScrollLineStep);
  }
  viewport()->setMouseTracking(true);
  // Every pixel of the client area comes from the canvas.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // As with a window's canvas, a resize repaints only what comes newly into view.
  viewport()->setAttribute(Qt::WA_StaticContents);
  viewport()->setAutoFillBackground(false);
  UpdateScrollBars();
}

void ChildWindow::SetCaption(const std::string& caption) {
  const QString title = QString::fromStdString(caption);
  if (frame_)
    frame_->setWindowTitle(title);
  else
    setWindowTitle(title);
}

std::string ChildWindow::Caption() const {
  return (frame_ ? frame_->windowTitle() : windowTitle()).toStdString();
}

void ChildWindow::BringToFront() {
  if (!frame_) {
    raise();
    return;
  }
  // A window given a new picture while minimised shows it.
  if (frame_->isMinimized()) frame_->showNormal();
  if (QMdiArea* area = frame_->mdiArea()) area->setActiveSubWindow(frame_);
  frame_->raise();
}

void ChildWindow::SetScrollRanges(int horizontal, int vertical) {
  horizontalRange_ = std::max(0, horizontal);
  verticalRange_ = std::max(0, vertical);
  UpdateScrollBars();
}

void ChildWindow::SetScrollPositions(int horizontal, int vertical) {
  // The scroll bars keep their values within their ranges.
  horizontalScrollBar()->setValue(horizontal);
  verticalScrollBar()->setValue(vertical);
}

int ChildWindow::HorizontalScrollPosition() const { return horizontalScrollBar()->value(); }
int ChildWindow::VerticalScrollPosition() const { return verticalScrollBar()->value(); }

platform::Rect ChildWindow::ClientRect() const {
  return {0, 0, viewport()->width(), viewport()->height()};
}

platform::Rect ChildWindow::ClientRectWithoutScrollBars() const {
  const QSize room = maximumViewportSize();
  return {0, 0, room.width(), room.height()};
}

platform::Rect ChildWindow::OuterRect() const {
  const QWidget* outer = frame_ ? static_cast<const QWidget*>(frame_) : this;
  return ToRect(outer->frameGeometry());
}

platform::Rect ChildWindow::ClipRect() const {
  if (painting_) return ToRect(paintRegion_.boundingRect());
  return ClientRect();
}

platform::Color ChildWindow::BackgroundColor() const {
  const QColor colour = palette().color(QPalette::Window);
  return platform::RgbColor(colour.red(), colour.green(), colour.blue());
}

void ChildWindow::Repaint() {
  drawnOnly_ = QRegion();
  viewport()->update();
}

void ChildWindow::DrawZoneOutline(const platform::Rect& paintBoxRect, const std::string& label) {
  const QRect cells(paintBoxRect.Left - HorizontalScrollPosition(),
                    paintBoxRect.Top - VerticalScrollPosition(), paintBoxRect.Width,
                    paintBoxRect.Height);
  QRect touched = cells.adjusted(-1, -1, 1, 1);
  PaintOnCanvas([&](QPainter& painter) {
    // A black dashed line on a white one shows on every tone; the black one runs on the
    // zone's outer cells, the white one just outside them.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(cells.adjusted(-1, -1, 0, 0));
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(cells.adjusted(0, 0, -1, -1));
    if (label.empty()) return;
    const QString text = QString::fromStdString(label);
    const QFontMetrics metrics(font());
    QRect box(0, 0, metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
    // Below the zone, else above it, kept inside the client area.
    box.moveTopLeft(QPoint(cells.left(), cells.bottom() + 3));
    if (box.bottom() > viewport()->height()) box.moveBottom(cells.top() - 3);
    box.moveLeft(std::clamp(box.left(), 0, std::max(0, viewport()->width() - box.width())));
    box.moveTop(std::clamp(box.top(), 0, std::max(0, viewport()->height() - box.height())));
    painter.setPen(Qt::black);
    painter.fillRect(box, QColor(255, 255, 225));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box, Qt::AlignCenter, text);
    touched |= box;
  });
  Drawn(touched);
}

void ChildWindow::DrawScaleBar(int pixels, const std::string& label) {
  const QString text = QString::fromStdString(label);
  const QFontMetrics metrics(font());
  const int width = std::max(pixels, metrics.horizontalAdvance(text)) + 12;
  const int height = metrics.height() + 14;
  const QRect box(6, viewport()->height() - height - 6, width, height);
  PaintOnCanvas([&](QPainter& painter) {
    painter.fillRect(box, QColor(255, 255, 255, 200));
    painter.setPen(Qt::black);
    painter.drawText(QRect(box.left(), box.top() + 1, box.width(), metrics.height()), Qt::AlignCenter, text);
    // the bar, with a tick at each end
    const int y = box.bottom() - 5;
    const int left = box.left() + (box.width() - pixels) / 2;
    painter.fillRect(QRect(left, y - 1, pixels, 3), Qt::black);
    painter.drawLine(left, y - 4, left, y + 1);
    painter.drawLine(left + pixels - 1, y - 4, left + pixels - 1, y + 1);
  });
  scaleBar_ = box;
  Drawn(box);
}

template <typename Draw>
void ChildWindow::PaintOnCanvas(Draw&& draw) {
  EnsureCanvas();
  if (canvas_.isNull()) return;
  QPainter painter(&canvas_);
  // As on a window's canvas during a repaint, nothing lands outside the area repainted.
  if (painting_) painter.setClipRegion(paintRegion_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  draw(painter);
}

void ChildWindow::FillHatched(const platform::Rect& clientRect) {
  const QRect target(clientRect.Left, clientRect.Top, clientRect.Width, clientRect.Height);
  // On the background, so that nothing shown before stays between the lines.
  PaintOnCanvas([&](QPainter& painter) {
    painter.fillRect(target, palette().color(QPalette::Window));
    painter.fillRect(target, QBrush(Qt::black, Qt::DiagCrossPattern));
  });
  Drawn(target);
}

void ChildWindow::StretchDraw(const platform::Rect& paintBoxDestination,
                              const platform::Bitmap& bitmap) {
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
  if (paintBoxDestination.Width <= 0 || paintBoxDestination.Height <= 0) return;
  const QImage image = ToImage(bitmap);
  if (image.isNull()) return;
  const QRect target(paintBoxDestination.Left - HorizontalScrollPosition(),
                     paintBoxDestination.Top - VerticalScrollPosition(), paintBoxDestination.Width,
                     paintBoxDestination.Height);
  PaintOnCanvas([&](QPainter& painter) { painter.drawImage(target, image); });
  Drawn(target);
}

void ChildWindow::Drawn(const QRect& clientRect) {
  if (painting_) return;  // the paint event shows it
  const QRect shown = clientRect & viewport()->rect();
  if (shown.isEmpty()) return;
  drawnOnly_ += shown;
  viewport()->update(shown);
}

void ChildWindow::EnsureCanvas() {
  const QSize size = viewport()->size();
  if (canvas_.size() == size) return;
  if (size.isEmpty()) {
    canvas_ = QImage();
    return;
  }
  QImage canvas(size, QImage::Format_RGB32);
  canvas.fill(palette().color(QPalette::Window));
  if (!canvas_.isNull()) {
    QPainter painter(&canvas);
    painter.drawImage(0, 0, canvas_);
  }
  canvas_ = std::move(canvas);
}

void ChildWindow::UpdateScrollBars() {
  // A range R means the paint box spans R pixels; the bar moves over what does not show.
  // Bars shown now would keep each other up over a paint box that fits the client area they
  // take: such a paint box is measured against the area without them.
  QSize view = maximumViewportSize();
  if (horizontalRange_ > view.width() || verticalRange_ > view.height()) view = viewport()->size();
  horizontalScrollBar()->setPageStep(std::max(1, view.width()));
  horizontalScrollBar()->setRange(0, std::max(0, horizontalRange_ - view.width()));
  verticalScrollBar()->setPageStep(std::max(1, view.height()));
  verticalScrollBar()->setRange(0, std::max(0, verticalRange_ - view.height()));
}

void ChildWindow::paintEvent(QPaintEvent* event) {
  EnsureCanvas();
  if (canvas_.isNull()) return;
  // Parts drawn by the logic outside a paint event are only shown; the rest is erased to the
  // background and painted by the logic.
  const QRegion repaint = event->region() - drawnOnly_;
  drawnOnly_ -= event->region();
  if (!repaint.isEmpty()) {
    {
      QPainter painter(&canvas_);
      const QColor background = palette().color(QPalette::Window);
      for (const QRect& r : repaint) painter.fillRect(r, background);
    }
    painting_ = true;
    paintRegion_ = repaint;
    if (events_.Paint) GuardedInPaint(events_.Paint);
    painting_ = false;
    paintRegion_ = QRegion();
  }
  QPainter painter(viewport());
  for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), canvas_, r);
  if (events_.Legend)
    if (const std::optional<TintLegend>& legend = events_.Legend()) DrawLegend(painter, *legend);
  if (overlay_) overlay_(painter);
}

// A panel at the right of the client area: the colour bar, the highest altitude at its top,
// and the altitude of each entry of the table beside the bar, in meters (as many as fit).
void ChildWindow::DrawLegend(QPainter& painter, const TintLegend& legend) const {
  const QFontMetrics metrics = painter.fontMetrics();
  const int lineHeight = metrics.height();
  const int barHeight = std::min(256, viewport()->height() - 2 * lineHeight - 16);
  if (barHeight < 2 * lineHeight || legend.Bar.empty()) return;
  auto label = [](double altitude) {
    return QString::fromStdString(text::FormatFixed(altitude, std::abs(altitude) < 10 ? 1 : 0) + " m");
  };
  int textWidth = 0;
  for (double mark : legend.Marks) textWidth = std::max(textWidth, metrics.horizontalAdvance(label(mark)));
  constexpr int BarWidth = 20;
  constexpr int Margin = 6;
  const int panelWidth = Margin + BarWidth + Margin + textWidth + Margin;
  const QRect panel(viewport()->width() - panelWidth - Margin, Margin, panelWidth,
                    barHeight + lineHeight + 2 * Margin);
  painter.fillRect(panel, QColor(255, 255, 255, 224));
  painter.setPen(QColor(64, 64, 64));
  painter.drawRect(panel.adjusted(0, 0, -1, -1));
  const int barTop = panel.top() + Margin + lineHeight / 2;
  const int barLeft = panel.left() + Margin;
  const auto samples = static_cast<int>(legend.Bar.size());
  for (int y = 0; y < barHeight; ++y) {
    const Rgba colour = legend.Bar[static_cast<std::size_t>(y * samples / barHeight)];
    painter.fillRect(QRect(barLeft, barTop + y, BarWidth, 1), QColor(colour.R, colour.G, colour.B));
  }
  painter.drawRect(QRect(barLeft, barTop, BarWidth, barHeight).adjusted(0, 0, -1, -1));
  const double range = legend.Highest - legend.Lowest;
  std::optional<int> lastLabelY;
  for (auto mark = legend.Marks.rbegin(); mark != legend.Marks.rend(); ++mark) {
    const double share = range > 0 ? (legend.Highest - *mark) / range : 0;
    const int y = barTop + static_cast<int>(share * (barHeight - 1));
    if (lastLabelY && y - *lastLabelY < lineHeight) continue;
    lastLabelY = y;
    painter.drawLine(barLeft + BarWidth, y, barLeft + BarWidth + 3, y);
    painter.drawText(barLeft + BarWidth + Margin, y + metrics.ascent() / 2, label(*mark));
  }
}

void ChildWindow::SetOverlay(std::function<void(QPainter&)> overlay) {
  overlay_ = std::move(overlay);
  RedrawOverlay();
}

void ChildWindow::RedrawOverlay() {
  // The picture under the overlay is as it was: it is shown again, not painted again.
  drawnOnly_ += viewport()->rect();
  viewport()->update();
}

void ChildWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  EnsureCanvas();
  UpdateScrollBars();
  if (events_.Resize) Guarded(events_.Resize);
}

void ChildWindow::scrollContentsBy(int dx, int dy) {
  // The view moves as a whole; only the part that comes into view is painted anew.
  if (!canvas_.isNull()) {
    const QImage before = canvas_.copy();
    QPainter painter(&canvas_);
    painter.fillRect(canvas_.rect(), palette().color(QPalette::Window));
    painter.drawImage(dx, dy, before);
    // The scale bar stays where it is: its old place and where the move took it are painted
    // anew.
    const QRegion kept = QRegion(canvas_.rect().translated(dx, dy) & canvas_.rect()) - scaleBar_ -
                         scaleBar_.translated(dx, dy);
    drawnOnly_ = kept;
  }
  viewport()->update();
}

QPoint ChildWindow::PaintBoxPoint(const QPointF& clientPosition) const {
  // A screen pixel lies on the logical pixel it falls into: at a scale factor of 2 the
  // position of the second half of a logical pixel is its left or top edge plus ½.
  return QPoint(static_cast<int>(std::floor(clientPosition.x())) + HorizontalScrollPosition(),
                static_cast<int>(std::floor(clientPosition.y())) + VerticalScrollPosition());
}

void ChildWindow::mousePressEvent(QMouseEvent* event) {
  // A drag with the middle button, or with the left one while Space is held, pans the view;
  // its press and release are for the pan alone.
  const bool panWithLeft = event->button() == Qt::LeftButton && spaceHeld_;
  if (panButton_ == Qt::NoButton && (event->button() == Qt::MiddleButton || panWithLeft)) {
    panButton_ = event->button();
    panFrom_ = event->position().toPoint();
    panScrollFrom_ = QPoint(HorizontalScrollPosition(), VerticalScrollPosition());
    panCursorBefore_ = viewport()->testAttribute(Qt::WA_SetCursor)
                           ? std::optional<QCursor>(viewport()->cursor())
                           : std::nullopt;
    viewport()->setCursor(Qt::ClosedHandCursor);
    return;
  }
  const auto button = ButtonOf(event->button());
  if (!button || !events_.MouseDown) return;
  const QPoint p = PaintBoxPoint(event->position());
  const bool zoneKey = event->modifiers().testFlag(Qt::ShiftModifier);
  Guarded([&] { events_.MouseDown(*button, p.x(), p.y(), zoneKey); });
}

void ChildWindow::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void ChildWindow::mouseMoveEvent(QMouseEvent* event) {
  if (panButton_ != Qt::NoButton) {
    const QPoint moved = event->position().toPoint() - panFrom_;
    SetScrollPositions(panScrollFrom_.x() - moved.x(), panScrollFrom_.y() - moved.y());
  }
  if (!events_.MouseMove) return;
  const QPoint p = PaintBoxPoint(event->position());
  Guarded([&] { events_.MouseMove(p.x(), p.y()); });
}

void ChildWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (panButton_ != Qt::NoButton && event->button() == panButton_) {
    panButton_ = Qt::NoButton;
    if (panCursorBefore_)
      viewport()->setCursor(*panCursorBefore_);
    else
      viewport()->unsetCursor();
    return;
  }
  const auto button = ButtonOf(event->button());
  if (!button || !events_.MouseUp) return;
  const QPoint p = PaintBoxPoint(event->position());
  Guarded([&] { events_.MouseUp(*button, p.x(), p.y()); });
}

void ChildWindow::ScrollBy(QScrollBar* bar, int wheelDelta) {
  const int step = QApplication::wheelScrollLines() * bar->singleStep();
  bar->setValue(bar->value() - wheelDelta * step / WheelNotch);
}

void ChildWindow::wheelEvent(QWheelEvent* event) {
  event->accept();
  const QPoint delta = event->angleDelta();
  const Qt::KeyboardModifiers keys = event->modifiers();
  if (keys.testFlag(Qt::ControlModifier)) {
    // A notch is one step; finer wheels add up to one.
    wheelZoom_ += delta.y() != 0 ? delta.y() : delta.x();
    const QPoint at(static_cast<int>(std::floor(event->position().x())),
                    static_cast<int>(std::floor(event->position().y())));
    for (; wheelZoom_ >= WheelNotch || wheelZoom_ <= -WheelNotch;) {
      const bool in = wheelZoom_ > 0;
      wheelZoom_ += in ? -WheelNotch : WheelNotch;
      if (events_.ZoomStep)
        Guarded([&] { events_.ZoomStep(in ? ZoomDirection::In : ZoomDirection::Out, at.x(), at.y()); });
    }
    return;
  }
  wheelZoom_ = 0;
  if (keys.testFlag(Qt::ShiftModifier)) {
    ScrollBy(horizontalScrollBar(), delta.y() != 0 ? delta.y() : delta.x());
    return;
  }
  ScrollBy(verticalScrollBar(), delta.y());
  ScrollBy(horizontalScrollBar(), delta.x());
}

void ChildWindow::keyPressEvent(QKeyEvent* event) {
  std::optional<ZoomDirection> direction;
  switch (event->key()) {
    case Qt::Key_Space: spaceHeld_ = true; return;
    case Qt::Key_Plus:
    case Qt::Key_Equal: direction = ZoomDirection::In; break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: direction = ZoomDirection::Out; break;
    case Qt::Key_Escape:
      if (events_.CancelDrag) Guarded(events_.CancelDrag);
      return;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  const QPoint at = ZoomPoint();
  if (events_.ZoomStep) Guarded([&] { events_.ZoomStep(*direction, at.x(), at.y()); });
}

void ChildWindow::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) spaceHeld_ = false;
  QAbstractScrollArea::keyReleaseEvent(event);
}

void ChildWindow::focusOutEvent(QFocusEvent* event) {
  spaceHeld_ = false;
  QAbstractScrollArea::focusOutEvent(event);
}

QPoint ChildWindow::ZoomPoint() const {
  const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
  return viewport()->rect().contains(at) ? at : viewport()->rect().center();
}

ChildSubWindow::ChildSubWindow(ChildWindow* child, std::function<void()> onClose)
    : onClose_(std::move(onClose)) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWidget(child);
  child->SetFrame(this);
}

void ChildSubWindow::closeEvent(QCloseEvent* event) {
  if (closeAllowed_) {
    QMdiSubWindow::closeEvent(event);
    return;
  }
  // The close box releases the picture and minimises the window, which stays in the frame.
  if (onClose_) Guarded(onClose_);
  showMinimized();
  event->ignore();
}

}  // namespace gui
