#include "state/RasterProfile.h"

#include <algorithm>
#include <cmath>

#include "formats/TextNumbers.h"
#include "geo/CrsWkt.h"
#include "geo/Geodesic.h"

namespace {

// How the map of a raster is measured: straight lines in its units (meters), or on the
// ellipsoid where it is geographic.
struct MapMeasure {
  MapDistance Distance;
  double CellMeters = 0;  // the shorter side of a cell
  std::string Error;
};

// A geographic map is measured on its ellipsoid, its coordinates taken to degrees; a cell is
// then as long as its side along the meridian at the middle latitude of the raster. A projected
// one is measured on the plane, a cell as long as its shorter side.
MapMeasure MeasureOf(const RasterValues& values) {
  MapMeasure measure;
  const GridPlace& place = values.Place;
  const CrsWktFacts crs = ReadCrsWkt(values.Crs);
  if (!crs.Read || !crs.Geographic) {
    measure.Distance = [](const MapPoint& from, const MapPoint& to) {
      return std::hypot(to.X - from.X, to.Y - from.Y);
    };
    measure.CellMeters = std::min(place.CellWidth, place.CellHeight);
    return measure;
  }
  const Geodesic geodesic = Geodesic::On(crs.Shape);
  if (!geodesic.Ok()) {
    measure.Error = geodesic.Error();
    return measure;
  }
  const double degrees = crs.DegreesPerUnit;
  measure.Distance = [geodesic, degrees](const MapPoint& from, const MapPoint& to) {
    return geodesic.Meters(from.X * degrees, from.Y * degrees, to.X * degrees, to.Y * degrees);
  };
  const double middleLatitude = (place.Top - place.Size.Lines * place.CellHeight / 2) * degrees;
  measure.CellMeters = place.CellHeight * degrees * MetersPerDegreeOfLatitude(crs.Shape, middleLatitude);
  return measure;
}

std::string PointText(double a, double b) {
  return text::FormatFixed(a, 6) + "," + text::FormatFixed(b, 6);
}

// The points of the request on the map; none, with `error` naming the first point outside the
// raster, when one is.
std::vector<MapPoint> PointsOf(const ProfileRequest& request, const GridPlace& place, std::string& error) {
  std::vector<MapPoint> points;
  for (std::size_t i = 0; i + 1 < request.Coordinates.size(); i += 2) {
    const double a = request.Coordinates[i];
    const double b = request.Coordinates[i + 1];
    if (request.InCells) {
      const CellPosition cell{static_cast<std::int32_t>(std::clamp(a, -1.0, 2e9)),
                              static_cast<std::int32_t>(std::clamp(b, -1.0, 2e9))};
      if (a < 0 || b < 0 || a >= place.Size.Lines || b >= place.Size.Columns) {
        error = "The cell " + text::FormatInt(static_cast<std::int64_t>(a)) + "," +
                text::FormatInt(static_cast<std::int64_t>(b)) + " is outside the raster of " +
                text::FormatInt(place.Size.Lines) + " lines and " + text::FormatInt(place.Size.Columns) +
                " columns";
        return {};
      }
      points.push_back(place.CentreOf(cell));
      continue;
    }
    const MapPoint point{a, b};
    if (!place.Holds(point)) {
      error = "The point " + PointText(a, b) + " is outside the raster, which covers x from " +
              text::FormatFixed(place.Left, 6) + " to " +
              text::FormatFixed(place.Left + place.Size.Columns * place.CellWidth, 6) + " and y from " +
              text::FormatFixed(place.Top - place.Size.Lines * place.CellHeight, 6) + " to " +
              text::FormatFixed(place.Top, 6);
      return {};
    }
    points.push_back(point);
  }
  return points;
}

}  // namespace

RasterProfile ProfileOf(const RasterValues& values, const ProfileRequest& request) {
  RasterProfile profile;
  if (!(values.Place.CellWidth > 0 && values.Place.CellHeight > 0)) {
    profile.Error = "The raster has no cell size: its profile cannot be measured";
    return profile;
  }
  const std::vector<MapPoint> points = PointsOf(request, values.Place, profile.Error);
  if (points.empty()) return profile;
  const MapMeasure measure = MeasureOf(values);
  if (!measure.Error.empty()) {
    profile.Error = "The profile cannot be measured: " + measure.Error;
    return profile;
  }
  const double step = request.StepMeters > 0 ? request.StepMeters : measure.CellMeters;
  profile.Samples = PlaceProfileSamples(points, values.Place, step, measure.Distance, profile.Error);
  if (!profile.Error.empty()) {
    profile.Error = "The profile cannot be made: " + profile.Error;
    return profile;
  }
  ReadProfileValues(profile.Samples, values.Place, values.Rows, values.NoDataCells, request.Value);
  return profile;
}
