#include "terrain/ColourRamp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "raster/Parallel.h"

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

// One channel blended: `base` is 0.5 more than the lower entry's value and `step` the upper
// entry's less the lower one's, so that the sum is rounded by truncation.
std::uint8_t Blend(double base, double step, double ratio) {
  const int value = static_cast<int>(base + ratio * step);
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
  PrepareSegments();
}

// An altitude is looked up in the segment that holds the first entry not below it. Entries
// that are not a number sort first and are below no altitude; an altitude that is not a
// number takes the colour of such an entry, else that of the altitudes above the highest.
void ColourRamp::PrepareSegments() {
  constexpr double Infinity = std::numeric_limits<double>::infinity();
  segments_.clear();
  if (stops_.empty()) return;
  const bool exact = match_ == ColourMatch::Exact;
  const std::size_t count = stops_.size();
  for (std::size_t i = 0; i <= count; ++i) {
    Segment segment;
    if (i == 0 || i == count) {
      // Below the lowest entry and above the highest, its colour; with exact matching only
      // the entry itself has one.
      const Stop& end = stops_[i == 0 ? 0 : count - 1];
      segment.Lower = i == 0 ? -Infinity : end.Altitude;
      segment.Upper = i == 0 ? end.Altitude : Infinity;
      segment.Below = exact ? Rgba{} : end.Colour;
      segment.AtUpper = i == 0 ? end.Colour : segment.Below;
      segments_.push_back(segment);
      continue;
    }
    const Stop& below = stops_[i - 1];
    const Stop& above = stops_[i];
    segment.Lower = below.Altitude;
    segment.Upper = above.Altitude;
    segment.AtUpper = above.Colour;
    if (exact) {
      segment.Below = Rgba{};
    } else if (std::isnan(below.Altitude)) {
      segment.Below = above.Colour;
    } else {
      segment.Below = below.Colour;
      segment.Above = above.Colour;
      if (match_ == ColourMatch::Nearest) {
        segment.Inside = Fill::Nearest;
      } else {
        segment.Inside = Fill::Blended;
        segment.Span = above.Altitude - below.Altitude;
        const Rgba& from = below.Colour;
        const Rgba& to = above.Colour;
        const int fromChannels[4] = {from.R, from.G, from.B, from.A};
        const int toChannels[4] = {to.R, to.G, to.B, to.A};
        for (int k = 0; k < 4; ++k) {
          segment.Base[k] = 0.5 + fromChannels[k];
          segment.Step[k] = toChannels[k] - fromChannels[k];
        }
      }
    }
    segments_.push_back(segment);
  }
  if (std::isnan(stops_[0].Altitude))
    notANumberColour_ = stops_[0].Colour;
  else
    notANumberColour_ = segments_.back().Below;
}

ColourRamp ColourRamp::WithNoDataColour(Rgba colour) const {
  ColourRamp ramp = *this;
  if (!hasNoDataColour_) {
    ramp.colourNoData_ = true;
    ramp.noDataColour_ = colour;
  }
  return ramp;
}

inline double ColourRamp::RatioIn(const Segment& s, double looked) {
  return (looked - s.Lower) / s.Span;
}

inline Rgba ColourRamp::InsideColour(const Segment& s, double looked) {
  switch (s.Inside) {
    case Fill::Fixed:
      break;
    case Fill::Nearest:
      return looked - s.Lower < s.Upper - looked ? s.Below : s.Above;
    case Fill::Blended: {
      const double ratio = RatioIn(s, looked);
      return {Blend(s.Base[0], s.Step[0], ratio), Blend(s.Base[1], s.Step[1], ratio),
              Blend(s.Base[2], s.Step[2], ratio), Blend(s.Base[3], s.Step[3], ratio)};
    }
  }
  return s.Below;
}

Rgba ColourRamp::At(double altitude) const {
  std::size_t segment = 0;
  return ColourOf(altitude, segment);
}

std::size_t ColourRamp::SegmentOf(double altitude, std::size_t near) const {
  const Segment* segments = segments_.data();
  // The segment of the altitude is the first whose highest altitude is not below it.
  const auto in = [&](std::size_t i) {
    return altitude <= segments[i].Upper && (i == 0 || !(altitude <= segments[i - 1].Upper));
  };
  if (in(near)) return near;
  if (near + 1 < segments_.size() && in(near + 1)) return near + 1;
  if (near > 0 && in(near - 1)) return near - 1;
  const auto below = [altitude](const Segment& s) { return !(altitude <= s.Upper); };
  const auto found = std::partition_point(segments_.begin(), segments_.end(), below);
  return static_cast<std::size_t>(found - segments_.begin());
}

Rgba ColourRamp::ColourOf(double altitude, std::size_t& segment) const {
  if (colourNoData_ && noData_.Holds(altitude)) return noDataColour_;
  if (segments_.empty()) return {};
  // The altitudes are looked up as 32-bit reals.
  const double looked = static_cast<float>(altitude);
  if (std::isnan(looked)) return notANumberColour_;
  segment = SegmentOf(looked, segment);
  const Segment& s = segments_[segment];
  return looked == s.Upper ? s.AtUpper : InsideColour(s, looked);
}

