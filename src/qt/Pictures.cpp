/*
 * Draws the program's icon and button glyphs with plain painter calls, in whole pixel coordinates
 * except for a few antialiased strokes. Small helpers each draw one motif onto a painter they are
 * given, and the public functions make a transparent surface and stack motifs on it, later ones
 * covering earlier ones. The painter is shared, so a helper sets its own pen and brush before any
 * shape that uses them and leaves them changed for the next. The terrain picture serves both the
 * icon and the DEM glyphs, scaled to the rectangle passed in.
 */
#include "qt/Pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace gui {

namespace {

// The sixteen colours of the classic palette.
const QColor Black(0x00, 0x00, 0x00);
const QColor Maroon(0x80, 0x00, 0x00);
const QColor Green(0x00, 0x80, 0x00);
const QColor Olive(0x80, 0x80, 0x00);
const QColor Navy(0x00, 0x00, 0x80);
const QColor Teal(0x00, 0x80, 0x80);
const QColor Gray(0x80, 0x80, 0x80);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Red(0xFF, 0x00, 0x00);
const QColor Lime(0x00, 0xFF, 0x00);
const QColor Yellow(0xFF, 0xFF, 0x00);
const QColor Aqua(0x00, 0xFF, 0xFF);
const QColor White(0xFF, 0xFF, 0xFF);

// A new pixmap has undefined contents, so it is filled before use; whatever the glyph leaves
// undrawn stays see-through.
QPixmap Blank(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A small framed picture of gray tones: four bands from black to white.
void DrawGrayPicture(QPainter& p, const QRect& r) {
  const QColor bands[] = {Black, Gray, Silver, White};
  // The division drops the remainder, so the last band takes what is left: for a width of 13, w is
  // 3 and the bands are 3, 3, 3 and 4 wide.
  const int w = r.width() / 4;
  for (int i = 0; i < 4; ++i)
    p.fillRect(QRect(r.left() + i * w, r.top(), i == 3 ? r.width() - 3 * w : w, r.height()),
               bands[i]);
  p.setPen(Navy);
  p.setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so taking 1 off
  // both keeps the frame inside r.
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

// A small framed picture of a terrain: a sky, a hill and a snowy summit.
void DrawTerrainPicture(QPainter& p, const QRect& r) {
  p.fillRect(r, Aqua);
  const int l = r.left(), t = r.top(), w = r.width(), h = r.height();
  p.setPen(Qt::NoPen);
  p.setBrush(Green);
  p.drawPolygon(QPolygon({QPoint(l, t + h), QPoint(l + w * 2 / 5, t + h / 4),
                          QPoint(l + w * 3 / 5, t + h / 2), QPoint(l + w * 4 / 5, t + h / 3),
                          QPoint(l + w, t + h * 3 / 5), QPoint(l + w, t + h)}));
  // The snow cap starts at the very vertex of the hill's first peak, so the two expressions must
  // change together. For the rectangle (16, 16, 13, 12) the peak is at (21, 19) and the cap's foot
  // runs from (18, 22) to (24, 22).
  p.setBrush(White);
  p.drawPolygon(
      QPolygon({QPoint(l + w * 2 / 5, t + h / 4), QPoint(l + w * 2 / 5 - 3, t + h / 4 + 3),
                QPoint(l + w * 2 / 5 + 3, t + h / 4 + 3)}));
  p.setPen(Navy);
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

void DrawFolder(QPainter& p) {
  p.setPen(Black);
  p.setBrush(Olive);
  p.drawPolygon(QPolygon({QPoint(4, 8), QPoint(10, 8), QPoint(12, 10), QPoint(22, 10),
                          QPoint(22, 24), QPoint(4, 24)}));
  // The front flap shares the back's two bottom corners but leans right to x = 26, which makes the
  // folder look open; it must come after the back to cover it.
  p.setBrush(Yellow);
  p.drawPolygon(QPolygon({QPoint(4, 24), QPoint(8, 14), QPoint(26, 14), QPoint(22, 24)}));
}

void DrawDisk(QPainter& p) {
  p.setPen(Black);
  p.setBrush(Navy);
  p.drawPolygon(
      QPolygon({QPoint(3, 3), QPoint(21, 3), QPoint(23, 5), QPoint(23, 23), QPoint(3, 23)}));
  // Each navy slot lies inside the pale patch painted just before it, so the order of these four
  // fills matters.
  p.fillRect(QRect(7, 4, 12, 7), White);
  p.fillRect(QRect(15, 5, 2, 5), Navy);
  p.fillRect(QRect(8, 16, 10, 7), Silver);
  p.fillRect(QRect(10, 17, 3, 5), Navy);
}

void DrawArrow(QPainter& p, QPoint from, QPoint to, const QColor& colour) {
  p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::FlatCap));
  // The shaft stops 4 pixels short of the tip, while the head begins 6 short: they overlap by 2,
  // and the thick flat end does not blunt the point.
  p.drawLine(from, QPoint(to.x() - 4, to.y()));
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygon(
      {QPoint(to.x() - 6, to.y() - 5), QPoint(to.x(), to.y()), QPoint(to.x() - 6, to.y() + 5)}));
}

void DrawSheet(QPainter& p, const QRect& r) {
  p.setPen(Black);
  p.setBrush(White);
  p.drawRect(r);
  p.setPen(Silver);
  // For the sheet (3, 4, 12, 16) the bottom is 19, so lines fall at y = 7, 10, 13 and 16, clear of
  // the outline.
  for (int y = r.top() + 3; y < r.bottom() - 1; y += 3)
    p.drawLine(r.left() + 2, y, r.right() - 2, y);
}

void DrawMagnifier(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(Maroon, 5, Qt::SolidLine, Qt::RoundCap));
  // The handle goes first so that the lens, drawn over it, hides its round inner end.
  p.drawLine(QPointF(19.5, 19.5), QPointF(26.5, 26.5));
  p.setPen(QPen(Black, 2));
  p.setBrush(QColor(0xE0, 0xFF, 0xFF));
  p.drawEllipse(QPointF(13, 12), 8, 8);
  p.setPen(QPen(White, 2, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this runs
  // from 100 to 170 degrees, a glint at the upper left of the lens.
  p.drawArc(QRectF(8, 7, 10, 10), 100 * 16, 70 * 16);
  p.setRenderHint(QPainter::Antialiasing, false);
}

void DrawExtraction(QPainter& p) {
  // A raster of gray cells with the extracted zone framed in red.
  const int cell = 6;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      const int v = 0x40 + ((row * 3 + col * 5) % 7) * 0x20;
      p.fillRect(QRect(4 + col * cell, 4 + row * cell, cell, cell), QColor(v, v, v));
    }
  p.setPen(Black);
  p.setBrush(Qt::NoBrush);
  // The cells cover pixels 4 to 27; a side of 23 puts the outline on their outermost pixels.
  p.drawRect(QRect(4, 4, 4 * cell - 1, 4 * cell - 1));
  p.setPen(QPen(Red, 2));
  // The frame starts at 4 + 6 = 10 and spans two cells each way, so it encloses the middle four of
  // the sixteen.
  p.drawRect(QRect(10, 10, 2 * cell, 2 * cell));
}

void DrawExit(QPainter& p) {
  p.setPen(Black);
  p.setBrush(Gray);
  p.drawRect(QRect(5, 3, 14, 25));
  p.setBrush(Maroon);
  p.drawPolygon(QPolygon({QPoint(5, 3), QPoint(13, 6), QPoint(13, 29), QPoint(5, 28)}));
  p.fillRect(QRect(10, 16, 2, 2), Yellow);
  DrawArrow(p, QPoint(15, 16), QPoint(29, 16), Green);
}

// The application's picture in a frame of 32 × 32: a framed terrain with the extraction zone
// marked on it.
void DrawApplicationPicture(QPainter& p) {
  DrawTerrainPicture(p, QRect(1, 3, 30, 26));
  p.setPen(QPen(Red, 1, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(8, 10, 14, 12));
  p.setPen(Teal);
  // Replaces the bottom edge of the terrain's frame, which lies at y = 3 + 26 - 1 = 28, except for
  // its two corner pixels.
  p.drawLine(2, 28, 29, 28);
}

}  // namespace

QPixmap ApplicationPicture() {
  QPixmap pixmap = Blank(32);
  QPainter p(&pixmap);
  DrawApplicationPicture(p);
  return pixmap;
}

QImage ApplicationPicture(int size) {
  QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  DrawApplicationPicture(p);
  // Painting has to be finished before the image is read for scaling.
  p.end();
  // Whole multiples keep every pixel square and sharp; other sizes are smoothed down from 256.
  if (size % 32 == 0)
    return picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  // Enlarging eightfold first gives the smoothing crisp squares to average; going straight from 32
  // to 48, say, would blur the pixels into each other.
  return picture.scaled(256, 256, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon ApplicationIcon() { return QIcon(ApplicationPicture()); }

QPixmap ToolGlyph(Glyph glyph) {
  QPixmap pixmap = Blank(32);
  QPainter p(&pixmap);
  switch (glyph) {
    case Glyph::OpenImage:
      DrawFolder(p);
      // The small picture covers x 16 to 28 and y 16 to 27, over the lower right of the folder or
      // disk, so it is drawn second and still leaves three clear pixels at the right.
      DrawGrayPicture(p, QRect(16, 16, 13, 12));
      break;
    case Glyph::OpenDem:
      DrawFolder(p);
      DrawTerrainPicture(p, QRect(16, 16, 13, 12));
      break;
    case Glyph::SaveImage:
      DrawDisk(p);
      DrawGrayPicture(p, QRect(16, 16, 13, 12));
      break;
    case Glyph::SaveDem:
      DrawDisk(p);
      DrawTerrainPicture(p, QRect(16, 16, 13, 12));
      break;
    case Glyph::Transfer:
      DrawSheet(p, QRect(3, 4, 12, 16));
      DrawSheet(p, QRect(17, 12, 12, 16));
      DrawArrow(p, QPoint(11, 8), QPoint(29, 8), Red);
      break;
    case Glyph::Zoom: DrawMagnifier(p); break;
    case Glyph::Extraction: DrawExtraction(p); break;
    case Glyph::Exit: DrawExit(p); break;
  }
  return pixmap;
}

QPixmap OkGlyph() {
  QPixmap pixmap = Blank(16);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(Green, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The round caps add 1.25 pixels around the end points, so the stroke spans about 1.75 to 14.25
  // across and is not clipped at 16.
  p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
  return pixmap;
}

QPixmap CancelGlyph() {
  QPixmap pixmap = Blank(16);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(Red, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4, 4), QPointF(12, 12));
  p.drawLine(QPointF(12, 4), QPointF(4, 12));
  return pixmap;
}

}  // namespace gui
