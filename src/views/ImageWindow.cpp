#include "views/ImageWindow.h"

#include "views/ScaleBar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

#include "formats/TextNumbers.h"
#include "state/ReliefOfRaster.h"
#include "views/PointerInfo.h"
#include "views/ZoomScale.h"

using platform::Bitmap;
using platform::Color;
using platform::Rect;

namespace {

// A colour of a tint (red, green and blue from the low byte, its alpha in the fourth) over the
// background, by its alpha: opaque.
platform::Color OverBackground(platform::Color colour, platform::Color background) {
  const auto bits = static_cast<std::uint32_t>(colour);
  const auto under = static_cast<std::uint32_t>(background);
  const std::uint32_t alpha = bits >> 24;
  std::uint32_t blended = 0;
  for (const int shift : {0, 8, 16}) {
    const std::uint32_t over = (bits >> shift) & 0xFF;
    const std::uint32_t behind = (under >> shift) & 0xFF;
    blended |= ((over * alpha + behind * (255 - alpha) + 127) / 255) << shift;
  }
  return static_cast<platform::Color>(blended);
}

// A gray bitmap of width × height pixels showing the raster rectangle [left, right) × [top,
// bottom) of a gray source reduced to that size: each pixel takes the source pixel a plain
// stretch would put there, `background` where that pixel lies outside the source bitmap.
// Only the pixels shown are read, so the cost follows the window, not the raster.
std::unique_ptr<Bitmap> ReducedRegion(const Bitmap& source, std::int64_t left, std::int64_t top,
                                      std::int64_t right, std::int64_t bottom, int width,
                                      int height, std::uint8_t background) {
  auto reduced = Bitmap::Create(width, height, Bitmap::Format::Gray8);
  if (!reduced) return nullptr;
  // The sizes must be at least 1, as both are divisors below; DrawRegion sees to that. When memory
  // runs out the result is null and DrawRegion draws nothing.
  std::unique_ptr<int[]> columns(new (std::nothrow) int[static_cast<std::size_t>(width)]);
  if (!columns) return nullptr;
  // The source columns grow with x, so those inside the bitmap are one run of x.
  const std::int64_t sourceWidth = right - left;
  int firstInside = width, endInside = width;
  for (int x = 0; x < width; ++x) {
    // With left −2, right 6 and width 4, the columns are −2, 0, 2 and 4. In a source 4 columns
    // wide only x = 1 and 2 are inside, so firstInside is 1 and endInside 3.
    const std::int64_t column = left + x * sourceWidth / width;
    const bool inside = column >= 0 && column < source.Width();
    columns[x] = inside ? static_cast<int>(column) : 0;
    if (inside && firstInside == width) firstInside = x;
    if (!inside && firstInside < width && endInside == width) endInside = x;
  }
  // Each line takes the source line a stretch puts there, and within it the source columns
  // above; the pixels before firstInside and from endInside on, and whole lines outside the
  // source, get the background.
  const std::int64_t sourceHeight = bottom - top;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = reduced->GrayRow(y);
    const std::int64_t line = top + y * sourceHeight / height;
    if (line < 0 || line >= source.Height()) {
      std::fill(out, out + width, background);
      continue;
    }
    const std::uint8_t* in = source.GrayRow(static_cast<int>(line));
    // If no column is inside, firstInside and endInside both equal the width, and this fill alone
    // covers the row.
    std::fill(out, out + firstInside, background);
    for (int x = firstInside; x < endInside; ++x) out[x] = in[columns[x]];
    std::fill(out + endInside, out + width, background);
  }
  return reduced;
}

// Factor 3 gives "(3:1) " and −4 gives "(1:4) "; 1 and −1 both count as 1:1.
std::string ZoomCaption(const std::string& base, int zoomFactor) {
  if (std::abs(zoomFactor) < 2) return base + " (1:1)";
  if (zoomFactor < 0) return base + " (1:" + text::FormatInt(-zoomFactor) + ") ";
  return base + " (" + text::FormatInt(zoomFactor) + ":1) ";
}

