/*
 * Keeps the state of a pretend child window, so that setters log what was asked while the getters
 * report what a window would hold. Whatever changes the client size, a range or a position ends in
 * ClampPositions.
 */
#include "support/RecordingWindowHost.h"

#include <algorithm>

RecordingWindowHost::RecordingWindowHost(int clientWidth, int clientHeight, int frame,
                                         int captionBar)
    : frame_(frame), captionBar_(captionBar) {
  SetClientSize(clientWidth, clientHeight);
}

void RecordingWindowHost::SetClientSize(int width, int height) {
  client_ = {0, 0, width, height};
  clip_ = client_;
  // With the default frame 4 and caption bar 22, a 200 × 150 client area gives an outer size of
  // 208 × 180.
  outer_ = {0, 0, width + 2 * frame_, height + 2 * frame_ + captionBar_};
  ClampPositions();
}

void RecordingWindowHost::ClearRecords() {
  Captions.clear();
  BringToFrontCalls = 0;
  ScrollRangeLog.clear();
  ScrollPositionLog.clear();
  HatchedFills.clear();
  Draws.clear();
  Repaints = 0;
  Outlines.clear();
}

void RecordingWindowHost::SetCaption(const std::string& caption) {
  CurrentCaption = caption;
  Captions.push_back(caption);
}

void RecordingWindowHost::SetScrollRanges(int horizontal, int vertical) {
  HorizontalRange = horizontal;
  VerticalRange = vertical;
  ScrollRangeLog.emplace_back(horizontal, vertical);
  ClampPositions();
}

void RecordingWindowHost::SetScrollPositions(int horizontal, int vertical) {
  ScrollPositionLog.emplace_back(horizontal, vertical);
  horizontalPosition_ = horizontal;
  verticalPosition_ = vertical;
  ClampPositions();
}

void RecordingWindowHost::ClampPositions() {
  // The outer max must come last: range 1 less a client width of 200 is -199, which it raises to
  // 0.
  horizontalPosition_ =
      std::max(0, std::min(horizontalPosition_, HorizontalRange - client_.Width));
  verticalPosition_ = std::max(0, std::min(verticalPosition_, VerticalRange - client_.Height));
}
