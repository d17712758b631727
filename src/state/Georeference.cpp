/*
 * Places the open raster on the map by converting map points and extents into cell positions, and
 * map points into longitude and latitude. A point is first turned into real-valued cell
 * coordinates, which are then either floored to a cell or described as lying outside. An extent
 * given in another CRS has to be carried into the raster's own before its cells are worked out,
 * since that step only does arithmetic on the raster's grid. Nothing is kept between calls.
 */
#include "state/Georeference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "state/RasterValues.h"

namespace {

// Points along each edge of an extent carried into another CRS, corners included: enough that
// the box of the points holds the curved edges to a small part of a cell.
constexpr int PointsPerEdge = 101;

// A whole number of cells as an index, held within what a frame can take.
std::int32_t Index(double cells) {
  // The clamp comes before the cast because converting a double beyond the 32-bit range is
  // undefined.
  constexpr double Most = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(cells, -Most, Most));
}

}  // namespace

CrsText RasterCrs(const OpenedRaster& raster) {
  return {raster.Crs, raster.CrsFromProjectionFile ? CrsText::Form::ProjectionFile
                                                   : CrsText::Form::AnyText};
}

bool LongitudeLatitudeOf(const OpenedRaster& raster, double x, double y, double& longitude,
                         double& latitude, std::string& why) {
  if (raster.Crs.empty()) {
    why = "the raster has no coordinate reference system";
    return false;
  }
  const CoordinateTransform transform = CoordinateTransform::Between(RasterCrs(raster), Wgs84());
  if (!transform.Ok()) {
    why = transform.Error();
    return false;
  }
  // The transform overwrites x and y, which are this function's own copies, so the caller's
  // longitude and latitude stay untouched on failure.
  if (!transform.Transform(x, y)) {
    why = "the point has no longitude and latitude in the raster's coordinate reference system";
    return false;
  }
  longitude = x;
  latitude = y;
  return true;
}

GridPoint GridPointOf(const OpenedRaster& raster, double x, double y) {
  return OpenRasterPlace(raster).PointInCells({x, y});
}

bool CellOf(const GridPoint& point, RasterSize size, CellPosition& cell) {
  // Floored rather than truncated: a column of -0.3 becomes -1 and is refused, where a plain cast
  // would give column 0.
  const double column = std::floor(point.Column);
  const double line = std::floor(point.Line);
  // Written as a negated "inside" test so that NaN, which fails every comparison, counts as
  // outside and never reaches the casts.
  if (!(column >= 0 && column < size.Columns && line >= 0 && line < size.Lines)) return false;
  cell = {static_cast<std::int32_t>(line), static_cast<std::int32_t>(column)};
  return true;
}

std::string OutsideText(const GridPoint& point, RasterSize size) {
  std::string where;
  auto add = [&where](const char* side) { where += (where.empty() ? "" : " and ") + std::string(side); };
  if (!(point.Column >= 0)) add("left of its first column");
  if (!(point.Column < size.Columns)) add("right of its last column");
  if (!(point.Line >= 0)) add("above its first line");
  if (!(point.Line < size.Lines)) add("below its last line");
  return where;
}

ExtentCells CellsOfExtent(const OpenedRaster& raster, const MapExtent& extent, ExtentRounding rounding) {
  const GridPlace place = OpenRasterPlace(raster);
  const double width = place.CellWidth;
  const double height = place.CellHeight;
  const double left = place.Left;
  const double top = place.Top;
  double firstColumn = 0;
  double firstLine = 0;
  double endColumn = 0;  // one past the last
  double endLine = 0;
  if (rounding == ExtentRounding::NearestEdge) {
    // gdal_translate's window: the corner's cell, a hair of a cell forgiven, then the width and
    // height rounded to whole cells.
    firstColumn = std::floor((extent.XMin - left) / width + 0.001);
    firstLine = std::floor((extent.YMax - top) / -height + 0.001);
    // The end is counted from the first column, not from where XMax falls. With cells 10 wide, an
    // extent 24 wide takes floor(2.9) = 2 columns, and one 3 wide takes floor(0.8) = 0, raised to
    // 1.
    endColumn = firstColumn + std::max(1.0, std::floor((extent.XMax - extent.XMin) / width + 0.5));
    endLine = firstLine + std::max(1.0, std::floor((extent.YMin - extent.YMax) / -height + 0.5));
  } else {
    firstColumn = std::floor((extent.XMin - left) / width);
    firstLine = std::floor((top - extent.YMax) / height);
    // With Left 0 and cells 10 wide, X from 14 to 31 gives first 1 and end 4, so columns 1 to 3.
    // The maximum matters for an extent without width on a cell edge: floor and ceil agree there,
    // and the frame would be empty.
    endColumn = std::max(firstColumn + 1, std::ceil((extent.XMax - left) / width));
    endLine = std::max(firstLine + 1, std::ceil((top - extent.YMin) / height));
  }
  ExtentCells cells;
  const RasterSize whole = raster.Size;
  if (!(endColumn > 0 && firstColumn < whole.Columns && endLine > 0 && firstLine < whole.Lines)) {
    cells.Misses = true;
    return cells;
  }
  // Judged on the unclamped edges, before the lines below cut them to the raster.
  cells.Cut = firstColumn < 0 || firstLine < 0 || endColumn > whole.Columns || endLine > whole.Lines;
  cells.Frame.FirstColumn = Index(std::max(0.0, firstColumn));
  cells.Frame.FirstLine = Index(std::max(0.0, firstLine));
  // The end is exclusive and the frame inclusive, hence the 1 taken off: an end of 120 in 100
  // columns gives 99.
  cells.Frame.LastColumn = Index(std::min<double>(whole.Columns, endColumn) - 1);
  cells.Frame.LastLine = Index(std::min<double>(whole.Lines, endLine) - 1);
  return cells;
}

bool TransformExtent(const CoordinateTransform& transform, const MapExtent& extent, MapExtent& result) {
  std::vector<double> xs;
  std::vector<double> ys;
  xs.reserve(4 * PointsPerEdge);
  ys.reserve(4 * PointsPerEdge);
  for (int step = 0; step < PointsPerEdge; ++step) {
    const double t = static_cast<double>(step) / (PointsPerEdge - 1);
    const double x = extent.XMin + t * (extent.XMax - extent.XMin);
    const double y = extent.YMin + t * (extent.YMax - extent.YMin);
    // Each step adds one point to each of the four edges, 404 in all, with every corner entered
    // twice.
    for (const auto& [px, py] : {std::pair{x, extent.YMin}, std::pair{x, extent.YMax},
                                 std::pair{extent.XMin, y}, std::pair{extent.XMax, y}}) {
      xs.push_back(px);
      ys.push_back(py);
    }
  }
  if (!transform.Transform(xs.size(), xs.data(), ys.data())) return false;
  // The extremes are sought among all points because a straight edge may bow outward in the other
  // CRS, beyond its corners.
  result.XMin = *std::min_element(xs.begin(), xs.end());
  result.XMax = *std::max_element(xs.begin(), xs.end());
  result.YMin = *std::min_element(ys.begin(), ys.end());
  result.YMax = *std::max_element(ys.begin(), ys.end());
  return true;
}
