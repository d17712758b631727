#pragma once
// The scale bar of an image window: a round length on the ground (1, 2 or 5 times a power of
// ten meters) and the screen pixels it takes at the zoom in force.

#include <string>

struct ScaleBar {
  int Pixels = 0;     // 0: no bar
  std::string Label;  // "500 m", "2 km", "0.5 m"
};

// The longest round length whose bar takes at most `mostPixels` screen pixels, the screen
// showing `pixelsPerMeter` of them for a meter on the ground; no bar when the scale is not a
// finite number above 0 or no round length fits.
ScaleBar RoundScaleBar(double pixelsPerMeter, int mostPixels);
