/*
 * Folds the options and cell spacings into constants ahead of the loop over cells, and gives the
 * angle between two directions that the igor shade needs.
 */
#include "terrain/Hillshade.h"

namespace hillshade {

double AngleBetween(double a, double b) {
  auto normalised = [](double angle) {
    angle = std::fmod(angle, 2 * Pi);
    return angle < 0 ? angle + 2 * Pi : angle;
  };
  const double difference = std::abs(normalised(a) - normalised(b));
  // Both angles lie in 0 to 2π here: 350° and 10° differ by 340°, so the shorter way round gives
  // 20°.
  return difference > Pi ? 2 * Pi - difference : difference;
}

}  // namespace hillshade

HillshadeTerms::HillshadeTerms(const ReliefOptions& options, double eastWestSpacing,
                               double northSouthSpacing)
    : InverseEastWest(1 / eastWestSpacing), InverseNorthSouth(-1 / northSouthSpacing) {
  constexpr double degreesToRadians = hillshade::Pi / 180;
  // Gradients arrive undivided: Horn's weights of 4 across two cells make 8, the plain difference
  // 2.
  ZScaled = options.ZFactor / (options.Method == ReliefMethod::ZevenbergenThorne ? 2 : 8);
  SquareZ = ZScaled * ZScaled;
  const double altitude = options.AltitudeDegrees * degreesToRadians;
  const double azimuth = options.AzimuthDegrees * degreesToRadians;
  SinAltitude = std::sin(altitude);
  CosAltitudeZ = std::cos(altitude) * ZScaled;
  CosAzimuth = std::cos(azimuth);
  SinAzimuth = std::sin(azimuth);
  IgorLightAspect = hillshade::Pi / 2 + azimuth;
}