// The first and last cell shown of `half` cells on each side of `center`, moved back inside
// 0 to `extent` − 1: a span past the start begins at 0 and ends at 2 × half − 1 (the extent at
// most); one past the end (checked after) ends at extent − 1 and begins 2 × half + 1 cells
// before the end, at −1 when it holds the whole extent.
void CenteredSpan(std::int64_t center, std::int64_t half, std::int64_t extent,
                  std::int64_t& first, std::int64_t& last) {
  // With 100 cells and a half of 10, center 5 gives −5 to 15, moved to 0 to 19; center 95 gives 85
  // to 105, moved to 79 to 99.
  first = center - half;
  last = center + half;
  if (first < 0) {
    first = 0;
    last = std::min(2 * half, extent) - 1;
  }
  if (last >= extent) {
    last = extent - 1;
    first = extent - std::min(2 * half, extent) - 1;
  }
}

// The colours of the table at evenly spaced altitudes from its highest entry to its lowest.
std::optional<TintLegend> LegendOf(const ColourRamp& ramp) {
  const std::vector<ColourRamp::Stop> stops = ramp.Legend();
  if (stops.empty()) return std::nullopt;
  constexpr int Samples = 128;
  TintLegend legend;
  legend.Lowest = stops.front().Altitude;
  legend.Highest = stops.back().Altitude;
  for (int i = 0; i < Samples; ++i) {
    const double share = static_cast<double>(i) / (Samples - 1);
    legend.Bar.push_back(ramp.At(legend.Highest + share * (legend.Lowest - legend.Highest)));
  }
  for (const ColourRamp::Stop& stop : stops) legend.Marks.push_back(stop.Altitude);
  return legend;
}

}  // namespace

// Steps over 0, which is no scale, and over the second name of 1:1. Zooming in runs −2, −1, 2 and
// zooming out runs 2, 1, −2, so each step changes what is seen. Past MaxZoom either way there is
// no factor, which also ends the loop of ZoomToFit.
std::optional<int> NextZoomFactor(int factor, ZoomDirection direction) {
  const int next = direction == ZoomDirection::In ? (factor == -1 ? 2 : factor + 1)
                                                  : (factor == 1 ? -2 : factor - 1);
  if (next > ImageWindow::MaxZoom || next < -ImageWindow::MaxZoom) return std::nullopt;
  return next;
}

ImageWindow::ImageWindow(AppState& state, platform::Ui& ui, const bool& zoomButtonDown)
    : state_(state), ui_(ui), zoomButtonDown_(zoomButtonDown) {}

void ImageWindow::ShowImage(const IMAGE& image) {
  // The old bitmap goes before the new one is made, so that memory need not hold both. If the
  // conversion yields none, the window is left without a bitmap.
  bitmap_.reset();
  ShowBitmap(ImageToBitmap(image));
}

void ImageWindow::ShowGray(const ByteGrid& grid, RasterSize size, int linesReady,
                           const ByteGrid* noData) {
  bitmap_.reset();
  ShowBitmap(GrayBitmapOf(grid, size, linesReady, noData));
}

bool ImageWindow::ShowTint(const AltitudeRows& altitudes, const ColourRamp& ramp,
                           const ByteGrid& shades, const ByteGrid& noShade, bool alpha,
                           const std::function<bool(int first, int end)>& stepDone) {
  auto bitmap = platform::Bitmap::Create(altitudes.Columns(), altitudes.Lines(),
                                         platform::Bitmap::Format::Rgb32);
  if (!bitmap) return false;
  // Each colour value takes the red, green and blue bytes of a cell, in that order from its
  // low byte; the fourth byte, the tint's alpha, blends it with the background (with `alpha`)
  // and is then cleared.
  const auto rowOf = [&bitmap](int line) { return reinterpret_cast<std::uint8_t*>(bitmap->ColorRow(line)); };
  const platform::Color background = host_ ? host_->BackgroundColor() : platform::RgbColor(255, 255, 255);
  const auto done = [&](int first, int end) {
    for (int line = first; line < end; ++line) {
      platform::Color* row = bitmap->ColorRow(line);
      for (int column = 0; column < bitmap->Width(); ++column)
        row[column] = alpha ? OverBackground(row[column], background) : row[column] & 0xFFFFFF;
    }
    return stepDone(first, end);
  };
  if (!TintInSteps(altitudes, ramp, 4, shades, noShade, rowOf, done)) return false;
  bitmap_.reset();
  ShowBitmap(std::move(bitmap));
  legend_ = LegendOf(ramp);
  if (host_) host_->Repaint();
  return true;
}

