#include "terrain/ReliefShading.h"

std::optional<ReliefSpacing> ReliefGround::SpacingOf(int line) const {
  if (Scale > 0) return ReliefSpacing{CellHeight * Scale, CellWidth * Scale};
  if (!InDegrees) return ReliefSpacing{CellHeight, CellWidth};
  const double latitude =
      (TopLatitude - (static_cast<double>(line) + 0.5) * CellHeight) * DegreesPerUnit;
  const double northSouth = MetersPerDegreeOfLatitude(Shape, latitude);
  const double eastWest = MetersPerDegreeOfLongitude(Shape, latitude);
  // A line whose centre lies at or beyond a pole, or a hair short of it, has no width on the
  // ground (negative beyond the pole).
  if (!(eastWest > 1e-9 * northSouth)) return std::nullopt;
  return ReliefSpacing{CellHeight * DegreesPerUnit * northSouth, CellWidth * DegreesPerUnit * eastWest};
}
