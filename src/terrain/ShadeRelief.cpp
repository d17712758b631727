#include "terrain/ShadeRelief.h"

#include <cmath>
#include <cstdint>

#include "raster/Parallel.h"

namespace {

constexpr double SunElevationDegrees = 30;
constexpr double SunAzimuthDegrees = 45;
constexpr long double OneOver180 = 1.0L / 180.0L;
// Not 256: a face turned square to the sun (shade 1) gives 255.
constexpr double GrayScale = 255.999;

bool Holds(const auto& grid, RasterSize size) {
  return grid && grid.Lines() >= size.Lines && grid.Columns() >= size.Columns;
}

}  // namespace

ReliefLighting::ReliefLighting(double pixelSize) {
  const long double degreesToRadians = 4 * std::atan(1.0L) * OneOver180;
  const double elevation = static_cast<double>(SunElevationDegrees * degreesToRadians);
  const double azimuth = static_cast<double>(SunAzimuthDegrees * degreesToRadians);
  A = std::cos(elevation) * std::cos(azimuth);
  B = std::cos(elevation) * std::sin(azimuth);
  C = std::sin(elevation) * pixelSize;
  P2 = pixelSize * pixelSize;
}

void ShadeReliefRow(const ReliefLighting& lighting, const double* row, const double* next,
                    int count, std::uint8_t* gray) {
  const double a = lighting.A;
  const double b = lighting.B;
  const double c = lighting.C;
  const double p2 = lighting.P2;
  VECTOR_LOOP
  for (int j = 0; j < count; ++j) {
    const double z = row[j];
    const double dl = next[j] - z;
    const double dc = row[j + 1] - z;
    const double shade = (a * dl - b * dc + c) / std::sqrt(dl * dl + dc * dc + p2);
    // A shade that is not a number fails the test and gives 0, as a negative one does; the
    // others lie between 0 and 1.
    const double lit = shade >= 0 ? shade : 0.0;
    gray[j] = static_cast<std::uint8_t>(static_cast<int>(GrayScale * lit));
  }
}

void ShadeRelief(const DoubleGrid& dem, double pixelSize, RasterSize size, ByteGrid& gray) {
  const auto [lines, columns] = size;
  if (lines < 2 || columns < 2) return;
  if (!Holds(dem, size) || !Holds(gray, size)) return;
  const ReliefLighting lighting(pixelSize);
  const int shadedColumns = columns - 1;
  ForEachRowBand(lines - 1, [&](int first, int end) {
    for (int i = first; i < end; ++i) ShadeReliefRow(lighting, dem[i], dem[i + 1], shadedColumns, gray[i]);
  });
}
