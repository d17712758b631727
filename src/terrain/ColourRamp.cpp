#include "terrain/ColourRamp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using Stop = ColourRamp::Stop;

// A value that is not a number sorts first; the others rise.
bool Before(const Stop& a, const Stop& b) {
  return (std::isnan(a.Altitude) && !std::isnan(b.Altitude)) || a.Altitude < b.Altitude;
}

// Where an entry falls on the no-data value, the entries beside it get a twin just next to it,
// so that no altitude with data is blended with the no-data colour.
void FenceNoData(std::vector<Stop>& stops, const NoData& noData) {
  const std::size_t count = stops.size();
  constexpr double Infinity = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < count; ++i) {
    const Stop previous = stops[i - 1];
    const Stop current = stops[i];
    if (current.Altitude == noData.Value) {
      const double below = std::nextafter(current.Altitude, -Infinity);
      if (below > previous.Altitude) stops.push_back({below, previous.Colour});
    } else if (previous.Altitude == noData.Value) {
      const double above = std::nextafter(previous.Altitude, Infinity);
      if (above < current.Altitude) stops.push_back({above, current.Colour});
    }
  }
}

// Entries of one altitude are spread a few units of the last place apart, balanced about it,
// so that each keeps a share of the lookups: the first is met from below, the last from above.
void SpreadRepeats(std::vector<Stop>& stops, std::size_t first, std::size_t end) {
  const double altitude = stops[first].Altitude;
  const double lower = first > 0 ? stops[first - 1].Altitude : altitude;
  const double total = (end < stops.size() ? stops[end].Altitude : altitude) - lower;
  const double left = altitude - lower;
  const auto repeats = static_cast<double>(end - first);
  if (end >= stops.size() || !(total > std::abs(altitude) * repeats * DBL_EPSILON)) return;
  double multiplier = 0.5 - repeats * left / total;
  for (std::size_t j = first; j < end; ++j) {
    stops[j].Altitude += std::abs(altitude) * multiplier * DBL_EPSILON;
    multiplier += 1.0;
  }
}

// Repeats of the no-data value, or followed by it, stay as they are when it is fenced.
void SpreadAllRepeats(std::vector<Stop>& stops, const NoData& fenced) {
  auto isFenced = [&](std::size_t i) {
    return fenced.HasValue && i < stops.size() && stops[i].Altitude == fenced.Value;
  };
  for (std::size_t first = 0; first < stops.size();) {
    std::size_t end = first + 1;
    while (end < stops.size() && stops[end].Altitude == stops[first].Altitude) ++end;
    if (end - first > 1 && !isFenced(first) && !isFenced(end)) SpreadRepeats(stops, first, end);
    first = end;
  }
}

