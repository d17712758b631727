#pragma once
// A profile of a raster along a line of several points: samples at a fixed step in meters along
// each segment, the ends of every segment among them once, each with its distance along the
// line, its place on the map and in the cells, and the value there.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "raster/RasterSize.h"
#include "terrain/NoData.h"
#include "terrain/ValueRows.h"

// A point in the map coordinates of a raster: east and north (longitude and latitude in
// degrees on a geographic grid).
struct MapPoint {
  double X = 0;
  double Y = 0;
  bool operator==(const MapPoint&) const = default;
};

// A point's place in the cells of a raster: columns from the west edge of the first column,
// lines from the north edge of the first line.
struct GridPoint {
  double Column = 0;
  double Line = 0;
};

// Where the cells of a raster lie on the map, north up.
struct GridPlace {
  RasterSize Size;
  double Left = 0;  // the west edge of the first column
  double Top = 0;   // the north edge of the first line
  double CellWidth = 0;
  double CellHeight = 0;

  // The point's place in cells, computed as GDAL inverts a north-up geotransform, so that the
  // cell found is the one GDAL's tools name.
  GridPoint PointInCells(const MapPoint& point) const;
  // The cell that holds the point: the floor of its place counted in cells, inside the raster
  // or not. The west and north edges of a cell are in it, the east and south ones in the next.
  CellPosition CellAt(const MapPoint& point) const;
  bool Holds(const MapPoint& point) const;
  // The centre of a cell.
  MapPoint CentreOf(const CellPosition& cell) const;
};

// Meters from one point of the map to another.
using MapDistance = std::function<double(const MapPoint& from, const MapPoint& to)>;

// Which value a sample takes.
enum class ProfileValue {
  CellThatHolds,  // the value of the cell that holds the point
  Bilinear,       // interpolated between the centres of the four cells nearest to the point
};

struct ProfileSample {
  double Distance = 0;  // meters along the line from its first point
  MapPoint Point;
  CellPosition Cell;    // the cell that holds the point
  double Value = 0;     // when HasValue
  bool HasValue = false;
};

// More samples than a profile is ever read for.
inline constexpr std::int64_t MostProfileSamples = 20'000'000;

// The samples of the line through `points` (two at least, all inside the raster): one every
// `stepMeters` along each segment from its start, as `distance` measures, then the segment's
// end; a segment without length adds none. Each sample's distance is the length of the segments
// before its own and of the part of its own before it. None, with `error` set, when the line
// would take more than MostProfileSamples.
std::vector<ProfileSample> PlaceProfileSamples(const std::vector<MapPoint>& points, const GridPlace& place,
                                               double stepMeters, const MapDistance& distance,
                                               std::string& error);

// The value of each sample, read from the cells it needs only (the samples in bands across the
// workers). A sample has no value where the cell that holds it is no-data; a bilinear value
// leaves out the no-data cells among the four, the others' weights taken in proportion.
void ReadProfileValues(std::vector<ProfileSample>& samples, const GridPlace& place, const ValueRows& cells,
                       const NoData& noData, ProfileValue value);

// What the values of a profile's samples add up to: the length of the line, the lowest and
// highest value, and the sums of the rises and of the falls from each sample with a value to
// the next one with a value.
struct ProfileSummary {
  double Length = 0;
  bool HasValues = false;
  double Minimum = 0;
  double Maximum = 0;
  double Ascent = 0;
  double Descent = 0;
};
ProfileSummary SummaryOf(const std::vector<ProfileSample>& samples);
