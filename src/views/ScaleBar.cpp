/*
 * Finds the longest round ground length that fits a given screen width and labels it in meters or
 * kilometers.
 */
#include "views/ScaleBar.h"

#include <cmath>

#include "formats/TextNumbers.h"

namespace {

// "500 m", "0.05 m", "2 km": the fewest decimals that tell the length.
std::string LengthText(double meters) {
  const bool kilometers = meters >= 1000;
  const double length = kilometers ? meters / 1000 : meters;
  int decimals = 0;
  // The tolerance is relative to the length, as values like 0.05 have no exact binary form.
  while (decimals < 9 && std::fabs(length - std::round(length * std::pow(10.0, decimals)) /
                                               std::pow(10.0, decimals)) > 1e-9 * length)
    ++decimals;
  return text::FormatFixed(length, decimals) + (kilometers ? " km" : " m");
}

}  // namespace

ScaleBar RoundScaleBar(double pixelsPerMeter, int mostPixels) {
  if (!std::isfinite(pixelsPerMeter) || !(pixelsPerMeter > 0) || mostPixels < 1) return {};
  const double mostMeters = mostPixels / pixelsPerMeter;
  const double power = std::pow(10.0, std::floor(std::log10(mostMeters)));
  // Longest first, so the first fit wins: 100 pixels at 0.08 per meter hold 1250 m, 5000 and 2000
  // are too long, and 1000 gives 80 pixels, "1 km".
  for (const double step : {5.0, 2.0, 1.0}) {
    const double meters = step * power;
    const int pixels = static_cast<int>(std::lround(meters * pixelsPerMeter));
    if (meters <= mostMeters * (1 + 1e-12) && pixels >= 1) return {pixels, LengthText(meters)};
  }
  return {};
}
