#pragma once
// The hypsometric tint of a DEM: each altitude takes a colour from a table of altitudes and
// colours, the table of a colour file of the terrain tools (gdaldem color-relief). Between two
// entries the colour is blended, or taken from the nearest entry, or, with exact matching,
// only an altitude that is an entry has a colour (the others get 0, 0, 0, 0). Below the first
// entry and above the last the colour is that entry's. Altitudes are looked up as 32-bit
// reals, as those tools read them, so that the colours are theirs to the byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "terrain/NoData.h"

struct Rgba {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  std::uint8_t A = 0;
  bool operator==(const Rgba&) const = default;
};

// How an altitude between two entries is coloured.
enum class ColourMatch : std::int32_t {
  Interpolated = 0,  // blended from the two entries
  Nearest = 1,       // the colour of the nearer entry (the upper one at equal distances)
  Exact = 2,         // none (0, 0, 0, 0) unless the altitude is an entry
};

// What an entry's first field names.
enum class ColourEntryKind : std::int32_t {
  Altitude = 0,  // an altitude in meters
  Percent = 1,   // a share of the range from the lowest to the highest altitude, 0 to 100
  NoData = 2,    // the cells without data ("nv")
};

struct ColourEntry {
  ColourEntryKind Kind = ColourEntryKind::Altitude;
  double Value = 0;  // meters, or percent
  Rgba Colour;
  bool operator==(const ColourEntry&) const = default;
};

// A colour table with its entries in altitudes: percentages turned into meters of one
// raster's range, sorted, the no-data entry set apart.
class ColourRamp {
 public:
  ColourRamp() = default;
  // `lowest` and `highest` are the raster's lowest and highest altitude with data. An "nv"
  // entry counts only where the raster names a no-data value. Empty when no entry is left.
  ColourRamp(const std::vector<ColourEntry>& entries, ColourMatch match, double lowest,
             double highest, const NoData& noData);

  bool Empty() const { return stops_.empty(); }
  ColourMatch Match() const { return match_; }
  // The colour of one altitude.
  Rgba At(double altitude) const;
  // Whether the table has an entry for the cells without data.
  bool HasNoDataColour() const { return hasNoDataColour_; }
  // The same table, but that the cells without data take `colour` where it has no entry for
  // them (files keep the tools' colours; a window shows those cells apart).
  ColourRamp WithNoDataColour(Rgba colour) const;
  // Whether the cells without data take a colour of their own.
  bool ColoursNoData() const { return colourNoData_; }
  // Whether the altitude is that of a cell without data.
  bool IsNoData(double altitude) const { return noData_.Holds(altitude); }

  struct Stop {
    double Altitude = 0;
    Rgba Colour;
  };
  // The entries with data in rising order, as a legend shows them.
  std::vector<Stop> Legend() const;

 private:
  friend void TintRow(const ColourRamp& ramp, const double* altitudes, int count, int channels,
                      std::uint8_t* colours);

  // How the altitudes strictly inside a segment are coloured.
  enum class Fill : std::uint8_t {
    Fixed,    // all of them `Below`
    Nearest,  // `Below` or `Above`, the nearer entry's
    Blended,  // blended from `Below` to `Above`
  };
  // The altitudes above one entry up to the next one, the first segment those up to the
  // lowest entry, the last those above the highest; the segments rise, and their colours are
  // prepared once for every cell that falls in them.
  struct Segment {
    double Upper = 0;  // the highest altitude of the segment (the last one's is infinite)
    double Lower = 0;  // the entry below (minus infinity for the first segment)
    double Span = 0;   // Upper - Lower, where blended
    double Base[4] = {};  // 0.5 + each channel of `Below`, where blended
    double Step[4] = {};  // each channel of `Above` less that of `Below`, where blended
    Rgba Below;
    Rgba Above;
    Rgba AtUpper;  // the colour of the altitude `Upper` itself
    Fill Inside = Fill::Fixed;
  };

  void PrepareSegments();
  // The segment of an altitude that is a number, looked for from the segment `near` first:
  // neighbouring cells mostly fall in the same one.
  std::size_t SegmentOf(double altitude, std::size_t near) const;
  // The colour of one cell, `segment` the one its neighbour fell in, and then its own.
  Rgba ColourOf(double altitude, std::size_t& segment) const;
  // Where an altitude as looked up falls between the entries of a blended segment, 0 to 1.
  static double RatioIn(const Segment& segment, double looked);
  // The colour of an altitude as looked up strictly inside a segment.
  static Rgba InsideColour(const Segment& segment, double looked);
  template <int Channels>
  void TintCells(const double* altitudes, int count, std::uint8_t* colours) const;
  // The colours of cells strictly inside a segment.
  template <int Channels>
  static void FillInside(const Segment& segment, const double* altitudes, int count,
                         std::uint8_t* colours);

  std::vector<Stop> stops_;  // rising; the no-data entry among them, where it falls
  std::vector<Segment> segments_;  // one more than the stops, none without stops
  Rgba notANumberColour_;  // the colour of an altitude that is not a number
  ColourMatch match_ = ColourMatch::Interpolated;
  NoData noData_;
  bool hasNoDataColour_ = false;
  bool colourNoData_ = false;  // the cells without data take noDataColour_
  Rgba noDataColour_;
};

// The colours of `count` altitudes, `channels` bytes a cell (3: R G B, 4: R G B A).
void TintRow(const ColourRamp& ramp, const double* altitudes, int count, int channels,
             std::uint8_t* colours);

// Darkens `count` cells of colours (`channels` bytes each) by their shades of the relief:
// each of R, G and B is multiplied by shade / 255, rounded; alpha is kept. A cell that is 1 in
// `noShade` (null when every cell has a shade), a cell of no-data of the relief, keeps its
// colour.
void ShadeTintRow(const std::uint8_t* shades, const std::uint8_t* noShade, int count, int channels,
                  std::uint8_t* colours);

// Gives back their own colour to the cells without data among `count` altitudes, when the
// table has one for them: darkened by a relief (ShadeTintRow), they would lose it, and the
// relief has no shade for them.
void RestoreNoDataColours(const ColourRamp& ramp, const double* altitudes, int count, int channels,
                          std::uint8_t* colours);

// How the DEMs are tinted: the entries of a colour table (none: not tinted), where they come
// from, how altitudes between entries are coloured, whether the picture keeps the alpha of
// the colours, and whether the relief darkens them.
struct TintOptions {
  std::vector<ColourEntry> Entries;
  std::string Name;  // the colour file's path, or the name of a built-in table
  ColourMatch Match = ColourMatch::Interpolated;
  bool Alpha = false;
  bool OverRelief = false;

  bool Tinted() const { return !Entries.empty(); }
  int Channels() const { return Alpha ? 4 : 3; }
  bool operator==(const TintOptions&) const = default;
};
