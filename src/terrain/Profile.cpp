#include "terrain/Profile.h"

#include <algorithm>
#include <cmath>

#include "raster/Parallel.h"

namespace {

// A step of a billionth of its length or less is the same place.
constexpr double SamePlace = 1e-9;
// A point is placed to a thousandth of a millimeter on a line of a thousand kilometers.
constexpr double PlacedWithin = 1e-12;

MapPoint Between(const MapPoint& from, const MapPoint& to, double fraction) {
  return {from.X + (to.X - from.X) * fraction, from.Y + (to.Y - from.Y) * fraction};
}

// The point of the segment `meters` from its start as `distance` measures, `length` being the
// whole segment's: the fraction of the way is corrected until the distance is right, which it
// is at once where distances grow evenly along the segment (on a plane).
MapPoint PointAtMeters(const MapPoint& from, const MapPoint& to, double length, double meters,
                       const MapDistance& distance) {
  double fraction = meters / length;
  for (int round = 0; round < 8; ++round) {
    const double error = meters - distance(from, Between(from, to, fraction));
    if (std::abs(error) <= PlacedWithin * length) break;
    fraction = std::clamp(fraction + error / length, 0.0, 1.0);
  }
  return Between(from, to, fraction);
}

// The samples of one segment after its start: none for a segment without length; more than
// any profile takes, past that.
std::int64_t SamplesAfterStart(double length, double step) {
  if (!(length > 0)) return 0;
  const double samples = std::ceil(length / step * (1 - SamePlace));
  return samples > MostProfileSamples ? MostProfileSamples + 1 : static_cast<std::int64_t>(samples);
}

}  // namespace

GridPoint GridPlace::PointInCells(const MapPoint& point) const {
  // The inverse of the geotransform (Left, CellWidth, 0, Top, 0, −CellHeight).
  const double columnOrigin = -Left / CellWidth;
  const double lineOrigin = -Top / -CellHeight;
  return {columnOrigin + (1 / CellWidth) * point.X, lineOrigin + (1 / -CellHeight) * point.Y};
}

CellPosition GridPlace::CellAt(const MapPoint& point) const {
  const GridPoint place = PointInCells(point);
  const double column = std::floor(place.Column);
  const double line = std::floor(place.Line);
  // beyond 32 bits the cell is far outside any raster
  auto toInt = [](double cells) { return static_cast<std::int32_t>(std::clamp(cells, -2e9, 2e9)); };
  return {toInt(line), toInt(column)};
}

bool GridPlace::Holds(const MapPoint& point) const {
  if (!std::isfinite(point.X) || !std::isfinite(point.Y)) return false;
  const CellPosition cell = CellAt(point);
  return cell.Line >= 0 && cell.Line < Size.Lines && cell.Column >= 0 && cell.Column < Size.Columns;
}

MapPoint GridPlace::CentreOf(const CellPosition& cell) const {
  return {Left + (cell.Column + 0.5) * CellWidth, Top - (cell.Line + 0.5) * CellHeight};
}

std::vector<ProfileSample> PlaceProfileSamples(const std::vector<MapPoint>& points, const GridPlace& place,
                                               double stepMeters, const MapDistance& distance,
                                               std::string& error) {
  std::vector<double> lengths;
  std::int64_t count = points.empty() ? 0 : 1;
  for (std::size_t i = 1; i < points.size(); ++i) {
    lengths.push_back(distance(points[i - 1], points[i]));
    count += SamplesAfterStart(lengths.back(), stepMeters);
    if (count > MostProfileSamples) {
      error = "the profile would take more than " + std::to_string(MostProfileSamples) +
              " samples: take a longer step";
      return {};
    }
  }
  std::vector<ProfileSample> samples;
  samples.reserve(static_cast<std::size_t>(count));
  auto add = [&](double meters, const MapPoint& point) {
    CellPosition cell = place.CellAt(point);
    // a point a rounding away from an edge of the raster is in its last cell
    cell.Line = std::clamp(cell.Line, 0, place.Size.Lines - 1);
    cell.Column = std::clamp(cell.Column, 0, place.Size.Columns - 1);
    samples.push_back({meters, point, cell, 0, false});
  };
  if (points.empty()) return samples;
  add(0, points[0]);
  double start = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double length = lengths[i - 1];
    const std::int64_t after = SamplesAfterStart(length, stepMeters);
    for (std::int64_t k = 1; k < after; ++k) {
      const double meters = static_cast<double>(k) * stepMeters;
      add(start + meters, PointAtMeters(points[i - 1], points[i], length, meters, distance));
    }
    if (after > 0) add(start + length, points[i]);
    start += after > 0 ? length : 0;
  }
  return samples;
}

