#pragma once
// The zoom factor of a window as a scale (screen pixels per raster pixel), and the
// conversions between raster and paint-box coordinates. A factor n ≥ 2 magnifies n:1, a
// factor n ≤ −2 reduces 1:|n|, 1 and −1 (and 0, which never arises) show 1:1. Painting and
// zoom clicks work in single precision, the pointer readout in double precision; every
// conversion from raster to screen truncates toward zero; one from a pointer position to a
// raster cell floors, so that a point left of or above the raster lies outside it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

template <typename Real>
Real ZoomScale(int zoomFactor) {
  if (zoomFactor > 0) return static_cast<Real>(zoomFactor);
  if (zoomFactor < 0) return Real(-1) / static_cast<Real>(zoomFactor);
  return Real(1);
}

// Truncation toward zero. The values met here (a few billions at most) fit 64 bits.
template <typename Real>
std::int64_t Trunc(Real value) {
  return static_cast<std::int64_t>(value);
}

// The raster index (column or line) under paint-box coordinate `point`.
template <typename Real>
std::int64_t RasterIndexAt(std::int64_t point, Real scale) {
  return static_cast<std::int64_t>(std::floor(static_cast<Real>(point) / scale));
}

// The paint-box coordinate where raster index `index` starts.
template <typename Real>
std::int64_t ScreenIndexOf(std::int64_t index, Real scale) {
  return Trunc(static_cast<Real>(index) * scale);
}

// Scroll bars and paint-box rectangles hold 32-bit values.
inline int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}
