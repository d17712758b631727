// One paint of a 1000 × 800 view at 1:20, 1:1 and 20:1, over a small raster and over a
// 20000 × 20000 one: the cost should follow the view, not the raster. The host draws
// nothing, so the figures are the window's own part (source rectangle and region bitmap).
// Also the one-time cost of turning the large picture into the window's bitmap.

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>

#include "state/AppState.h"
#include "platform/Ui.h"
#include "raster/Image.h"
#include "views/ImageWindow.h"

namespace {

class SilentUi : public platform::Ui {
 public:
  bool RunFileDialog(platform::FileDialog&) override { return false; }
  platform::ModalResult ShowModal(platform::Form&) override { return platform::ModalResult::Cancel; }
  void ShowMessage(const std::string&, platform::MessageSeverity, platform::MessageIcon) override {}
  void RegisterCursor(int, const platform::CursorImage&) override {}
  void SetCursor(int) override {}
  void SetStatusText(int, const std::string&) override {}
  void RunWindowCommand(platform::WindowCommand) override {}
  void CloseMainWindow() override {}
};

// A 1000 × 800 client area whose scroll bars clamp like real ones; drawing does nothing.
class IdleHost : public platform::WindowHost {
 public:
  void SetCaption(const std::string&) override {}
  std::string Caption() const override { return {}; }
  void BringToFront() override {}
  void SetScrollRanges(int horizontal, int vertical) override {
    hrange_ = horizontal;
    vrange_ = vertical;
  }
  void SetScrollPositions(int horizontal, int vertical) override {
    hpos_ = std::max(0, std::min(horizontal, hrange_ - Width));
    vpos_ = std::max(0, std::min(vertical, vrange_ - Height));
  }
  int HorizontalScrollPosition() const override { return hpos_; }
  int VerticalScrollPosition() const override { return vpos_; }
  platform::Rect ClientRect() const override { return {0, 0, Width, Height}; }
  platform::Rect ClientRectWithoutScrollBars() const override { return ClientRect(); }
  platform::Rect OuterRect() const override { return {0, 0, Width + 8, Height + 30}; }
  platform::Rect ClipRect() const override { return ClientRect(); }
  void FillHatched(const platform::Rect&) override {}
  void StretchDraw(const platform::Rect&, const platform::Bitmap& bitmap) override {
    benchmark::DoNotOptimize(bitmap.Width());
  }
  platform::Color BackgroundColor() const override { return platform::RgbColor(240, 240, 240); }
  void Repaint() override {}
  void DrawZoneOutline(const platform::Rect&, const std::string&) override {}
  void DrawScaleBar(int, const std::string&) override {}

  static constexpr int Width = 1000;
  static constexpr int Height = 800;

 private:
  int hrange_ = 1, vrange_ = 1, hpos_ = 0, vpos_ = 0;
};

IMAGE Picture(int side) {
  IMAGE picture({side, side}, ImageKind::Gray);
  if (!picture.Ok()) return picture;
  for (int line = 0; line < side; ++line)
    for (int column = 0; column < side; ++column)
      picture.Rows[line][column] = static_cast<std::uint8_t>(column ^ line);
  return picture;
}

// The pictures and a window showing each, built once.
struct Scene {
  explicit Scene(int side) : Side(side), Image(Picture(side)), Window(State, Ui, ZoomDown) {
    State.Size = {side, side};
    Window.SetHost(&Host);
    Window.ShowImage(Image);
  }
  int Side;
  IMAGE Image;
  AppState State;
  SilentUi Ui;
  bool ZoomDown = false;
  IdleHost Host;
  TImageForm Window;
};

Scene& SceneOf(int side) {
  static std::map<int, std::unique_ptr<Scene>> scenes;
  auto& scene = scenes[side];
  if (!scene) scene = std::make_unique<Scene>(side);
  return *scene;
}

void BM_PaintView(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const int factor = static_cast<int>(state.range(1));
  Scene& scene = SceneOf(side);
  if (!scene.Window.Bitmap()) {
    state.SkipWithError("no memory for the picture");
    return;
  }
  scene.Window.ZoomFactor = factor;
  scene.Window.FormPaint();  // ranges for this factor
  // Somewhere in the middle of the zoomed raster.
  const double scale = factor > 0 ? factor : -1.0 / factor;
  const int middle = static_cast<int>(side * scale / 2);
  scene.Host.SetScrollPositions(middle - IdleHost::Width / 2, middle - IdleHost::Height / 2);
  for (auto _ : state) scene.Window.FormPaint();
  state.SetLabel(factor > 0 ? std::to_string(factor) + ":1" : "1:" + std::to_string(-factor));
}
BENCHMARK(BM_PaintView)
    ->ArgNames({"side", "factor"})
    ->ArgsProduct({{1000, 20000}, {-20, 1, 20}})
    ->Unit(benchmark::kMicrosecond);

void BM_ImageToBitmap(benchmark::State& state) {
  Scene& scene = SceneOf(20000);
  for (auto _ : state) {
    auto bitmap = ImageToBitmap(scene.Image);
    benchmark::DoNotOptimize(bitmap.get());
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t{20000} * 20000);
}
BENCHMARK(BM_ImageToBitmap)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