void ImageWindow::ShowBitmap(std::unique_ptr<platform::Bitmap> bitmap) {
  legend_.reset();
  // A zone drawn over the raster before does not describe the new one.
  drawnZone_.reset();
  pressed_ = dragging_ = false;
  bitmap_ = std::move(bitmap);
  if (bitmap_) PaintImage();
  ZoomFactor = 1;
}

// Unlike ShowBitmap, keeps the drawn zone and takes the zoom factor from the caller. The factor is
// set before painting because PaintImage computes the scroll ranges and the visible cells from it.
// Without a bitmap, the scroll ranges are emptied and the host repaints.
void ImageWindow::PutBackBitmap(std::unique_ptr<platform::Bitmap> bitmap, int zoomFactor) {
  bitmap_ = std::move(bitmap);
  ZoomFactor = zoomFactor;
  if (bitmap_) {
    PaintImage();
  } else if (host_) {
    host_->SetScrollRanges(0, 0);
    host_->Repaint();
  }
}

void ImageWindow::Clear() {
  drawnZone_.reset();
  pressed_ = dragging_ = false;
  PutBackBitmap(nullptr, 1);
  if (host_) host_->SetCaption(ZoomCaption(BaseCaption(), ZoomFactor));
}

void ImageWindow::UpdateGrayLines(const ByteGrid& grid, int first, int end,
                                  const ByteGrid* noData) {
  if (!bitmap_ || !grid.HasSize({bitmap_->Height(), bitmap_->Width()})) return;
  const bool masked = noData && noData->HasSize(grid.Size());
  // The first no-data cell turns the gray picture into one of colours, the lines shown kept.
  if (masked && bitmap_->PixelFormat() == platform::Bitmap::Format::Gray8) {
    auto colours = ColourBitmapOfGray(*bitmap_);
    if (!colours) return;
    bitmap_ = std::move(colours);
  }
  if (!masked && bitmap_->PixelFormat() != platform::Bitmap::Format::Gray8) return;
  CopyGrayLines(grid, first, end, *bitmap_, masked ? noData : nullptr);
  if (host_) host_->Repaint();
}

int ImageWindow::LinesInView() const {
  if (!host_) return 0;
  const double scale = ZoomScale<double>(ZoomFactor);
  // The extra line is for a view that starts inside a cell: 99 pixels at scale 3 hold 33 lines,
  // but may cut one at the top and another at the bottom, 34 in all. The limit comes before the
  // cast, which is undefined for a double beyond int.
  return static_cast<int>(std::min<double>(std::ceil(host_->ClientRect().Height / scale) + 1,
                                           std::numeric_limits<int>::max()));
}

void ImageWindow::PaintImage() {
  if (!bitmap_ || !host_) return;
  const RasterSize extent = Extent();
  const std::int64_t lines = extent.Lines;
  const std::int64_t columns = extent.Columns;
  const float scale = ZoomScale<float>(ZoomFactor);

  host_->SetScrollRanges(ClampToInt(ScreenIndexOf(columns, scale)),
                         ClampToInt(ScreenIndexOf(lines, scale)));

  if (CenteredPaint) {
    // The view centred on the zoom centre, within the raster where it is larger than the
    // view; it is then painted as after any other zoom: the whole client area anew at the
    // scroll positions, up to the last line and column.
    const Rect outer = host_->OuterRect();
    const std::int64_t halfWidth = Trunc(static_cast<float>(outer.Width) / (2 * scale));
    const std::int64_t halfHeight = Trunc(static_cast<float>(outer.Height) / (2 * scale));
    std::int64_t left, top, right, bottom;
    CenteredSpan(ZoomCenterColumn, halfWidth, columns, left, right);
    CenteredSpan(ZoomCenterLine, halfHeight, lines, top, bottom);
    host_->SetScrollPositions(ClampToInt(ScreenIndexOf(left, scale)),
                              ClampToInt(ScreenIndexOf(top, scale)));
    host_->Repaint();
    return;
  }
  const Rect clip = host_->ClipRect();
  const std::int64_t hpos = host_->HorizontalScrollPosition();
  const std::int64_t vpos = host_->VerticalScrollPosition();
  const std::int64_t left = RasterIndexAt(clip.Left + hpos, scale);
  const std::int64_t right = Trunc(static_cast<float>(clip.Left + clip.Width + hpos) / scale + 1);
  const std::int64_t top = RasterIndexAt(clip.Top + vpos, scale);
  const std::int64_t bottom = Trunc(static_cast<float>(clip.Top + clip.Height + vpos) / scale + 1);
  DrawRegion(left, top, right, bottom, scale);
  DrawZoneOutline();
  DrawScaleBar();
}

