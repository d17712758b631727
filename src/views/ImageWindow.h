#pragma once
// The two child windows that show rasters: the image window (the raster opened last) and the
// result window (the zone extracted last). One design with different data: each window reads
// its raster size, the base text of its zoom caption and its altitude grid from the state.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/AppState.h"
#include "state/RasterValues.h"
#include "platform/Bitmap.h"
#include "platform/Ui.h"
#include "raster/Image.h"
#include "raster/RasterSize.h"
#include "raster/ZoneFrame.h"
#include "state/Georeference.h"
#include "views/PointerInfo.h"

enum class MouseButton { Left, Right, Middle };

// The legend of a tinted picture: its colour bar, from the highest altitude of its colour
// table (first) down to the lowest, and the altitudes of the table's entries, in meters.
struct TintLegend {
  std::vector<Rgba> Bar;
  double Highest = 0;
  double Lowest = 0;
  std::vector<double> Marks;
};
// A step through the table of zoom factors: towards 20:1 or towards 1:20.
enum class ZoomDirection { In, Out };

// The factor after `factor` in that direction (−1 and 1 both step to 2 or −2); none past the
// ends of the table.
std::optional<int> NextZoomFactor(int factor, ZoomDirection direction);

class ImageWindow {
 public:
  // The zoom factor stays within −MaxZoom..MaxZoom.
  static constexpr int MaxZoom = 20;
  // The caption both windows start with.
  static constexpr const char* InitialCaption = "Image (1:1)";

  ImageWindow(AppState& state, platform::Ui& ui, const bool& zoomButtonDown);
  virtual ~ImageWindow() = default;
  ImageWindow(const ImageWindow&) = delete;
  ImageWindow& operator=(const ImageWindow&) = delete;

  // The front end gives the window its host before the first event. Without a host the
  // window paints nothing and sets no caption.
  void SetHost(platform::WindowHost* host) { host_ = host; }
  platform::WindowHost* Host() const { return host_; }

  // Gives the window a new picture (the window keeps no reference to it) and paints it with
  // the factor in force; the factor is 1 from the next paint on.
  void ShowImage(const IMAGE& image);
  // The same with the gray tones of a grid of `size` as the picture; only its lines
  // [0, linesReady) are shown, the others are black until UpdateGrayLines brings them.
  // With `noData` (1 where a cell of the relief is no-data), those cells show in the
  // no-data colour.
  void ShowGray(const ByteGrid& grid, RasterSize size, int linesReady, const ByteGrid* noData = nullptr);
  // The lines [first, end) of the grid shown, which has the picture's size, and the window
  // repainted; the picture becomes one of colours once `noData` is there.
  void UpdateGrayLines(const ByteGrid& grid, int first, int end, const ByteGrid* noData = nullptr);
  // The tint of the altitudes, which have the picture's size, as the picture (a colour
  // bitmap), darkened by `shades` where that is a grid (no-data of the relief where `noShade`
  // is 1), each step shown as it is done; with `alpha`, each colour over the window's
  // background by its alpha, otherwise opaque. False, with the picture shown before kept, when
  // memory runs out or stepDone stops it.
  bool ShowTint(const AltitudeRows& altitudes, const ColourRamp& ramp, const ByteGrid& shades,
                const ByteGrid& noShade, bool alpha, const std::function<bool(int first, int end)>& stepDone);
  // The legend of the tinted picture shown; none for a gray picture.
  const std::optional<TintLegend>& Legend() const { return legend_; }
  // The raster lines that the client area shows from the top at the zoom in force.
  int LinesInView() const;
  // The picture taken from the window, which then has none; and a picture taken before given
  // back with the zoom factor it was shown at, and painted.
  std::unique_ptr<platform::Bitmap> TakeBitmap() { return std::move(bitmap_); }
  void PutBackBitmap(std::unique_ptr<platform::Bitmap> bitmap, int zoomFactor);
  // No picture any more: the window shows its background, at 1:1, under the base caption.
  void Clear();
  // Paints the visible part of the bitmap: centred on the zoom centre while CenteredPaint is
  // set, otherwise the clip rectangle at the scroll positions.
  void PaintImage();
  void FormPaint();
  void FormResize();
  // The bitmap is released; the front end minimises the window.
  void FormClose();
  void FormDestroy();
  // X and Y are paint-box coordinates (the client point plus the scroll positions), floored
  // to whole pixels. A left press with `zoneKey` held (Shift), or with the magnifier up,
  // may begin a zone drag in a window that draws zones; with `zoneKey` it does not zoom.
  void PaintBoxMouseDown(MouseButton button, int x, int y, bool zoneKey = false);
  void PaintBoxMouseMove(int x, int y);
  void PaintBoxMouseUp(MouseButton button, int x, int y);
  // Writes the status-bar panels for the raster pixel under (x, y).
  void ShowPointerInfo(int x, int y);

  // One step of the zoom table that keeps the raster point under the client point (clientX,
  // clientY) where it is; nothing at the ends of the table.
  void ZoomStep(ZoomDirection direction, int clientX, int clientY);
  // The largest factor of the table at which the whole raster fits the client area.
  void ZoomToFit();
  // 1:1, the raster point at the centre of the client area kept there.
  void ZoomToActualSize();
  // The largest factor of the table at which the drawn zone fits the client area, the zone
  // in the middle; without a drawn zone, ZoomToFit.
  void ZoomToDrawnZone();

