/*
 * Drives the image window through its mouse, paint, resize and close handlers and checks what
 * reaches a recording host: captions, scroll ranges and positions, repaints and drawn bitmaps. The
 * raster size lives in the main form, so it has to be set before a picture is shown or painted. A
 * zoom click changes the factor, caption and scroll position and asks for a repaint; the drawing
 * itself happens in FormPaint, which the tests call by hand. Positive factors magnify and negative
 * ones reduce, with both 1 and -1 meaning 1:1.
 */
#include "views/ImageWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/MainForm.h"
#include "support/RecordingWindowHost.h"
#include "support/ScriptedUser.h"
#include "views/ViewsTestSupport.h"

using platform::Rect;
using views_test::CountMismatches;
using views_test::GrayPicture;

namespace {

bool SameRect(const Rect& a, const Rect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

::testing::AssertionResult RectIs(const Rect& actual, int left, int top, int right, int bottom) {
  // Callers give edges, with right and bottom exclusive, while Rect holds a size: 10, 5, 51, 36
  // becomes 41 wide and 31 high.
  if (SameRect(actual, Rect{left, top, right - left, bottom - top}))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "rectangle (" << actual.Left << ", " << actual.Top << ", "
         << actual.Left + actual.Width << ", " << actual.Top + actual.Height << "), expected ("
         << left << ", " << top << ", " << right << ", " << bottom << ")";
}

// Each test gets a fresh main form whose image window is attached to a host with a 40 × 30 client.
// The order of the members matters: main is built on user, and window refers to a member of main.
class ImageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.SetHost(&host);
    main.WindowCaption = " 1.- C:\\images\\a.raw";
  }

  // What an open command does: the size into the state, then the picture.
  void Show(RasterSize size) {
    main.Size = size;
    window.ShowImage(GrayPicture(size));
    // ShowImage paints once by itself; clearing here leaves only what the test causes afterwards.
    host.ClearRecords();
  }

  void ZoomClick(MouseButton button, int x, int y) {
    // The window acts on clicks only while this flag is set, and it stays set for later clicks.
    main.ZoomButtonDown = true;
    window.PaintBoxMouseDown(button, x, y);
  }

  int Background() const { return host.Background; }

  ScriptedUser user;
  TMainForm main{user};
  RecordingWindowHost host{40, 30};
  TImageForm& window = main.ImageForm;
};

TEST_F(ImageWindowTest, LeftAndRightClickRunsStepThroughEveryFactorOnce) {
  // No bitmap: the factor and the caption still follow the clicks.
  window.ZoomFactor = -20;
  std::vector<int> leftRun;
  for (int i = 0; i < 40; ++i) {
    ZoomClick(MouseButton::Left, 0, 0);
    leftRun.push_back(window.ZoomFactor);
  }
  std::vector<int> expected;
  // From -20, 19 clicks lead up to -1. The next gives 2, since 1 would show the same 1:1 ratio
  // again, and 19 factors from 2 to 20 follow.
  for (int n = -19; n <= -1; ++n) expected.push_back(n);
  for (int n = 2; n <= 20; ++n) expected.push_back(n);
  expected.push_back(20);  // the click past the bound
  expected.push_back(20);
  EXPECT_EQ(leftRun, expected);
  // 40 clicks less the two past the bound: a click that changes no factor there writes no caption.
  EXPECT_EQ(host.Captions.size(), 38u);

  std::vector<int> rightRun;
  for (int i = 0; i < 40; ++i) {
    ZoomClick(MouseButton::Right, 0, 0);
    rightRun.push_back(window.ZoomFactor);
  }
  expected.clear();
  // On the way down 1 is the 1:1 step and -1 is left out, the mirror of the left run.
  for (int n = 19; n >= 1; --n) expected.push_back(n);
  for (int n = -2; n >= -20; --n) expected.push_back(n);
  expected.push_back(-20);
  expected.push_back(-20);
  EXPECT_EQ(rightRun, expected);
  // The log is not cleared between the runs, so it holds 38 captions from each.
  EXPECT_EQ(host.Captions.size(), 76u);
  EXPECT_TRUE(host.Draws.empty());
  EXPECT_TRUE(host.HatchedFills.empty());
}