void ImageWindow::DrawScaleBar() {
  if (!state_.ShowScaleBar) return;
  const std::optional<MapPlace> place = Place();
  if (!place) return;
  const Rect client = host_->ClientRect();
  const double scale = ZoomScale<double>(ZoomFactor);  // screen pixels per cell
  // The cells measured as the relief measures them: on a geographic grid a cell is as wide as
  // its part of a degree of longitude is at the latitude in the middle of the view.
  const ReliefGround ground = GroundOf(place->Crs.Text, place->CellWidth, place->CellHeight, place->Top, state_.Relief);
  const double line = (host_->VerticalScrollPosition() + client.Height / 2.0) / scale;
  const std::optional<ReliefSpacing> spacing = ground.SpacingOf(ClampToInt(Trunc(line)));
  if (!spacing) return;
  const double metersPerCell = spacing->EastWest;
  const ScaleBar bar = RoundScaleBar(scale / metersPerCell, std::max(client.Width / 3, 1));
  if (bar.Pixels > 0) host_->DrawScaleBar(bar.Pixels, bar.Label);
}

// Draws the cells [left, right) × [top, bottom). PaintImage has already checked that the bitmap
// and the host exist.
void ImageWindow::DrawRegion(std::int64_t left, std::int64_t top, std::int64_t right,
                             std::int64_t bottom, float scale) {
  if (right <= left || bottom <= top) return;
  const int destLeft = ClampToInt(ScreenIndexOf(left, scale));
  const int destTop = ClampToInt(ScreenIndexOf(top, scale));
  // The size is the difference of the two converted edges, not a converted size, so regions that
  // share an edge meet at the same pixel whatever the rounding.
  const Rect destination{destLeft, destTop, ClampToInt(ScreenIndexOf(right, scale)) - destLeft,
                         ClampToInt(ScreenIndexOf(bottom, scale)) - destTop};
  const Color background = host_->BackgroundColor();
  // A reduction of a gray bitmap shows fewer pixels than the rectangle holds: only those are
  // taken. Otherwise the rectangle is copied pixel for pixel and the host stretches it into
  // place.
  std::unique_ptr<platform::Bitmap> region;
  if (scale < 1 && bitmap_->PixelFormat() == platform::Bitmap::Format::Gray8) {
    // At a reduction a few cells may take no pixel at all, and ReducedRegion divides by these
    // sizes.
    if (destination.Width <= 0 || destination.Height <= 0) return;
    region = ReducedRegion(*bitmap_, left, top, right, bottom, destination.Width,
                           destination.Height, static_cast<std::uint8_t>(background & 0xFF));
  } else {
    region = bitmap_->CopyRegion(ClampToInt(left), ClampToInt(top), ClampToInt(right),
                                 ClampToInt(bottom), background);
  }
  if (region) host_->StretchDraw(destination, *region);
}

void ImageWindow::FormPaint() {
  if (bitmap_) PaintImage();
}

void ImageWindow::FormResize() { FormPaint(); }

void ImageWindow::FormClose() { bitmap_.reset(); }

void ImageWindow::FormDestroy() { bitmap_.reset(); }