  // The zone drawn with the mouse, shown over the picture until the next picture; the zone
  // being dragged while a drag lasts.
  const std::optional<ZoneFrame>& DrawnZone() const { return drawnZone_; }
  // Moves the drawn zone (the extraction dialog's frame as it is typed); nothing when no zone
  // is drawn.
  void MoveDrawnZone(const ZoneFrame& zone);
  // Scrolls the cell to the middle of the window at the zoom in force, marked as a drawn zone
  // of one cell, and brings the window to the front.
  void ShowCell(CellPosition cell);
  bool DraggingZone() const { return dragging_; }
  // Escape: the drag ends and the zone drawn before it comes back.
  void CancelZoneDrag();
  // Runs when a drag ends, with the zone drawn.
  std::function<void(const ZoneFrame&)> ZoneDrawn;
  // The pointer moves this many screen pixels from the press before a drag begins.
  static constexpr int DragStartDistance = 4;

  const platform::Bitmap* Bitmap() const { return bitmap_.get(); }
  int ZoomFactor = 1;
  int ZoomCenterColumn = 0;
  int ZoomCenterLine = 0;
  bool CenteredPaint = false;

 protected:
  // The lines and columns of the window's raster, read from the state at every use.
  virtual RasterSize Extent() const = 0;
  virtual const std::string& BaseCaption() const = 0;
  // The altitudes of the picture shown, when the state holds a grid that describes it.
  virtual const AltitudeRows* AltitudeGrid() const = 0;
  // Where the picture shown lies on the ground, when the state knows it.
  virtual std::optional<MapPlace> Place() const = 0;
  // Whether a left drag draws a zone in this window.
  virtual bool DrawsZones() const { return false; }

  AppState& state_;
  platform::Ui& ui_;
  const bool& zoomButtonDown_;
  platform::WindowHost* host_ = nullptr;
  std::unique_ptr<platform::Bitmap> bitmap_;

 private:
  // Draws the raster rectangle [left, right) × [top, bottom) of the bitmap at the scale.
  void DrawRegion(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                  float scale);
  void ClearStatus();
  // The map position of the cell's centre, with its latitude and longitude where the CRS is
  // known.
  std::string MapPositionOf(const MapPlace& place, CellPosition cell);
  // The bitmap as the new picture, painted with the factor in force.
  void ShowBitmap(std::unique_ptr<platform::Bitmap> bitmap);
  // Scroll ranges for the factor, the raster point (column, line) at the client point
  // (clientX, clientY), a repaint of the whole client area and the caption.
  void ShowZoomedAt(double column, double line, int clientX, int clientY);
  // The zone between the cells under the press and under (x, y), inside the raster.
  ZoneFrame ZoneTo(int x, int y) const;
  void DrawZoneOutline();
  // The label of a zone being dragged: its lines and columns, its map extent where the window's
  // raster has a georeference, and its longitudes and latitudes where its CRS is known.
  std::string DraggedZoneText(const ZoneFrame& zone) const;
  // The scale bar, where the window's cells have a size and the user wants it.
  void DrawScaleBar();
  void Repaint();

  std::optional<TintLegend> legend_;
  std::optional<ZoneFrame> drawnZone_;
  std::optional<ZoneFrame> zoneBeforeDrag_;
  bool pressed_ = false;  // a left press that may become a drag
  bool dragging_ = false;
  int pressX_ = 0;
  int pressY_ = 0;
};

class TImageForm : public ImageWindow {
 public:
  using ImageWindow::ImageWindow;
  std::string CaptionText;

 protected:
  RasterSize Extent() const override { return state_.Size; }
  const std::string& BaseCaption() const override { return state_.WindowCaption; }
  const AltitudeRows* AltitudeGrid() const override {
    return state_.DemRows.HasSize(state_.Size) ? &state_.DemRows : nullptr;
  }
  bool DrawsZones() const override { return true; }
  std::optional<MapPlace> Place() const override {
    if (state_.PixelSize <= 0) return std::nullopt;
    const GridPlace place = OpenRasterPlace(state_);
    return MapPlace{place.Left, place.Top, place.CellWidth, place.CellHeight, state_.HasNoDataValue, state_.NoDataValue,
                    RasterCrs(state_)};
  }
};

class TResultImageForm : public ImageWindow {
 public:
  using ImageWindow::ImageWindow;

 protected:
  RasterSize Extent() const override { return state_.ExtractSize; }
  const std::string& BaseCaption() const override { return state_.ResultCaption; }
  // ExtractDemRows describes the zone shown only after a DEM zone was extracted.
  const AltitudeRows* AltitudeGrid() const override {
    const bool zoneIsDem = state_.ExtractIsDem && state_.ExtractDemRows.HasSize(state_.ExtractSize);
    return zoneIsDem ? &state_.ExtractDemRows : nullptr;
  }
  // The zone lies where it lay in the raster it was cut from.
  std::optional<MapPlace> Place() const override {
    const ZoneGeoreference& from = state_.ExtractGeoreference;
    if (from.PixelSize <= 0) return std::nullopt;
    const GridPlace place = ZonePlace(state_);
    return MapPlace{place.Left, place.Top, place.CellWidth, place.CellHeight, from.HasNoDataValue, from.NoDataValue,
                    CrsText{from.Crs, from.CrsFromProjectionFile ? CrsText::Form::ProjectionFile
                                                                 : CrsText::Form::AnyText}};
  }
};