TEST_F(ImageWindowTest, CaptionCarriesTheRatioOnTheBaseText) {
  struct Step {
    MouseButton button;
    int factorAfter;
    const char* suffix;
  };
  // The steps build on each other from the initial factor 1. The 1:1 suffix has no trailing space,
  // unlike the others, and a middle click writes the caption again without changing the factor.
  const Step steps[] = {
      {MouseButton::Right, -2, " (1:2) "}, {MouseButton::Left, -1, " (1:1)"},
      {MouseButton::Left, 2, " (2:1) "},   {MouseButton::Left, 3, " (3:1) "},
      {MouseButton::Right, 2, " (2:1) "},  {MouseButton::Right, 1, " (1:1)"},
      {MouseButton::Middle, 1, " (1:1)"},
  };
  for (const Step& step : steps) {
    ZoomClick(step.button, 5, 5);
    EXPECT_EQ(window.ZoomFactor, step.factorAfter);
    EXPECT_EQ(host.CurrentCaption, main.WindowCaption + step.suffix);
  }
  // Setting the factor directly skips the clicks in between; the step that lands on the bound
  // itself still counts and writes its caption.
  window.ZoomFactor = 19;
  ZoomClick(MouseButton::Left, 5, 5);
  EXPECT_EQ(host.CurrentCaption, main.WindowCaption + " (20:1) ");
  window.ZoomFactor = -19;
  ZoomClick(MouseButton::Right, 5, 5);
  EXPECT_EQ(host.CurrentCaption, main.WindowCaption + " (1:20) ");

  // The result window builds on its own base text.
  RecordingWindowHost resultHost;
  main.ResultImageForm.SetHost(&resultHost);
  main.ResultCaption = " EXTRACTED ZONE ";
  main.ResultImageForm.PaintBoxMouseDown(MouseButton::Right, 0, 0);
  // Two spaces stand before the ratio: one ends the base text, the other begins the suffix.
  EXPECT_EQ(resultHost.CurrentCaption, " EXTRACTED ZONE  (1:2) ");
}

TEST_F(ImageWindowTest, ClickPastABoundChangesNothing) {
  Show({80, 100});
  for (auto [factor, button] : {std::pair{20, MouseButton::Left}, std::pair{-20, MouseButton::Right}}) {
    window.ZoomFactor = factor;
    // These centres differ from what a click at (30, 20) would set at either factor, so an
    // unwanted recentring would show.
    window.ZoomCenterColumn = 7;
    window.ZoomCenterLine = 9;
    host.CurrentCaption = "before";
    ZoomClick(button, 30, 20);
    EXPECT_EQ(window.ZoomFactor, factor);
    EXPECT_EQ(window.ZoomCenterColumn, 7);
    EXPECT_EQ(window.ZoomCenterLine, 9);
    EXPECT_EQ(host.CurrentCaption, "before");
  }
  EXPECT_TRUE(host.Captions.empty());
  EXPECT_TRUE(host.Draws.empty());
  EXPECT_TRUE(host.HatchedFills.empty());
  EXPECT_TRUE(host.ScrollRangeLog.empty());
  EXPECT_TRUE(host.ScrollPositionLog.empty());
}