// Starts a zone or zooms, never both. x and y already include the scrolling, unlike the client
// coordinates of ZoomStep. The clicked cell is found with the old factor, before the zoom changes
// it.
void ImageWindow::PaintBoxMouseDown(MouseButton button, int x, int y, bool zoneKey) {
  const std::string& base = BaseCaption();
  const float scale = ZoomScale<float>(ZoomFactor);
  const std::int64_t column = RasterIndexAt(x, scale);
  const std::int64_t line = RasterIndexAt(y, scale);
  // While the zoom button is down, the zone key is what lets a press draw a zone. The press alone
  // leaves the earlier zone in place; it is replaced once the pointer has moved far enough.
  if (button == MouseButton::Left && bitmap_ && DrawsZones() && (zoneKey || !zoomButtonDown_)) {
    pressed_ = true;
    pressX_ = x;
    pressY_ = y;
  }
  if (!zoomButtonDown_ || zoneKey) return;

  // A click past an end of the table changes nothing: no repaint, no caption.
  std::optional<int> factor = ZoomFactor;
  // A button other than left and right keeps the factor, yet the view is still centered on the
  // clicked cell.
  if (button == MouseButton::Left) factor = NextZoomFactor(ZoomFactor, ZoomDirection::In);
  if (button == MouseButton::Right) factor = NextZoomFactor(ZoomFactor, ZoomDirection::Out);
  if (!factor) return;
  ZoomFactor = *factor;

  ZoomCenterColumn = ClampToInt(column);
  ZoomCenterLine = ClampToInt(line);
  CenteredPaint = true;
  FormPaint();
  // Later paints must follow the scroll positions, which the centered paint has just set; left on,
  // this would pull the view back to the clicked cell.
  CenteredPaint = false;
  if (host_) host_->SetCaption(ZoomCaption(base, ZoomFactor));
}

void ImageWindow::PaintBoxMouseMove(int x, int y) {
  ShowPointerInfo(x, y);
  if (!pressed_) return;
  if (!dragging_) {
    // The longer of the two distances counts, so a click with a slightly unsteady hand neither
    // starts a drag nor replaces the zone.
    if (std::max(std::abs(x - pressX_), std::abs(y - pressY_)) < DragStartDistance) return;
    dragging_ = true;
    // Saved once, as the drag starts: the next line of work overwrites drawnZone_ at each move,
    // and CancelZoneDrag needs the earlier one.
    zoneBeforeDrag_ = drawnZone_;
  }
  drawnZone_ = ZoneTo(x, y);
  Repaint();
}

void ImageWindow::PaintBoxMouseUp(MouseButton button, int x, int y) {
  if (button != MouseButton::Left || !pressed_) return;
  pressed_ = false;
  if (!dragging_) return;
  // Ended before the repaint, so that the outline loses its size text, and before ZoneDrawn is
  // called, so that a MoveDrawnZone made from there is accepted.
  dragging_ = false;
  drawnZone_ = ZoneTo(x, y);
  Repaint();
  if (ZoneDrawn) ZoneDrawn(*drawnZone_);
}

// Puts back the zone from before the drag, or none if there was none. With pressed_ cleared,
// further moves and the release do nothing until the next press.
void ImageWindow::CancelZoneDrag() {
  if (!dragging_) return;
  pressed_ = dragging_ = false;
  drawnZone_ = zoneBeforeDrag_;
  Repaint();
}

void ImageWindow::MoveDrawnZone(const ZoneFrame& zone) {
  // Moves an outline that is already there: it neither creates one nor disturbs a drag in
  // progress.
  if (!drawnZone_ || dragging_) return;
  drawnZone_ = zone;
  Repaint();
}

void ImageWindow::ShowCell(CellPosition cell) {
  ZoneFrame zone;
  zone.FirstLine = zone.LastLine = cell.Line;
  zone.FirstColumn = zone.LastColumn = cell.Column;
  drawnZone_ = zone;
  if (!host_) return;
  host_->BringToFront();
  const Rect client = host_->ClientRect();
  ShowZoomedAt(cell.Column + 0.5, cell.Line + 0.5, client.Width / 2, client.Height / 2);
}

ZoneFrame ImageWindow::ZoneTo(int x, int y) const {
  const double scale = ZoomScale<double>(ZoomFactor);
  const RasterSize extent = Extent();
  auto cell = [scale](int point, std::int32_t cells) {
    const std::int64_t index = RasterIndexAt(point, scale);
    // A pointer dragged off the raster gives its edge cell. The upper bound is kept at 0 or more,
    // because clamp needs its bounds in order even for an empty extent.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(index, 0, std::max(cells, 1) - 1));
  };
  const std::int32_t pressColumn = cell(pressX_, extent.Columns), column = cell(x, extent.Columns);
  const std::int32_t pressLine = cell(pressY_, extent.Lines), line = cell(y, extent.Lines);
  ZoneFrame zone;
  zone.FirstLine = std::min(pressLine, line);
  zone.LastLine = std::max(pressLine, line);
  zone.FirstColumn = std::min(pressColumn, column);
  zone.LastColumn = std::max(pressColumn, column);
  return zone;
}

