#pragma once
// A child window's host for the tests: it records every caption, bring-to-front, scroll
// range and position, hatched fill and stretched draw (with a copy of the bitmap drawn), and
// keeps its scroll positions between 0 and the range less the visible extent, as a real
// scroll bar does. The client, outer and clip rectangles are set by the test.

#include <string>
#include <utility>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Form.h"
#include "platform/Ui.h"

class RecordingWindowHost : public platform::WindowHost {
 public:
  // A client area of clientWidth × clientHeight inside a frame `frame` pixels wide with a
  // caption bar `captionBar` pixels high; the clip rectangle is the whole client area.
  explicit RecordingWindowHost(int clientWidth = 200, int clientHeight = 150, int frame = 4,
                               int captionBar = 22);

  // Sets the client area and the outer size around it; the clip becomes the client area.
  void SetClientSize(int width, int height);
  void SetOuterSize(int width, int height) { outer_ = {0, 0, width, height}; }
  // The area to repaint, in client coordinates (what the platform passes with a repaint).
  void SetClip(const platform::Rect& clip) { clip_ = clip; }
  // What the user does by dragging the scroll bars.
  void ScrollTo(int horizontal, int vertical) { SetScrollPositions(horizontal, vertical); }

  struct Draw {
    platform::Rect Destination;
    platform::Bitmap Picture;
  };
  std::string CurrentCaption;
  std::vector<std::string> Captions;
  int BringToFrontCalls = 0;
  int HorizontalRange = 1;
  int VerticalRange = 1;
  std::vector<std::pair<int, int>> ScrollRangeLog;
  std::vector<std::pair<int, int>> ScrollPositionLog;  // as asked, before clamping
  std::vector<platform::Rect> HatchedFills;
  std::vector<Draw> Draws;
  int Repaints = 0;
  struct Outline {
    platform::Rect PaintBoxRect;
    std::string Label;
  };
  std::vector<Outline> Outlines;
  struct DrawnScaleBar {
    int Pixels = 0;
    std::string Label;
  };
  std::vector<DrawnScaleBar> ScaleBars;
  platform::Color Background = platform::RgbColor(240, 240, 240);

  // Forgets what was recorded (the window state stays).
  void ClearRecords();

  // platform::WindowHost
  void SetCaption(const std::string& caption) override;
  std::string Caption() const override { return CurrentCaption; }
  void BringToFront() override { ++BringToFrontCalls; }
  void SetScrollRanges(int horizontal, int vertical) override;
  void SetScrollPositions(int horizontal, int vertical) override;
  int HorizontalScrollPosition() const override { return horizontalPosition_; }
  int VerticalScrollPosition() const override { return verticalPosition_; }
  platform::Rect ClientRect() const override { return client_; }
  platform::Rect ClientRectWithoutScrollBars() const override { return client_; }
  platform::Rect OuterRect() const override { return outer_; }
  platform::Rect ClipRect() const override { return clip_; }
  void FillHatched(const platform::Rect& clientRect) override { HatchedFills.push_back(clientRect); }
  void StretchDraw(const platform::Rect& paintBoxDestination, const platform::Bitmap& bitmap) override {
    Draws.push_back({paintBoxDestination, bitmap});
  }
  platform::Color BackgroundColor() const override { return Background; }
  void Repaint() override { ++Repaints; }
  void DrawZoneOutline(const platform::Rect& paintBoxRect, const std::string& label) override {
    Outlines.push_back({paintBoxRect, label});
  }
  void DrawScaleBar(int pixels, const std::string& label) override { ScaleBars.push_back({pixels, label}); }

 private:
  void ClampPositions();

  platform::Rect client_;
  platform::Rect outer_;
  platform::Rect clip_;
  int frame_;
  int captionBar_;
  int horizontalPosition_ = 0;
  int verticalPosition_ = 0;
};
