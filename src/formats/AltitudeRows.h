#pragma once
// The altitudes of a DEM in meters, line after line: held as they were read (an ASCII grid, a
// raster read through GDAL), or computed from the stored integers of a raw DEM, in their
// unit, where they are read, so that a large DEM is not held a second time in meters. The
// value read is the same either way, bit for bit. A zone of the altitudes shares their cells.
// Copies share them too: the cells are never changed once the altitudes are made.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "formats/DemUnits.h"
#include "formats/RasterFormats.h"
#include "raster/RasterSize.h"
#include "raster/RowGrid.h"
#include "raster/ZoneFrame.h"
#include "terrain/ColourRamp.h"
#include "terrain/ReliefShading.h"

// Altitudes read from their file where they are used rather than held (a band of a GeoTIFF
// mapped into memory): rows of meters computed on demand, from several workers at once.
class AltitudeFile {
 public:
  virtual ~AltitudeFile() = default;
  // The meters of `count` cells of `line` from `firstColumn`, into `meters`.
  virtual void ReadRow(int line, int firstColumn, int count, double* meters) const = 0;
  // Whether some cells read 0 because the file was shortened while open.
  virtual bool LostCells() const = 0;
};

class AltitudeRows {
 public:
  // No altitudes.
  AltitudeRows() = default;
  // Altitudes held as meters, in 64-bit or 32-bit reals; none when the grid is none.
  explicit AltitudeRows(DoubleGrid meters);
  explicit AltitudeRows(FloatGrid meters);
  // Altitudes computed from stored integers in the unit of `unitDivisor` (DemUnits.h).
  AltitudeRows(Int16Grid stored, std::int32_t unitDivisor);
  AltitudeRows(Int32Grid stored, std::int32_t unitDivisor);
  // Altitudes of `size` read from their file where they are used; none without a file.
  AltitudeRows(std::shared_ptr<const AltitudeFile> file, RasterSize size);

  explicit operator bool() const { return static_cast<bool>(cells_); }
  bool HasSize(RasterSize size) const { return cells_ && size_ == size; }
  RasterSize Size() const { return size_; }
  int Lines() const { return size_.Lines; }
  int Columns() const { return size_.Columns; }

  // The altitudes of the frame, which must lie inside these, sharing their cells.
  AltitudeRows Zone(const ZoneFrame& frame) const;
  // The same held in meters of their own; no altitudes when memory runs out.
  AltitudeRows CopyOfZone(const ZoneFrame& frame) const;

  double At(int line, int column) const;
  // The altitudes of `count` cells of `line` from `firstColumn`, into `meters`.
  void ReadRow(int line, int firstColumn, int count, double* meters) const;
  // The altitudes of `line`, all Columns() of them: the cells themselves when they are held in
  // meters, otherwise computed into `buffer`, which must hold Columns() values.
  const double* Row(int line, double* buffer) const;

  // The stored integers of `line`, when the altitudes are computed from integers of that type.
  template <typename Stored>
  const Stored* StoredRow(int line) const {
    const auto* grid = std::get_if<RowGrid<Stored>>(&cells_->Grid);
    if (!grid) return nullptr;
    return (*grid)[static_cast<std::size_t>(firstLine_) + static_cast<std::size_t>(line)] + firstColumn_;
  }

  // The width of the stored integers the altitudes are computed from (2 or 4) and their unit;
  // 0 and 0 for altitudes held as meters.
  int StoredBytes() const;
  std::int32_t UnitDivisor() const;
  // The smallest and largest stored integer; for altitudes held as meters, 0 and 0.
  StoredRange StoredRangeOf() const;
  // Whether some cells read 0 because the file they are mapped from was shortened while open.
  bool LostCells() const;

 private:
  using File = std::shared_ptr<const AltitudeFile>;
  struct Cells {
    std::variant<DoubleGrid, FloatGrid, Int16Grid, Int32Grid, File> Grid;
    std::int32_t UnitDivisor = 0;
  };
  std::shared_ptr<const Cells> cells_;
  RasterSize size_;
  int firstLine_ = 0;  // of the zone in the cells
  int firstColumn_ = 0;
};

// The lowest and highest altitude; no-data cells (those that are not a number, and those of
// the no-data value, when there is one) are passed over, and altitudes without any other
// give 0 and 0.
struct AltitudeRange {
  double Min = 0;
  double Max = 0;
};
AltitudeRange AltitudeRangeOf(const AltitudeRows& altitudes, const NoData& noData = {});

// The range of altitudes (AltitudeRangeOf) computed only when first asked, for a range that
// little shows: until then it holds a share of the altitudes' cells.
class LazyAltitudeRange {
 public:
  // 0 and 0.
  LazyAltitudeRange() = default;
  LazyAltitudeRange(AltitudeRange known) : range_(known) {}
  LazyAltitudeRange(AltitudeRows altitudes, const NoData& noData)
      : pending_(std::move(altitudes)), noData_(noData) {}

  AltitudeRange Get() const;
  double Min() const { return Get().Min; }
  double Max() const { return Get().Max; }

 private:
  mutable AltitudeRange range_;
  mutable AltitudeRows pending_;  // the altitudes, until the range is computed
  NoData noData_;
};

// How many altitudes have no stored value of `bytesPerValue` (2: 0 to 65535, 4: a signed
// 32-bit integer) in the unit of `unitDivisor`; NaN counts as outside.
std::int64_t CountOutsideStoredRange(const AltitudeRows& altitudes, std::int32_t unitDivisor,
                                     int bytesPerValue);

// The shaded relief (terrain/ReliefDriver.h) of the frame of the altitudes, which must lie
// inside them: a grid of the frame's size; no grid when memory runs out. Its no-data cells
// are 0, and 1 in `noData`, a grid of the frame's size made when the first is met (which
// stays none when there is none).
ByteGrid ShadeZoneRelief(const AltitudeRows& altitudes, const ReliefShading& shading,
                         const ZoneFrame& frame, ByteGrid& noData);
// The same into `gray`, a grid of the frame's size, in steps of many bands, the first of
// `firstLines` lines when that is above 0. stepDone(first, end) is called before the first
// step with (0, 0) and after each step with the lines it shaded; when it answers false the
// shading stops there and gives false.
bool ShadeZoneReliefInSteps(const AltitudeRows& altitudes, const ReliefShading& shading,
                            const ZoneFrame& frame, ByteGrid& gray, ByteGrid& noData,
                            int firstLines, const std::function<bool(int first, int end)>& stepDone);

// The same in short bands on the workers, each band of lines handed to inOrder(first, end) on
// the calling thread, in the order of the lines, once it and those before it are shaded, so
// that a writer writes them while the next are shaded. When inOrder answers false the
// shading stops there and gives false.
bool ShadeZoneReliefInOrder(const AltitudeRows& altitudes, const ReliefShading& shading,
                            const ZoneFrame& frame, ByteGrid& gray, ByteGrid& noData,
                            const std::function<bool(int first, int end)>& inOrder);

// The tint of the altitudes (terrain/ColourRamp.h), `channels` bytes a cell (3 or 4), each
// line into rowOf(line), which holds Columns() × channels bytes, in steps as above. When
// `shades` is a grid (of the altitudes' size), its relief darkens the colours, but where
// `noShade` (none, or a grid of that size) is 1 and in the cells without data that the ramp
// gives a colour of their own.
bool TintInSteps(const AltitudeRows& altitudes, const ColourRamp& ramp, int channels,
                 const ByteGrid& shades, const ByteGrid& noShade,
                 const std::function<std::uint8_t*(int line)>& rowOf,
                 const std::function<bool(int first, int end)>& stepDone);