void ImageWindow::DrawZoneOutline() {
  if (!drawnZone_ || !host_) return;
  const ZoneFrame& zone = *drawnZone_;
  const float scale = ZoomScale<float>(ZoomFactor);
  const int left = ClampToInt(ScreenIndexOf(zone.FirstColumn, scale));
  const int top = ClampToInt(ScreenIndexOf(zone.FirstLine, scale));
  const int right = ClampToInt(ScreenIndexOf(std::int64_t{zone.LastColumn} + 1, scale));
  const int bottom = ClampToInt(ScreenIndexOf(std::int64_t{zone.LastLine} + 1, scale));
  // At a reduction a cell may take no screen pixel: the outline keeps one.
  const Rect outline{left, top, std::max(1, right - left), std::max(1, bottom - top)};
  host_->DrawZoneOutline(outline, dragging_ ? DraggedZoneText(zone) : "");
}

std::string ImageWindow::DraggedZoneText(const ZoneFrame& zone) const {
  const RasterSize size{zone.LastLine - zone.FirstLine + 1, zone.LastColumn - zone.FirstColumn + 1};
  std::string label = LinesAndColumnsText(size);
  const std::optional<MapPlace> place = Place();
  if (!place) return label;
  label += "  ";
  label += ZoneExtentText(*place, zone);
  if (place->Crs.Text.empty()) return label;
  // Where GDAL cannot carry the zone into WGS 84 the pointer's readout tells why.
  const CoordinateTransform transform = CoordinateTransform::Between(place->Crs, Wgs84());
  MapExtent degrees;
  if (transform.Ok() && TransformExtent(transform, ZoneExtent(*place, zone), degrees)) {
    label += "  ";
    label += ZoneLatitudeLongitudeText(degrees, state_.Angles);
  }
  return label;
}

void ImageWindow::Repaint() {
  if (host_) host_->Repaint();
}

// Zooms one step while keeping the raster point under the pointer in place. With the pointer at
// 100, scrolling at 300 and scale 2, the column is 200; at scale 3 it lies at 600, so ShowZoomedAt
// scrolls to 500.
void ImageWindow::ZoomStep(ZoomDirection direction, int clientX, int clientY) {
  const std::optional<int> factor = NextZoomFactor(ZoomFactor, direction);
  if (!factor) return;
  const double scale = ZoomScale<double>(ZoomFactor);
  const int hpos = host_ ? host_->HorizontalScrollPosition() : 0;
  const int vpos = host_ ? host_->VerticalScrollPosition() : 0;
  // Kept as a fraction: a whole cell would make the image jump by up to a cell at large
  // magnifications.
  const double column = (clientX + hpos) / scale;
  const double line = (clientY + vpos) / scale;
  ZoomFactor = *factor;
  ShowZoomedAt(column, line, clientX, clientY);
}

namespace {

// The largest factor of the table at which `columns` × `lines` cells take no more than the
// client area; the smallest reduction when nothing fits.
int LargestFactorFitting(std::int64_t columns, std::int64_t lines, const Rect& client) {
  for (std::optional<int> factor = ImageWindow::MaxZoom; factor;
       factor = NextZoomFactor(*factor, ZoomDirection::Out)) {
    const float scale = ZoomScale<float>(*factor);
    if (ScreenIndexOf(columns, scale) <= client.Width && ScreenIndexOf(lines, scale) <= client.Height)
      return *factor;
  }
  return -ImageWindow::MaxZoom;
}

}  // namespace

void ImageWindow::ZoomToFit() {
  const RasterSize extent = Extent();
  // The scroll bars shown now go once the raster fits.
  const Rect client = host_ ? host_->ClientRectWithoutScrollBars() : Rect{};
  ZoomFactor = LargestFactorFitting(extent.Columns, extent.Lines, client);
  ShowZoomedAt(0, 0, 0, 0);
}

void ImageWindow::ZoomToActualSize() {
  const Rect client = host_ ? host_->ClientRect() : Rect{};
  const double scale = ZoomScale<double>(ZoomFactor);
  const int hpos = host_ ? host_->HorizontalScrollPosition() : 0;
  const int vpos = host_ ? host_->VerticalScrollPosition() : 0;
  const int x = client.Width / 2, y = client.Height / 2;
  ZoomFactor = 1;
  ShowZoomedAt((x + hpos) / scale, (y + vpos) / scale, x, y);
}

