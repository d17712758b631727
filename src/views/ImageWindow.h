#pragma once
// The two child windows that show rasters: the image window (the raster opened last) and the
// result window (the zone extracted last). One design with different data.

#include <memory>
#include <string>

#include "app/AppState.h"
#include "platform/Bitmap.h"
#include "platform/Ui.h"
#include "raster/Image.h"

enum class MouseButton { Left, Right, Middle };

class ImageWindow {
 public:
  ImageWindow(AppState& state, platform::Ui& ui, const bool& zoomButtonDown);
  virtual ~ImageWindow() = default;

  // The front end gives the window its host before the first event.
  void SetHost(platform::WindowHost* host) { host_ = host; }
  platform::WindowHost* Host() const { return host_; }

  // Gives the window a new picture (the window keeps no reference to it).
  void ShowImage(const IMAGE& image);
  void FormPaint();
  void FormResize();
  void FormClose();
  void FormDestroy();
  void PaintBoxMouseDown(MouseButton button, int x, int y);
  void PaintBoxMouseMove(int x, int y);
  void PaintBoxMouseUp(MouseButton button, int x, int y);

  const platform::Bitmap* Bitmap() const { return bitmap_.get(); }
  int ZoomFactor = 1;
  int ZoomCenterColumn = 0;
  int ZoomCenterLine = 0;
  bool CenteredPaint = false;

 protected:
  virtual int RasterLines() const = 0;
  virtual int RasterColumns() const = 0;
  virtual const std::string& BaseCaption() const = 0;

  AppState& state_;
  platform::Ui& ui_;
  const bool& zoomButtonDown_;
  platform::WindowHost* host_ = nullptr;
  std::unique_ptr<platform::Bitmap> bitmap_;
};

class TImageForm : public ImageWindow {
 public:
  using ImageWindow::ImageWindow;
  std::string CaptionText;

 protected:
  int RasterLines() const override { return state_.NumLines; }
  int RasterColumns() const override { return state_.NumColumns; }
  const std::string& BaseCaption() const override { return state_.WindowCaption; }
};

class TResultImageForm : public ImageWindow {
 public:
  using ImageWindow::ImageWindow;

 protected:
  int RasterLines() const override { return state_.ExtractLines; }
  int RasterColumns() const override { return state_.ExtractColumns; }
  const std::string& BaseCaption() const override { return state_.ResultCaption; }
};