TEST_F(ImageWindowTest, WithTheMagnifierUpClicksChangeNothing) {
  Show({80, 100});
  main.ZoomButtonDown = false;
  // The handler is called directly because ZoomClick would set the flag again.
  for (auto button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
    window.PaintBoxMouseDown(button, 30, 20);
  EXPECT_EQ(window.ZoomFactor, 1);
  EXPECT_EQ(window.ZoomCenterColumn, 0);
  EXPECT_TRUE(host.Captions.empty());
  EXPECT_TRUE(host.Draws.empty());
}

TEST_F(ImageWindowTest, MiddleClickRecentresAtTheSameFactor) {
  Show({80, 100});
  window.ZoomFactor = 3;
  ZoomClick(MouseButton::Middle, 100, 62);
  EXPECT_EQ(window.ZoomFactor, 3);
  EXPECT_EQ(window.ZoomCenterColumn, 33);  // the click's raster pixel at 3:1
  EXPECT_EQ(window.ZoomCenterLine, 20);
  EXPECT_FALSE(window.CenteredPaint);
  // The click only asks for a repaint, and CenteredPaint is already false again when the handler
  // returns.
  EXPECT_EQ(host.Repaints, 1);
  EXPECT_EQ(host.CurrentCaption, main.WindowCaption + " (3:1) ");
}

TEST_F(ImageWindowTest, ShowImagePaintsOnceAtTheFactorInForceThenAtOneToOne) {
  // Show is not used here, as it would clear the records of the very paint under test.
  window.ZoomFactor = 4;
  main.Size = {20, 30};
  window.ShowImage(GrayPicture(main.Size));
  ASSERT_NE(window.Bitmap(), nullptr);
  EXPECT_EQ(window.ZoomFactor, 1);
  EXPECT_TRUE(host.Captions.empty());  // the caller sets the caption
  ASSERT_EQ(host.ScrollRangeLog.size(), 1u);
  // Horizontal comes first, although RasterSize is written lines first: 30 columns × 4, then 20
  // lines × 4.
  EXPECT_EQ(host.ScrollRangeLog[0], std::pair(120, 80));
  ASSERT_EQ(host.Draws.size(), 1u);
  // 40 × 30 client at 4:1: raster columns 0..10, lines 0..7.
  EXPECT_TRUE(RectIs(host.Draws[0].Destination, 0, 0, 44, 32));
  EXPECT_EQ(CountMismatches(host.Draws[0].Picture, 0, 0, 30, 20, Background()), 0);

  host.ClearRecords();
  // The factor went back to 1 after the first paint, so this one sets the range to the plain
  // raster size.
  window.FormResize();
  ASSERT_EQ(host.ScrollRangeLog.size(), 1u);
  EXPECT_EQ(host.ScrollRangeLog[0], std::pair(30, 20));
  ASSERT_EQ(host.Draws.size(), 1u);
  EXPECT_TRUE(RectIs(host.Draws[0].Destination, 0, 0, 41, 31));
}

// A zoom click centres the view on the cell clicked, within the raster; the view is then
// painted as any other: every cell in sight drawn, up to the last line and column.
TEST_F(ImageWindowTest, CentredPaintAdjustsTheScrollPositionsAtTheEdges) {
  struct Case {
    const char* name;
    int columns, lines;
    int factor;
    MouseButton button;
    int x, y;
    int left, top;  // first cell of the centred view, raster pixels
    int hpos, vpos; // scroll positions after the host's clamping
  };
  // Client 20 × 10 in an outer frame of 30 × 20: at 1:1 the half extents are 15 and 10.
  const Case cases[] = {
      // The view is wider and higher than the raster and the click far enough from the
      // left and top edges: the span begins one cell before the raster.
      {"raster smaller than the view", 10, 8, 1, MouseButton::Middle, 15, 12, -1, -1, 0, 0},
      {"interior at 2:1", 100, 100, 1, MouseButton::Left, 50, 40, 43, 35, 86, 70},
      {"top left corner at 1:2", 100, 100, 1, MouseButton::Right, 5, 4, 0, 0, 0, 0},
      {"bottom right corner at 1:1", 100, 100, -2, MouseButton::Left, 190, 196, 69, 79, 69, 79},
      {"bottom right corner at 4:1", 100, 100, 3, MouseButton::Left, 299, 299, 93, 95, 372, 380},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.SetClientSize(20, 10);
    host.SetOuterSize(30, 20);
    Show({c.lines, c.columns});
    window.ZoomFactor = c.factor;
    // The click is converted to a raster pixel at the factor before the step, the view laid out at
    // the one after it: 299 at 3:1 is cell 99, then shown at 4:1.
    ZoomClick(c.button, c.x, c.y);
    // A factor of -2 becomes 0.5. It is read after the click because the click may have changed
    // it.
    const float scale = window.ZoomFactor > 0 ? window.ZoomFactor : -1.0f / window.ZoomFactor;
    ASSERT_EQ(host.ScrollPositionLog.size(), 1u);
    // The log keeps the position as requested, so the small raster shows -1, -1 here while the
    // host's own position below is 0, 0.
    EXPECT_EQ(host.ScrollPositionLog[0],
              std::pair(static_cast<int>(c.left * scale), static_cast<int>(c.top * scale)));
    EXPECT_EQ(host.HorizontalScrollPosition(), c.hpos);
    EXPECT_EQ(host.VerticalScrollPosition(), c.vpos);
    EXPECT_TRUE(host.HatchedFills.empty());
    EXPECT_TRUE(host.Draws.empty());
    EXPECT_EQ(host.Repaints, 1);
    // The repaint the click asked for.
    window.FormPaint();
    ASSERT_EQ(host.Draws.size(), 1u);
    const auto& draw = host.Draws[0];
    // What can be seen ends at the client's edge or at the scaled raster's, whichever comes first.
    // The drawn rectangle is made of whole cells and may reach further, hence the inequalities
    // below.
    const int shownRight = std::min(c.hpos + 20, static_cast<int>(c.columns * scale));
    const int shownBottom = std::min(c.vpos + 10, static_cast<int>(c.lines * scale));
    EXPECT_LE(draw.Destination.Left, c.hpos);
    EXPECT_LE(draw.Destination.Top, c.vpos);
    EXPECT_GE(draw.Destination.Left + draw.Destination.Width, shownRight);
    EXPECT_GE(draw.Destination.Top + draw.Destination.Height, shownBottom);
    // In a magnified view the bitmap has one pixel per raster cell and can be compared cell by
    // cell; in a reduced one it has one per screen pixel.
    if (scale >= 1) {
      const int firstColumn = static_cast<int>(draw.Destination.Left / scale);
      const int firstLine = static_cast<int>(draw.Destination.Top / scale);
      EXPECT_EQ(CountMismatches(draw.Picture, firstColumn, firstLine, c.columns, c.lines,
                                Background()),
                0);
    }
  }
}

TEST_F(ImageWindowTest, NormalPaintTakesTheClipRectangleAtTheScrollPositions) {
  struct Case {
    const char* name;
    int factor;
    Rect clip;
    int hpos, vpos;
    int left, top, right, bottom;  // source rectangle, raster pixels
    int hrange, vrange;
  };
  // At 4:1 the clip starts at 100 + 8 = 108, which is column 27, and ends at 120, which is column
  // 30; one more is added for a cell cut by the edge, giving 31. The 20:1 case therefore ends at
  // 101, one column past the raster.
  const Case cases[] = {
      {"1:1 whole client", 1, {0, 0, 40, 30}, 10, 5, 10, 5, 51, 36, 100, 80},
      {"4:1 part of the client", 4, {8, 4, 12, 6}, 100, 50, 27, 13, 31, 16, 400, 320},
      {"20:1 at the far end", 20, {0, 0, 40, 30}, 1960, 1570, 98, 78, 101, 81, 2000, 1600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show({80, 100});
    window.ZoomFactor = c.factor;
    window.FormPaint();  // sets the ranges, so that the positions can be reached
    host.ScrollTo(c.hpos, c.vpos);
    host.SetClip(c.clip);
    host.ClearRecords();
    window.FormPaint();
    ASSERT_EQ(host.ScrollRangeLog.size(), 1u);
    EXPECT_EQ(host.ScrollRangeLog[0], std::pair(c.hrange, c.vrange));
    // An ordinary paint sets the ranges but leaves the scroll positions alone.
    EXPECT_TRUE(host.ScrollPositionLog.empty());
    EXPECT_TRUE(host.HatchedFills.empty());
    ASSERT_EQ(host.Draws.size(), 1u);
    const auto& draw = host.Draws[0];
    // The destination is in scaled raster coordinates, scroll offset included, and not relative to
    // the client's corner.
    EXPECT_TRUE(RectIs(draw.Destination, c.left * c.factor, c.top * c.factor,
                       c.right * c.factor, c.bottom * c.factor));
    EXPECT_EQ(draw.Picture.Width(), c.right - c.left);
    EXPECT_EQ(draw.Picture.Height(), c.bottom - c.top);
    EXPECT_EQ(CountMismatches(draw.Picture, c.left, c.top, 100, 80, Background()), 0);
    host.SetClientSize(40, 30);
  }
}

TEST_F(ImageWindowTest, BeyondTheRasterTheWindowBackgroundShows) {
  // A 40 × 30 client over a 30 × 20 raster at 1:1: the copy reaches 11 columns and lines
  // past the raster, and those show the background.
  Show({20, 30});
  window.FormPaint();
  ASSERT_EQ(host.Draws.size(), 1u);
  const auto& picture = host.Draws[0].Picture;
  EXPECT_TRUE(RectIs(host.Draws[0].Destination, 0, 0, 41, 31));
  EXPECT_EQ(CountMismatches(picture, 0, 0, 30, 20, Background()), 0);
  EXPECT_EQ(picture.GetPixel(30, 0), Background());
  EXPECT_EQ(picture.GetPixel(0, 20), Background());
}

TEST_F(ImageWindowTest, AReductionDrawsOnlyTheScreenPixels) {
  // 1:4 over a 100 × 80 raster in a 40 × 30 client: the source rectangle spans 161 × 121
  // raster pixels, the drawn bitmap the 40 × 30 screen pixels, each the raster pixel a
  // stretch puts there.
  Show({80, 100});
  window.ZoomFactor = -4;
  window.FormPaint();
  EXPECT_EQ(host.ScrollRangeLog.back(), std::pair(25, 20));
  ASSERT_EQ(host.Draws.size(), 1u);
  const auto& draw = host.Draws[0];
  EXPECT_TRUE(RectIs(draw.Destination, 0, 0, 40, 30));
  ASSERT_EQ(draw.Picture.Width(), 40);
  ASSERT_EQ(draw.Picture.Height(), 30);
  using views_test::ExpectedColor;
  EXPECT_EQ(draw.Picture.GetPixel(0, 0), ExpectedColor(0, 0, 100, 80, Background()));
  EXPECT_EQ(draw.Picture.GetPixel(1, 1), ExpectedColor(4, 4, 100, 80, Background()));
  EXPECT_EQ(draw.Picture.GetPixel(24, 19), ExpectedColor(96, 76, 100, 80, Background()));
  EXPECT_EQ(draw.Picture.GetPixel(25, 0), Background());
  EXPECT_EQ(draw.Picture.GetPixel(0, 20), Background());

  // The same view of a raster 200 times larger draws a bitmap of the same size.
  RecordingWindowHost bigHost{40, 30};
  TResultImageForm& result = main.ResultImageForm;
  result.SetHost(&bigHost);
  // The result window takes its raster size from ExtractSize, not from Size. At 1:20 the 2000 ×
  // 800 raster fills 100 × 40 screen pixels, so the client is fully covered.
  main.ExtractSize = {800, 2000};
  result.ShowImage(GrayPicture(main.ExtractSize));
  result.ZoomFactor = -20;
  bigHost.ClearRecords();
  result.FormPaint();
  ASSERT_EQ(bigHost.Draws.size(), 1u);
  EXPECT_TRUE(RectIs(bigHost.Draws[0].Destination, 0, 0, 40, 30));
  EXPECT_EQ(bigHost.Draws[0].Picture.Width(), 40);
  EXPECT_EQ(bigHost.Draws[0].Picture.GetPixel(3, 2),
            ExpectedColor(60, 40, 2000, 800, Background()));
}

TEST_F(ImageWindowTest, PaintingWorksWithTheRasterSizeNowInTheState) {
  Show({20, 30});
  main.Size = {50, 60};  // a transfer changed the size without a new picture
  window.FormPaint();
  // The range follows the size in the state, while the bitmap is still 30 × 20 and whatever lies
  // past it is painted as background.
  EXPECT_EQ(host.ScrollRangeLog.back(), std::pair(60, 50));
  ASSERT_EQ(host.Draws.size(), 1u);
  EXPECT_EQ(CountMismatches(host.Draws[0].Picture, 0, 0, 30, 20, Background()), 0);
}

TEST_F(ImageWindowTest, AClosedWindowPaintsNothingUntilItsNextPicture) {
  Show({20, 30});
  window.FormClose();
  EXPECT_EQ(window.Bitmap(), nullptr);
  window.FormPaint();
  // Without a bitmap the click still moves the factor and the caption, but draws nothing.
  ZoomClick(MouseButton::Left, 10, 10);
  EXPECT_EQ(window.ZoomFactor, 2);
  EXPECT_EQ(host.CurrentCaption, main.WindowCaption + " (2:1) ");
  EXPECT_TRUE(host.Draws.empty());
  EXPECT_TRUE(host.HatchedFills.empty());

  window.ShowImage(GrayPicture({20, 30}));
  EXPECT_NE(window.Bitmap(), nullptr);
  // The records were not cleared after closing, so one draw also shows that the paint and the
  // click above added none.
  EXPECT_EQ(host.Draws.size(), 1u);
  // Destroying the window releases the bitmap just as closing it does.
  window.FormDestroy();
  EXPECT_EQ(window.Bitmap(), nullptr);
}

}  // namespace