std::vector<ColourRamp::Stop> ColourRamp::Legend() const {
  std::vector<Stop> legend;
  for (const Stop& stop : stops_)
    if (!std::isnan(stop.Altitude) && !(hasNoDataColour_ && stop.Altitude == noData_.Value))
      legend.push_back(stop);
  return legend;
}

namespace {

template <int Channels>
void Put(std::uint8_t* cell, Rgba colour) {
  cell[0] = colour.R;
  cell[1] = colour.G;
  cell[2] = colour.B;
  if constexpr (Channels == 4) cell[3] = colour.A;
}

}  // namespace

template <int Channels>
void ColourRamp::TintCells(const double* altitudes, int count, std::uint8_t* colours) const {
  const bool noDataValue = colourNoData_ && noData_.HasValue;
  std::size_t segment = 0;
  const auto cellAt = [colours](int j) { return colours + static_cast<std::size_t>(j) * Channels; };
  for (int j = 0; j < count;) {
    Put<Channels>(cellAt(j), ColourOf(altitudes[j], segment));
    ++j;
    if (segments_.empty()) continue;
    // The cells that follow strictly inside the segment of the last one looked up, with data,
    // are coloured together, without a search.
    const Segment& s = segments_[segment];
    int end = j;
    for (; end < count; ++end) {
      const double altitude = altitudes[end];
      const double looked = static_cast<float>(altitude);
      if (!(looked > s.Lower && looked < s.Upper)) break;
      if (noDataValue && altitude == noData_.Value) break;
    }
    FillInside<Channels>(s, altitudes + j, end - j, cellAt(j));
    j = end;
  }
}

template <int Channels>
void ColourRamp::FillInside(const Segment& s, const double* altitudes, int count,
                            std::uint8_t* colours) {
  if (s.Inside != Fill::Blended) {
    for (int j = 0; j < count; ++j)
      Put<Channels>(colours + static_cast<std::size_t>(j) * Channels,
                    InsideColour(s, static_cast<float>(altitudes[j])));
    return;
  }
  // Blended a chunk at a time, each channel apart, so that the compiler works on several
  // cells at once, and then put together cell by cell.
  constexpr int Chunk = 128;
  double ratios[Chunk];
  std::uint8_t channel[Channels][Chunk];
  for (int first = 0; first < count; first += Chunk) {
    const int cells = std::min(Chunk, count - first);
    const double* chunk = altitudes + first;
    VECTOR_LOOP
    for (int j = 0; j < cells; ++j) ratios[j] = RatioIn(s, static_cast<float>(chunk[j]));
    for (int k = 0; k < Channels; ++k) {
      const double base = s.Base[k];
      const double step = s.Step[k];
      std::uint8_t* values = channel[k];
      VECTOR_LOOP
      for (int j = 0; j < cells; ++j) values[j] = Blend(base, step, ratios[j]);
    }
    std::uint8_t* cell = colours + static_cast<std::size_t>(first) * Channels;
    for (int j = 0; j < cells; ++j, cell += Channels)
      for (int k = 0; k < Channels; ++k) cell[k] = channel[k][j];
  }
}

void TintRow(const ColourRamp& ramp, const double* altitudes, int count, int channels,
             std::uint8_t* colours) {
  if (channels == 4)
    ramp.TintCells<4>(altitudes, count, colours);
  else
    ramp.TintCells<3>(altitudes, count, colours);
}

namespace {

// A shade of 255 keeps the colour: (c * 255 + 127) / 255 is c.
template <int Channels>
void ShadeCells(const std::uint8_t* shades, const std::uint8_t* noShade, int count,
                std::uint8_t* colours) {
  for (int j = 0; j < count; ++j, colours += Channels) {
    const unsigned shade = noShade && noShade[j] ? 255U : shades[j];
    for (int k = 0; k < 3; ++k)
      colours[k] = static_cast<std::uint8_t>((colours[k] * shade + 127U) / 255U);
  }
}

}  // namespace

void ShadeTintRow(const std::uint8_t* shades, const std::uint8_t* noShade, int count, int channels,
                  std::uint8_t* colours) {
  if (channels == 4)
    ShadeCells<4>(shades, noShade, count, colours);
  else
    ShadeCells<3>(shades, noShade, count, colours);
}

void RestoreNoDataColours(const ColourRamp& ramp, const double* altitudes, int count, int channels,
                          std::uint8_t* colours) {
  if (!ramp.ColoursNoData()) return;
  for (int j = 0; j < count; ++j)
    if (ramp.IsNoData(altitudes[j]))
      TintRow(ramp, altitudes + j, 1, channels, colours + static_cast<std::size_t>(j) * static_cast<std::size_t>(channels));
}