namespace {

// The value at the point from the four cell centres around it; beyond the raster's border the
// nearest centres stand for those that are missing.
bool BilinearValue(const GridPlace& place, const ValueRows& cells, const NoData& noData,
                   const MapPoint& point, double& value) {
  const double columnPlace = (point.X - place.Left) / place.CellWidth - 0.5;
  const double linePlace = (place.Top - point.Y) / place.CellHeight - 0.5;
  const double firstColumn = std::floor(columnPlace);
  const double firstLine = std::floor(linePlace);
  const double across = columnPlace - firstColumn;
  const double down = linePlace - firstLine;
  auto column = [&](double c) { return static_cast<int>(std::clamp(c, 0.0, place.Size.Columns - 1.0)); };
  auto line = [&](double l) { return static_cast<int>(std::clamp(l, 0.0, place.Size.Lines - 1.0)); };
  const struct {
    int Line, Column;
    double Weight;
  } corners[] = {
      {line(firstLine), column(firstColumn), (1 - across) * (1 - down)},
      {line(firstLine), column(firstColumn + 1), across * (1 - down)},
      {line(firstLine + 1), column(firstColumn), (1 - across) * down},
      {line(firstLine + 1), column(firstColumn + 1), across * down},
  };
  double sum = 0;
  double weights = 0;
  for (const auto& corner : corners) {
    if (corner.Weight == 0) continue;
    const double cell = cells.At(corner.Line, corner.Column);
    if (noData.Holds(cell)) continue;
    sum += corner.Weight * cell;
    weights += corner.Weight;
  }
  if (!(weights > 0)) return false;
  value = sum / weights;
  return true;
}

}  // namespace

void ReadProfileValues(std::vector<ProfileSample>& samples, const GridPlace& place, const ValueRows& cells,
                       const NoData& noData, ProfileValue value) {
  if (!cells.At) return;
  const auto count = static_cast<int>(samples.size());
  ForEachRowBand(
      count,
      [&](int first, int end) {
        for (int i = first; i < end; ++i) {
          ProfileSample& sample = samples[static_cast<std::size_t>(i)];
          const double held = cells.At(sample.Cell.Line, sample.Cell.Column);
          sample.HasValue = !noData.Holds(held);
          sample.Value = sample.HasValue ? held : 0;
          if (sample.HasValue && value == ProfileValue::Bilinear)
            sample.HasValue = BilinearValue(place, cells, noData, sample.Point, sample.Value);
        }
      },
      // each sample is a cell or four, often a page of a mapped file: workers that fault pages
      // in at once only wait on each other below some tens of thousands
      1 << 15);
}

ProfileSummary SummaryOf(const std::vector<ProfileSample>& samples) {
  ProfileSummary summary;
  if (!samples.empty()) summary.Length = samples.back().Distance;
  const ProfileSample* previous = nullptr;
  for (const ProfileSample& sample : samples) {
    if (!sample.HasValue) continue;
    if (!summary.HasValues) {
      summary.HasValues = true;
      summary.Minimum = summary.Maximum = sample.Value;
    }
    summary.Minimum = std::min(summary.Minimum, sample.Value);
    summary.Maximum = std::max(summary.Maximum, sample.Value);
    if (previous) {
      const double rise = sample.Value - previous->Value;
      (rise > 0 ? summary.Ascent : summary.Descent) += std::abs(rise);
    }
    previous = &sample;
  }
  return summary;
}