void ImageWindow::ZoomToDrawnZone() {
  if (!drawnZone_) {
    ZoomToFit();
    return;
  }
  const ZoneFrame& zone = *drawnZone_;
  const std::int64_t columns = std::int64_t{zone.LastColumn} - zone.FirstColumn + 1;
  const std::int64_t lines = std::int64_t{zone.LastLine} - zone.FirstLine + 1;
  const Rect client = host_ ? host_->ClientRect() : Rect{};
  ZoomFactor = LargestFactorFitting(columns, lines, client);
  ShowZoomedAt(zone.FirstColumn + columns / 2.0, zone.FirstLine + lines / 2.0, client.Width / 2,
               client.Height / 2);
}

void ImageWindow::ShowZoomedAt(double column, double line, int clientX, int clientY) {
  ZoomCenterColumn = ClampToInt(Trunc(column));
  ZoomCenterLine = ClampToInt(Trunc(line));
  if (!host_) return;
  const RasterSize extent = Extent();
  const float scale = ZoomScale<float>(ZoomFactor);
  // The ranges come before the positions, which are counted in pixels of the new scale and may lie
  // beyond the old ranges.
  host_->SetScrollRanges(ClampToInt(ScreenIndexOf(extent.Columns, scale)),
                         ClampToInt(ScreenIndexOf(extent.Lines, scale)));
  host_->SetScrollPositions(ClampToInt(Trunc(column * scale) - clientX),
                            ClampToInt(Trunc(line * scale) - clientY));
  Repaint();
  host_->SetCaption(ZoomCaption(BaseCaption(), ZoomFactor));
}

void ImageWindow::ShowPointerInfo(int x, int y) {
  if (!bitmap_) {
    ClearStatus();
    return;
  }
  const double scale = ZoomScale<double>(ZoomFactor);
  const std::int64_t column = RasterIndexAt(x, scale);
  const std::int64_t line = RasterIndexAt(y, scale);
  const RasterSize extent = Extent();
  if (column < 0 || line < 0 || column >= extent.Columns || line >= extent.Lines) {
    ClearStatus();
    return;
  }
  const CellPosition cell{static_cast<std::int32_t>(line), static_cast<std::int32_t>(column)};
  ui_.SetStatusText(0, PointerPositionText(cell));
  ui_.SetStatusText(1, PointerColorText(bitmap_->GetPixel(cell.Column, cell.Line)));
  const std::optional<MapPlace> place = Place();
  if (state_.SourceKind == RasterKind::Dem)
    if (const AltitudeRows* altitudes = AltitudeGrid()) {
      const double altitude = altitudes->At(cell.Line, cell.Column);
      const bool noData = place && NoData{place->HasNoDataValue, place->NoDataValue}.Holds(altitude);
      ui_.SetStatusText(2, noData ? NoDataAltitudeText() : PointerAltitudeText(altitude));
    }
  ui_.SetStatusText(3, RasterSizeText(extent));
  ui_.SetStatusText(status_panel::MapPosition, place ? MapPositionOf(*place, cell) : "");
}

std::string ImageWindow::MapPositionOf(const MapPlace& place, CellPosition cell) {
  std::string position = MapPositionText(place, cell);
  if (place.Crs.Text.empty()) return position;
  MapPoint point = CellCentre(place, cell);
  const CoordinateTransform transform = CoordinateTransform::Between(place.Crs, Wgs84());
  if (transform.Ok() && transform.Transform(point.X, point.Y))
    return position + " " + LatitudeLongitudeText(point.Y, point.X, state_.Angles);
  // Where GDAL is missing, or does not read the CRS, the readout says so once.
  if (transform.Ok() || state_.ToldNoLongitudeLatitude) return position;
  state_.ToldNoLongitudeLatitude = true;
  return position + " " + NoLatitudeLongitudeText(transform.Error());
}

void ImageWindow::ClearStatus() {
  // MapPosition is itself a panel, hence the inclusive end.
  for (int panel = 0; panel <= status_panel::MapPosition; ++panel) ui_.SetStatusText(panel, "");
}
