#pragma once
// The hypsometric tint of a DEM: each altitude takes a colour from a table of altitudes and
// colours, the table of a colour file of the terrain tools (gdaldem color-relief). Between two
// entries the colour is blended, or taken from the nearest entry, or, with exact matching,
// only an altitude that is an entry has a colour (the others get 0, 0, 0, 0). Below the first
// entry and above the last the colour is that entry's. Altitudes are looked up as 32-bit
// reals, as those tools read them, so that the colours are theirs to the byte.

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
  Rgba Lookup(double altitude) const;

  std::vector<Stop> stops_;  // rising; the no-data entry among them, where it falls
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
