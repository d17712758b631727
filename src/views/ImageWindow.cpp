#include "views/ImageWindow.h"

ImageWindow::ImageWindow(AppState& state, platform::Ui& ui, const bool& zoomButtonDown)
    : state_(state), ui_(ui), zoomButtonDown_(zoomButtonDown) {}

void ImageWindow::ShowImage(const IMAGE& image) {
  bitmap_ = ImageToBitmap(image);
  ZoomFactor = 1;
}
void ImageWindow::FormPaint() {}
void ImageWindow::FormResize() { FormPaint(); }
void ImageWindow::FormClose() { bitmap_.reset(); }
void ImageWindow::FormDestroy() { bitmap_.reset(); }
void ImageWindow::PaintBoxMouseDown(MouseButton, int, int) {}
void ImageWindow::PaintBoxMouseMove(int, int) {}
void ImageWindow::PaintBoxMouseUp(MouseButton, int, int) {}
