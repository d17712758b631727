/*
 * Tests the scrolling child window and its MDI frame: what it draws, which area it asks to have
 * repainted, how it reports the mouse, and what its close box does. Most tests use Host, which
 * puts one window into an area of its own and records the callbacks; the two that need the real
 * image form use qttest::Frame. Two kinds of coordinates run through the tests: client pixels,
 * counted from the visible corner, and paint-box pixels, which are client pixels plus the scroll
 * position. Scroll ranges are set before positions, because a position is held inside its range.
 * Events arrive late, so Settle comes before a check of what they did.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "QtTestSupport.h"
#include "qt/ChildWindow.h"

namespace {

using platform::Bitmap;
using platform::Rect;

// A child window in a frame of its own, whose events a test records or answers.
struct Host {
  // Builds the window inside its frame and returns only when it is on screen and its first events
  // are handled, so a test starts from a quiet state.
  Host() {
    area.resize(400, 300);
    gui::ChildWindowEvents events;
    events.Paint = [this] {
      ++paints;
      // The clip is read during the paint callback, since it describes the repaint under way.
      clips.push_back(view->ClipRect());
      if (onPaint) onPaint();
    };
    events.Resize = [this] { ++resizes; };
    events.Close = [this] { ++closes; };
    events.MouseDown = [this](MouseButton button, int x, int y, bool) {
      downs.push_back({button, QPoint(x, y)});
    };
    events.MouseMove = [this](int x, int y) { moves.push_back(QPoint(x, y)); };
    events.MouseUp = [this](MouseButton button, int x, int y) {
      ups.push_back({button, QPoint(x, y)});
    };
    view = new gui::ChildWindow(events);
    // The close callback is given to the frame as well, as the close box belongs to the frame and
    // not to the view within it.
    frame = new gui::ChildSubWindow(view, events.Close);
    area.addSubWindow(frame);
    // The outer size, frame and caption included; ReportsItsSizesAndBackground counts on 220 ×
    // 180.
    frame->setGeometry(0, 0, 220, 180);
    frame->setWindowTitle("Image (1:1)");
    area.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
    qttest::Settle();
  }
  // The area owns the frame once it is added, so the plain pointers below are not deleted here.
  QMdiArea area;
  gui::ChildWindow* view = nullptr;
  gui::ChildSubWindow* frame = nullptr;
  int paints = 0, resizes = 0, closes = 0;
  std::vector<Rect> clips;
  std::function<void()> onPaint;
  std::vector<std::pair<MouseButton, QPoint>> downs, ups;
  std::vector<QPoint> moves;
};

// A gray bitmap whose pixel (x, y) is RampValue(x, y).
int RampValue(int x, int y) { return (10 * x + y) % 256; }
// The value goes into the red part alone, yet a Gray8 bitmap shows it as gray: pixel (3, 2) is 32
// and is drawn as (32, 32, 32). Values wrap at 256, so in a wide ramp pixel (26, 0) is 4.
std::unique_ptr<Bitmap> Ramp(int width, int height) {
  auto bitmap = Bitmap::Create(width, height, Bitmap::Format::Gray8);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap->SetPixel(x, y, platform::RgbColor(RampValue(x, y), 0, 0));
  return bitmap;
}

QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

}  // namespace

TEST(ChildWindow, StretchDrawScalesByNearestNeighbourAtPaintBoxCoordinates) {
  Host host;
  auto ramp = Ramp(4, 3);
  host.view->SetScrollRanges(2000, 2000);
  host.view->SetScrollPositions(100, 50);
  // Had the position been cut to a smaller one, the rectangle below would not start at the client
  // origin.
  ASSERT_EQ(host.view->HorizontalScrollPosition(), 100);
  // Paint-box rectangle (100, 50)–(140, 80): the client origin, each pixel 10 × 10.
  host.view->StretchDraw(Rect{100, 50, 40, 30}, *ramp);
  const QImage& canvas = host.view->Canvas();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(x * 10 + y);
      const int v = 10 * x + y;
      // Two opposite corners of each 10 × 10 block are read. A smoothing scaler would mix
      // neighbours there, while nearest neighbour gives the same value at both.
      EXPECT_EQ(At(canvas, x * 10, y * 10), QColor(v, v, v));
      EXPECT_EQ(At(canvas, x * 10 + 9, y * 10 + 9), QColor(v, v, v));
    }
  // Shown as it is: the paint event that shows it does not erase it.
  qttest::Settle();
  EXPECT_EQ(At(host.view->Canvas(), 35, 25), QColor(32, 32, 32));
}

TEST(ChildWindow, ColourBitmapsHoldRedInTheLowByte) {
  Host host;
  // One pixel is mainly red and the other pure blue, so swapped channels would show in both.
  auto bitmap = Bitmap::Create(2, 1, Bitmap::Format::Rgb32);
  bitmap->SetPixel(0, 0, platform::RgbColor(200, 20, 0));
  bitmap->SetPixel(1, 0, platform::RgbColor(0, 0, 255));
  host.view->StretchDraw(Rect{0, 0, 2, 1}, *bitmap);
  EXPECT_EQ(At(host.view->Canvas(), 0, 0), QColor(200, 20, 0));
  EXPECT_EQ(At(host.view->Canvas(), 1, 0), QColor(0, 0, 255));
}

TEST(ChildWindow, HatchDrawsBlackLinesOnTheBackgroundOverWhatWasThere) {
  Host host;
  // A single white pixel stretched over the square gives a ground that is neither line nor
  // background colour, if the palette's background is not white.
  auto white = Bitmap::Create(1, 1, Bitmap::Format::Gray8);
  white->SetPixel(0, 0, platform::RgbColor(255, 255, 255));
  host.view->StretchDraw(Rect{0, 0, 64, 64}, *white);
  host.view->FillHatched(Rect{0, 0, 64, 64});
  // Nothing of the picture drawn before shows between the lines.
  const QColor background = host.view->palette().color(QPalette::Window);
  int black = 0, backgroundLeft = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const QColor c = At(host.view->Canvas(), x, y);
      if (c == Qt::black) ++black;
      if (c == background) ++backgroundLeft;
    }
  // Of 4096 pixels more than 409 must be black and more than 2048 background. The sum below then
  // leaves no room for a third colour, whether a rest of the picture or a smoothed line edge.
  EXPECT_GT(black, 64 * 64 / 10);
  EXPECT_GT(backgroundLeft, 64 * 64 / 2);
  EXPECT_EQ(black + backgroundLeft, 64 * 64);
}

TEST(ChildWindow, ScrollRangesSpanThePaintBoxAndPositionsStayInside) {
  Host host;
  const QSize view = host.view->viewport()->size();
  host.view->SetScrollRanges(1000, 1);
  // The scroll position is the leftmost visible pixel, so the furthest one is the range less the
  // visible width. The page step is that same width, which makes a page one full view.
  EXPECT_EQ(host.view->horizontalScrollBar()->maximum(), 1000 - host.view->viewport()->width());
  EXPECT_EQ(host.view->horizontalScrollBar()->pageStep(), host.view->viewport()->width());
  EXPECT_TRUE(host.view->horizontalScrollBar()->hasTracking());
  // A range of 1 is less than the client height, so the vertical position stays 0 even when 40 is
  // asked for below.
  EXPECT_EQ(host.view->verticalScrollBar()->maximum(), 0);
  host.view->SetScrollPositions(5000, 40);
  // 5000 is cut to the largest position, and the -5 further down is raised to 0.
  EXPECT_EQ(host.view->HorizontalScrollPosition(), 1000 - host.view->viewport()->width());
  EXPECT_EQ(host.view->VerticalScrollPosition(), 0);
  host.view->SetScrollPositions(-5, 0);
  EXPECT_EQ(host.view->HorizontalScrollPosition(), 0);
  // A range smaller than the client area leaves nothing to scroll.
  host.view->SetScrollRanges(10, 10);
  EXPECT_EQ(host.view->horizontalScrollBar()->maximum(), 0);
  EXPECT_LE(host.view->ClientRect().Width, view.width());
}

TEST(ChildWindow, RepaintsAskTheLogicWithTheAreaAsClipAndScrollingRepaintsOnlyTheNewStrip) {
  Host host;
  auto ramp = Ramp(100, 100);
  // The logic paints in normal mode: what the clip covers, scaled 10:1.
  host.onPaint = [&] {
    const Rect clip = host.view->ClipRect();
    const int h = host.view->HorizontalScrollPosition(), v = host.view->VerticalScrollPosition();
    // Client pixels plus scroll position give paint-box pixels, and ten of those make one bitmap
    // pixel. The right and bottom ends are exclusive, hence the + 1 for a pixel only partly
    // covered: a clip from 10 to 40 with no scroll gives pixels 1 up to 5, drawn from 10 to 50.
    const int l = (clip.Left + h) / 10, t = (clip.Top + v) / 10;
    const int r = (clip.Left + clip.Width + h) / 10 + 1, b = (clip.Top + clip.Height + v) / 10 + 1;
    auto part = ramp->CopyRegion(l, t, r, b, platform::RgbColor(1, 2, 3));
    if (part) host.view->StretchDraw(Rect{l * 10, t * 10, (r - l) * 10, (b - t) * 10}, *part);
  };
  host.view->SetScrollRanges(1000, 1000);
  qttest::Settle();
  // Forgets the repaints caused by showing the window and setting its ranges, so that the last
  // clip is the one asked for next.
  host.clips.clear();
  host.view->viewport()->update(QRect(10, 20, 30, 40));
  qttest::Settle();
  ASSERT_FALSE(host.clips.empty());
  EXPECT_EQ(host.clips.back().Left, 10);
  EXPECT_EQ(host.clips.back().Top, 20);
  EXPECT_EQ(host.clips.back().Width, 30);
  EXPECT_EQ(host.clips.back().Height, 40);

  // Brings the whole view up to date first, because scrolling moves the pixels already there and
  // repaints only the rest.
  host.view->viewport()->update();
  qttest::Settle();
  host.clips.clear();
  host.view->SetScrollPositions(30, 0);
  qttest::Settle();
  ASSERT_FALSE(host.clips.empty());
  const int width = host.view->viewport()->width();
  // Scrolling by 30 uncovers a strip 30 pixels wide at the right edge, in client coordinates.
  EXPECT_EQ(host.clips.back().Left, width - 30);
  EXPECT_EQ(host.clips.back().Width, 30);
  // The view shows the raster moved by 30 paint-box pixels: pixel 3 at the client origin.
  const QImage shown = host.view->viewport()->grab().toImage();
  EXPECT_EQ(At(shown, 5, 5).red(), RampValue(3, 0));
  // This point lies in the newly painted strip, while the one before it lies in the part that was
  // moved; together they show that the two join correctly.
  EXPECT_EQ(At(shown, width - 5, 5).red(), RampValue((width - 5 + 30) / 10, 0));
}

TEST(ChildWindow, MouseEventsArriveInPaintBoxCoordinatesWithTheirButton) {
  Host host;
  host.view->SetScrollRanges(2000, 2000);
  host.view->SetScrollPositions(100, 40);
  QWidget* viewport = host.view->viewport();
  QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(7, 9));
  QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(7, 9));
  QTest::mouseMove(viewport, QPoint(20, 30));
  // The middle button pans the view: its click is not the logic's.
  QTest::mouseClick(viewport, Qt::MiddleButton, {}, QPoint(1, 2));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(3, 4));
  // Three buttons were pressed, and the middle one must be missing here.
  ASSERT_EQ(host.downs.size(), 2u);
  EXPECT_EQ(host.downs[0].first, MouseButton::Right);
  // The client point (7, 9) plus the scroll position (100, 40).
  EXPECT_EQ(host.downs[0].second, QPoint(107, 49));
  EXPECT_EQ(host.downs[1].first, MouseButton::Left);
  EXPECT_EQ(host.downs[1].second, QPoint(103, 44));
  ASSERT_EQ(host.ups.size(), 2u);
  EXPECT_EQ(host.ups[0].second, QPoint(107, 49));
  ASSERT_FALSE(host.moves.empty());
  EXPECT_EQ(host.moves.front(), QPoint(120, 70));
}

// A drag with the middle button, or with the left one while Space is held, moves the view
// with the pointer; none of its presses reaches the logic, and the viewport's cursor comes back.
TEST(ChildWindow, AMiddleDragOrALeftDragWithSpaceHeldPansTheView) {
  Host host;
  host.view->SetScrollRanges(2000, 2000);
  QWidget* viewport = host.view->viewport();
  // A cursor unlike the default, so that the check after the drag tells a restored cursor from one
  // merely reset.
  viewport->setCursor(Qt::CrossCursor);
  for (const bool withSpace : {false, true}) {
    SCOPED_TRACE(withSpace ? "Space and the left button" : "the middle button");
    const Qt::MouseButton button = withSpace ? Qt::LeftButton : Qt::MiddleButton;
    host.view->SetScrollPositions(100, 100);
    // The key goes to the view, whereas the mouse events go to its viewport.
    if (withSpace) QTest::keyPress(host.view, Qt::Key_Space);
    QTest::mousePress(viewport, button, {}, QPoint(50, 50));
    EXPECT_EQ(viewport->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseMove(viewport, QPoint(40, 45));
    QTest::mouseMove(viewport, QPoint(20, 30));
    QTest::mouseRelease(viewport, button, {}, QPoint(20, 30));
    if (withSpace) QTest::keyRelease(host.view, Qt::Key_Space);
    // The pointer went 30 to the left and 20 up, so the position grows by as much: 100 + 30 and
    // 100 + 20. The stop at (40, 45) must not be counted twice.
    EXPECT_EQ(host.view->HorizontalScrollPosition(), 130);
    EXPECT_EQ(host.view->VerticalScrollPosition(), 120);
    EXPECT_EQ(viewport->cursor().shape(), Qt::CrossCursor);
  }
  EXPECT_TRUE(host.downs.empty());
  EXPECT_TRUE(host.ups.empty());
  // Space let go, the left button is the logic's again.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(host.downs.size(), 1u);
  EXPECT_EQ(host.view->HorizontalScrollPosition(), 130);
}

TEST(ChildWindow, AQuickSecondClickIsAPressAndAReleaseLikeTheFirst) {
  Host host;
  // Through the window system, which makes a double click of two quick presses.
  QWidget* viewport = host.view->viewport();
  // The window handle takes coordinates of the top-level window, so the viewport's point is
  // converted first.
  const QPoint at = viewport->mapTo(viewport->window(), QPoint(30, 40));
  QTest::mouseDClick(viewport->window()->windowHandle(), Qt::LeftButton, {}, at);
  // Qt reports the second press as a double-click event in place of a press, so the view has to
  // pass that on as a press too.
  ASSERT_EQ(host.downs.size(), 2u);
  ASSERT_EQ(host.ups.size(), 2u);
  for (const auto& [button, point] : host.downs) {
    EXPECT_EQ(button, MouseButton::Left);
    EXPECT_EQ(point, QPoint(30, 40));
  }
}

TEST(ChildWindow, TwoQuickZoomClicksZoomTwice) {
  qttest::Frame frame;
  IMAGE picture({48, 64}, ImageKind::Gray);
  FillGray(picture, 128);
  frame.Form.Size = {48, 64};
  frame.Form.WindowCaption = " 1.- hills.bmp";
  frame.Form.ImageForm.ShowImage(picture);
  QTest::mouseClick(frame.Window.Buttons().Zoom, Qt::LeftButton);
  // Without the zoom mode on, the clicks below would prove nothing.
  ASSERT_TRUE(frame.Form.ZoomButtonDown);
  QWidget* viewport = frame.Window.ImageView()->viewport();
  QTest::mouseDClick(frame.Window.windowHandle(), Qt::LeftButton, {},
                     viewport->mapTo(&frame.Window, QPoint(20, 20)));
  // From 1:1, the first click leads to 2:1 and the second to 3:1; a lost second press would stop
  // at 2.
  EXPECT_EQ(frame.Form.ImageForm.ZoomFactor, 3);
  EXPECT_EQ(frame.Window.ImageFrame()->windowTitle(), " 1.- hills.bmp (3:1) ");
  QTest::mouseClick(frame.Window.Buttons().Zoom, Qt::LeftButton);
}

TEST(ChildWindow, CloseBoxMinimisesAndKeepsTheWindow) {
  Host host;
  host.frame->close();
  qttest::Settle();
  EXPECT_EQ(host.closes, 1);
  EXPECT_TRUE(host.frame->isMinimized());
  // Closing an MDI window can remove it from its area; here it must stay in the list, ready to be
  // brought back.
  EXPECT_EQ(host.area.subWindowList().size(), 1);
  host.view->SetCaption("Image (2:1) ");
  // Bringing the window to the front has to restore it from its minimised state too.
  host.view->BringToFront();
  EXPECT_FALSE(host.frame->isMinimized());
  EXPECT_EQ(host.frame->windowTitle(), "Image (2:1) ");
  EXPECT_EQ(host.view->Caption(), "Image (2:1) ");
}

TEST(ChildWindow, ReportsItsSizesAndBackground) {
  Host host;
  EXPECT_EQ(host.view->OuterRect().Width, 220);
  EXPECT_EQ(host.view->OuterRect().Height, 180);
  const Rect client = host.view->ClientRect();
  EXPECT_LT(client.Width, 220);
  EXPECT_LT(client.Height, 180 - 10);  // the caption bar is not part of it
  const QColor face = host.view->palette().color(QPalette::Window);
  EXPECT_EQ(host.view->BackgroundColor(),
            platform::RgbColor(face.red(), face.green(), face.blue()));
  // A larger window asks the logic to paint what comes newly into view, not the whole.
  const int widthBefore = client.Width;
  // Only the repaints caused by the resize are to be counted.
  host.clips.clear();
  host.frame->resize(300, 180);
  qttest::Settle();
  EXPECT_GE(host.resizes, 1);
  ASSERT_FALSE(host.clips.empty());
  // The strip starts where the old client area ended and is as wide as the growth; the height is
  // unchanged, so nothing is uncovered below.
  EXPECT_EQ(host.clips.back().Left, widthBefore);
  EXPECT_EQ(host.clips.back().Width, host.view->ClientRect().Width - widthBefore);
}

TEST(ChildWindow, TheCloseBoxOfTheImageWindowReleasesItsPicture) {
  qttest::Frame frame;
  IMAGE picture({6, 8}, ImageKind::Gray);
  FillGray(picture, 128);
  frame.Form.ImageForm.ShowImage(picture);
  ASSERT_NE(frame.Form.ImageForm.Bitmap(), nullptr);
  frame.Window.ImageFrame()->close();
  qttest::Settle();
  // The picture is let go, but both child windows stay in the area, this one minimised.
  EXPECT_EQ(frame.Form.ImageForm.Bitmap(), nullptr);
  EXPECT_TRUE(frame.Window.ImageFrame()->isMinimized());
  EXPECT_EQ(frame.Window.MdiArea()->subWindowList().size(), 2);
}