std::uint8_t Blend(std::uint8_t from, std::uint8_t to, double ratio) {
  const int value = static_cast<int>(0.5 + from + ratio * (to - from));
  return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

ColourRamp::ColourRamp(const std::vector<ColourEntry>& entries, ColourMatch match, double lowest,
                       double highest, const NoData& noData)
    : match_(match), noData_(noData) {
  // The range as the altitudes are looked up, in 32-bit reals.
  const double low = static_cast<float>(lowest);
  const double high = static_cast<float>(highest);
  for (const ColourEntry& entry : entries) {
    double altitude = entry.Value;
    if (entry.Kind == ColourEntryKind::NoData) {
      if (!noData.HasValue) continue;
      altitude = noData.Value;
      hasNoDataColour_ = colourNoData_ = true;
      noDataColour_ = entry.Colour;
    } else if (entry.Kind == ColourEntryKind::Percent) {
      const double share = entry.Value / 100.0;
      altitude = low * (1.0 - share) + high * share;
    }
    stops_.push_back({altitude, entry.Colour});
  }
  std::stable_sort(stops_.begin(), stops_.end(), Before);
  const std::size_t given = stops_.size();
  const NoData fenced = match != ColourMatch::Exact ? noData : NoData{};
  if (fenced.HasValue) FenceNoData(stops_, fenced);
  // Repeats are spread among the entries as given, before any twin is sorted in.
  std::vector<Stop> twins(stops_.begin() + static_cast<std::ptrdiff_t>(given), stops_.end());
  stops_.resize(given);
  SpreadAllRepeats(stops_, fenced);
  stops_.insert(stops_.end(), twins.begin(), twins.end());
  std::stable_sort(stops_.begin(), stops_.end(), Before);
}

ColourRamp ColourRamp::WithNoDataColour(Rgba colour) const {
  ColourRamp ramp = *this;
  if (!hasNoDataColour_) {
    ramp.colourNoData_ = true;
    ramp.noDataColour_ = colour;
  }
  return ramp;
}

Rgba ColourRamp::At(double altitude) const {
  if (colourNoData_ && noData_.Holds(altitude)) return noDataColour_;
  return Lookup(static_cast<float>(altitude));
}

Rgba ColourRamp::Lookup(double altitude) const {
  std::size_t lower = 0;
  if (std::isnan(stops_[0].Altitude)) {
    if (std::isnan(altitude)) return stops_[0].Colour;
    lower = 1;
  }
  // The first entry not below the altitude (the count of entries when all are below).
  std::size_t upper = stops_.size() - 1;
  std::size_t i = 0;
  for (;;) {
    if (upper - lower <= 1) {
      if (altitude <= stops_[lower].Altitude)
        i = lower;
      else if (altitude <= stops_[upper].Altitude)
        i = upper;
      else
        i = upper + 1;
      break;
    }
    const std::size_t middle = (lower + upper) / 2;
    if (stops_[middle].Altitude >= altitude)
      upper = middle;
    else
      lower = middle;
  }
  const bool exact = match_ == ColourMatch::Exact;
  if (i == 0 || i == stops_.size()) {
    const Stop& end = stops_[i == 0 ? 0 : i - 1];
    return exact && end.Altitude != altitude ? Rgba{} : end.Colour;
  }
  const Stop& below = stops_[i - 1];
  const Stop& above = stops_[i];
  if (below.Altitude == altitude) return below.Colour;
  if (above.Altitude == altitude) return above.Colour;
  if (exact) return Rgba{};
  if (match_ == ColourMatch::Nearest)
    return altitude - below.Altitude < above.Altitude - altitude ? below.Colour : above.Colour;
  if (std::isnan(below.Altitude)) return above.Colour;
  const double ratio = (altitude - below.Altitude) / (above.Altitude - below.Altitude);
  return {Blend(below.Colour.R, above.Colour.R, ratio), Blend(below.Colour.G, above.Colour.G, ratio),
          Blend(below.Colour.B, above.Colour.B, ratio), Blend(below.Colour.A, above.Colour.A, ratio)};
}

std::vector<ColourRamp::Stop> ColourRamp::Legend() const {
  std::vector<Stop> legend;
  for (const Stop& stop : stops_)
    if (!std::isnan(stop.Altitude) && !(hasNoDataColour_ && stop.Altitude == noData_.Value))
      legend.push_back(stop);
  return legend;
}

void TintRow(const ColourRamp& ramp, const double* altitudes, int count, int channels,
             std::uint8_t* colours) {
  for (int j = 0; j < count; ++j) {
    const Rgba colour = ramp.At(altitudes[j]);
    std::uint8_t* cell = colours + static_cast<std::size_t>(j) * static_cast<std::size_t>(channels);
    cell[0] = colour.R;
    cell[1] = colour.G;
    cell[2] = colour.B;
    if (channels == 4) cell[3] = colour.A;
  }
}

void ShadeTintRow(const std::uint8_t* shades, const std::uint8_t* noShade, int count, int channels,
                  std::uint8_t* colours) {
  for (int j = 0; j < count; ++j) {
    const int shade = shades[j];
    if (noShade && noShade[j]) continue;
    std::uint8_t* cell = colours + static_cast<std::size_t>(j) * static_cast<std::size_t>(channels);
    for (int k = 0; k < 3; ++k) cell[k] = static_cast<std::uint8_t>((cell[k] * shade + 127) / 255);
  }
}

void RestoreNoDataColours(const ColourRamp& ramp, const double* altitudes, int count, int channels,
                          std::uint8_t* colours) {
  if (!ramp.ColoursNoData()) return;
  for (int j = 0; j < count; ++j)
    if (ramp.IsNoData(altitudes[j]))
      TintRow(ramp, altitudes + j, 1, channels, colours + static_cast<std::size_t>(j) * static_cast<std::size_t>(channels));
}
