/*
 * Gives one view of altitudes in meters over five kinds of cells: 64-bit and 32-bit reals, 16-bit
 * and 32-bit stored integers, and a file read on demand. A view is a shared pointer to constant
 * cells plus an offset and a size, which makes zones and copies cheap and lets several workers
 * read at once. Row and ReadRow turn the cells into meters; the functions below them split the
 * lines into bands and go through these two for ranges, counts, shading and tints. Whole stored
 * integers are looked at directly where that gives the same answer sooner.
 */
#include "formats/AltitudeRows.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "raster/Parallel.h"
#include "terrain/ReliefDriver.h"

namespace {

// Calls rowWork(line, row) for each line of [first, end) of the altitudes, with the row's
// altitudes, computed into a buffer of this band where need be.
template <typename RowWork>
void ForEachRow(const AltitudeRows& altitudes, int first, int end, RowWork rowWork) {
  // Each call has its own buffer, so bands on different workers don't overwrite each other. The
  // next line reuses it, so rowWork must not keep the row pointer.
  std::vector<double> buffer(static_cast<std::size_t>(std::max(altitudes.Columns(), 1)));
  for (int line = first; line < end; ++line) rowWork(line, altitudes.Row(line, buffer.data()));
}

}  // namespace

AltitudeRows::AltitudeRows(DoubleGrid meters) {
  if (!meters) return;
  // The size is read before the grid is moved into the cells; afterwards the grid can no longer be
  // relied on for it.
  size_ = meters.Size();
  cells_ = std::make_shared<const Cells>(Cells{std::move(meters), 0});
}

AltitudeRows::AltitudeRows(FloatGrid meters) {
  if (!meters) return;
  size_ = meters.Size();
  cells_ = std::make_shared<const Cells>(Cells{std::move(meters), 0});
}

AltitudeRows::AltitudeRows(Int16Grid stored, std::int32_t unitDivisor) {
  if (!stored) return;
  size_ = stored.Size();
  cells_ = std::make_shared<const Cells>(Cells{std::move(stored), unitDivisor});
}

AltitudeRows::AltitudeRows(Int32Grid stored, std::int32_t unitDivisor) {
  if (!stored) return;
  size_ = stored.Size();
  cells_ = std::make_shared<const Cells>(Cells{std::move(stored), unitDivisor});
}

// The size comes from the caller because AltitudeFile has no way to tell it.
AltitudeRows::AltitudeRows(std::shared_ptr<const AltitudeFile> file, RasterSize size) {
  if (!file) return;
  size_ = size;
  cells_ = std::make_shared<const Cells>(Cells{std::move(file), 0});
}

AltitudeRows AltitudeRows::Zone(const ZoneFrame& frame) const {
  AltitudeRows zone = *this;
  zone.firstLine_ = firstLine_ + frame.FirstLine;
  zone.firstColumn_ = firstColumn_ + frame.FirstColumn;
  zone.size_ = {frame.LastLine - frame.FirstLine + 1, frame.LastColumn - frame.FirstColumn + 1};
  return zone;
}

AltitudeRows AltitudeRows::CopyOfZone(const ZoneFrame& frame) const {
  const AltitudeRows zone = Zone(frame);
  DoubleGrid meters = DoubleGrid::Allocate(zone.Size());
  if (!meters) return {};
  // Each band writes only its own lines of the new grid, so no lock is needed.
  ForEachRowBand(zone.Lines(), [&](int first, int end) {
    for (int line = first; line < end; ++line)
      zone.ReadRow(line, 0, zone.Columns(), meters[static_cast<std::size_t>(line)]);
  });
  return AltitudeRows(std::move(meters));
}

double AltitudeRows::At(int line, int column) const {
  double meters = 0;
  ReadRow(line, column, 1, &meters);
  return meters;
}

// Line and column count from the corner of the zone. There must be altitudes and the run must lie
// inside them, as nothing is checked here. The kind of cells is settled once per call, not per
// cell, which makes one call for a whole run cheaper than At in a loop.
void AltitudeRows::ReadRow(int line, int firstColumn, int count, double* meters) const {
  const std::size_t cellLine = static_cast<std::size_t>(firstLine_) + static_cast<std::size_t>(line);
  const int cellColumn = firstColumn_ + firstColumn;
  const auto length = static_cast<std::size_t>(count);
  std::visit(
      [&](const auto& grid) {
        using Grid = std::decay_t<decltype(grid)>;
        if constexpr (std::is_same_v<Grid, File>) {
          grid->ReadRow(static_cast<int>(cellLine), cellColumn, count, meters);
        } else {
          const auto* cells = grid[cellLine] + cellColumn;
          if constexpr (std::is_same_v<Grid, DoubleGrid>)
            std::memcpy(meters, cells, length * sizeof(double));
          else if constexpr (std::is_same_v<Grid, FloatGrid>)
            std::copy(cells, cells + length, meters);
          else
            StoredToMetersRow(cells, length, cells_->UnitDivisor, meters);
        }
      },
      cells_->Grid);
}

// For 64-bit meters the result points into the shared cells and the buffer is left untouched, so
// callers must read the returned pointer, never the buffer. It stays valid no longer than the
// cells or the buffer do.
const double* AltitudeRows::Row(int line, double* buffer) const {
  if (const auto* meters = std::get_if<DoubleGrid>(&cells_->Grid))
    return (*meters)[static_cast<std::size_t>(firstLine_) + static_cast<std::size_t>(line)] +
           firstColumn_;
  ReadRow(line, 0, Columns(), buffer);
  return buffer;
}

int AltitudeRows::StoredBytes() const {
  if (!cells_) return 0;
  if (std::holds_alternative<Int16Grid>(cells_->Grid)) return 2;
  if (std::holds_alternative<Int32Grid>(cells_->Grid)) return 4;
  return 0;
}

std::int32_t AltitudeRows::UnitDivisor() const { return cells_ ? cells_->UnitDivisor : 0; }

StoredRange AltitudeRows::StoredRangeOf() const {
  if (!cells_) return {};
  const auto columns = static_cast<std::size_t>(Columns());
  if (StoredRow<std::uint16_t>(0))
    return StoredRangeOfRows<std::uint16_t>(Lines(), columns, [&](int line) { return StoredRow<std::uint16_t>(line); });
  if (StoredRow<std::int32_t>(0))
    return StoredRangeOfRows<std::int32_t>(Lines(), columns, [&](int line) { return StoredRow<std::int32_t>(line); });
  return {};
}

bool AltitudeRows::LostCells() const {
  if (!cells_) return false;
  // The answer is for the shared cells as a whole: a zone can report lost cells that lie outside
  // it.
  return std::visit(
      [](const auto& grid) {
        if constexpr (std::is_same_v<std::decay_t<decltype(grid)>, File>)
          return grid->LostCells();
        else
          return grid.LostCells();
      },
      cells_->Grid);
}

namespace {

// The first cell, line after line, equal to `value` (0 or -0 for a zero of either sign).
double FirstEqualCell(const AltitudeRows& altitudes, double value) {
  // The scan runs on one thread from the first line, so the cell found doesn't depend on how lines
  // were split into bands. Since 0 == -0, the cell itself is returned to keep its sign.
  std::vector<double> buffer(static_cast<std::size_t>(altitudes.Columns()));
  for (int line = 0; line < altitudes.Lines(); ++line) {
    const double* row = altitudes.Row(line, buffer.data());
    for (int column = 0; column < altitudes.Columns(); ++column)
      if (row[column] == value) return row[column];
  }
  return value;
}

}  // namespace

AltitudeRange AltitudeRangeOf(const AltitudeRows& altitudes, const NoData& noData) {
  if (!altitudes || !altitudes.Size().HasCells()) return {};
  // Stored integers come to meters in the order they have, and none is a negative zero.
  if (altitudes.StoredBytes() != 0 && !noData.HasValue) {
    // This way is closed when there is a no-data value, because the stored range would count those
    // cells too.
    const StoredRange stored = altitudes.StoredRangeOf();
    return {StoredToMeters(stored.Smallest, altitudes.UnitDivisor()),
            StoredToMeters(stored.Largest, altitudes.UnitDivisor())};
  }
  // Starting from the infinities, any finite altitude replaces both ends, and a band without one
  // changes nothing when it is combined.
  constexpr double infinity = std::numeric_limits<double>::infinity();
  double lowest = infinity;
  double highest = -infinity;
  std::mutex combining;
  const int columns = altitudes.Columns();
  ForEachRowBand(altitudes.Lines(), [&](int first, int end) {
    double low = infinity;
    double high = -infinity;
    ForEachRow(altitudes, first, end, [&](int, const double* row) {
      // a cell that is not a number fails both comparisons and changes nothing
      if (!noData.HasValue) {
        VECTOR_MIN_MAX_LOOP(low, high)
        for (int column = 0; column < columns; ++column) {
          low = row[column] < low ? row[column] : low;
          high = row[column] > high ? row[column] : high;
        }
        return;
      }
      // A no-data value that is NaN needs no case of its own: every altitude differs from it, and
      // NaN cells fail the comparisons anyway.
      const double missing = noData.Value;
      VECTOR_MIN_MAX_LOOP(low, high)
      for (int column = 0; column < columns; ++column) {
        const double altitude = row[column];
        low = altitude < low && altitude != missing ? altitude : low;
        high = altitude > high && altitude != missing ? altitude : high;
      }
    });
    // The lock is taken once per band, after its rows are done, rather than for each row.
    const std::lock_guard<std::mutex> lock(combining);
    lowest = std::min(lowest, low);
    highest = std::max(highest, high);
  });
  // without a number the range stays empty
  if (!(lowest <= highest)) return {};
  // Of equal altitudes the first one counts, line after line: that decides the sign of a zero.
  if (lowest == 0) lowest = FirstEqualCell(altitudes, 0);
  if (highest == 0) highest = FirstEqualCell(altitudes, 0);
  return {lowest, highest};
}

AltitudeRange LazyAltitudeRange::Get() const {
  // The first call computes the range and then lets go of the altitudes, which may free their
  // cells; later calls return the kept result. This changes members without a lock, so two threads
  // must not make the first call together.
  if (pending_) {
    range_ = AltitudeRangeOf(pending_, noData_);
    pending_ = {};
  }
  return range_;
}

std::int64_t CountOutsideStoredRange(const AltitudeRows& altitudes, std::int32_t unitDivisor,
                                     int bytesPerValue) {
  if (!altitudes) return 0;
  // Altitudes computed from integers in the same unit are those integers again: they all fit
  // when the smallest and the largest do.
  if (altitudes.StoredBytes() != 0 && altitudes.UnitDivisor() == unitDivisor) {
    const StoredRange range = altitudes.StoredRangeOf();
    const std::int64_t lowest = bytesPerValue == 2 ? 0 : std::numeric_limits<std::int32_t>::min();
    const std::int64_t highest = bytesPerValue == 2 ? 65535 : std::numeric_limits<std::int32_t>::max();
    // Only a full fit is settled here. If the smallest stored value is -5 and 2 bytes are wanted,
    // the cells are counted one by one below.
    if (range.Smallest >= lowest && range.Largest <= highest) return 0;
  }
  std::atomic<std::int64_t> outside = 0;
  const auto columns = static_cast<std::size_t>(altitudes.Columns());
  ForEachRowBand(altitudes.Lines(), [&](int first, int end) {
    std::int64_t outsideInBand = 0;
    ForEachRow(altitudes, first, end, [&](int, const double* row) {
      outsideInBand += CountOutsideStoredRow(row, columns, unitDivisor, bytesPerValue);
    });
    outside += outsideInBand;
  });
  return outside.load();
}

namespace {

// The source refers to the altitudes without sharing them, so it must not outlive them. Its last
// field is false only for stored integers without a no-data value, where each cell is a real
// altitude.
AltitudeSource SourceOf(const AltitudeRows& altitudes, const ReliefShading& shading) {
  return {altitudes.Size(),
          [&altitudes](int line, int firstColumn, int count, double* meters) {
            altitudes.ReadRow(line, firstColumn, count, meters);
          },
          altitudes.StoredBytes() == 0 || shading.NoDataCells.HasValue};
}

}  // namespace

ByteGrid ShadeZoneRelief(const AltitudeRows& altitudes, const ReliefShading& shading,
                         const ZoneFrame& frame, ByteGrid& noData) {
  ByteGrid gray = ByteGrid::Allocate(
      {frame.LastLine - frame.FirstLine + 1, frame.LastColumn - frame.FirstColumn + 1});
  // The source covers all the altitudes and the frame is passed beside it, so cells around the
  // frame can still be read.
  if (gray) ShadeReliefLines(shading, SourceOf(altitudes, shading), frame, 0, gray.Lines(), gray, noData);
  return gray;
}

bool ShadeZoneReliefInSteps(const AltitudeRows& altitudes, const ReliefShading& shading,
                            const ZoneFrame& frame, ByteGrid& gray, ByteGrid& noData,
                            int firstLines, const std::function<bool(int first, int end)>& stepDone) {
  // One source serves all the steps. The number of lines comes from `gray`, which must already be
  // allocated.
  const AltitudeSource source = SourceOf(altitudes, shading);
  return InStepsOfLines(
      gray.Lines(), firstLines,
      [&](int first, int end) { ShadeReliefLines(shading, source, frame, first, end, gray, noData); },
      stepDone);
}

bool ShadeZoneReliefInOrder(const AltitudeRows& altitudes, const ReliefShading& shading,
                            const ZoneFrame& frame, ByteGrid& gray, ByteGrid& noData,
                            const std::function<bool(int first, int end)>& inOrder) {
  return ShadeReliefLinesInOrder(shading, SourceOf(altitudes, shading), frame, gray, noData, inOrder);
}

bool TintInSteps(const AltitudeRows& altitudes, const ColourRamp& ramp, int channels,
                 const ByteGrid& shades, const ByteGrid& noShade,
                 const std::function<std::uint8_t*(int line)>& rowOf,
                 const std::function<bool(int first, int end)>& stepDone) {
  const int columns = altitudes.Columns();
  return InStepsOfLines(
      altitudes.Lines(), 0,
      [&](int first, int end) {
        ForEachRowBand(end - first, [&](int bandFirst, int bandEnd) {
          ForEachRow(altitudes, first + bandFirst, first + bandEnd, [&](int line, const double* row) {
            std::uint8_t* colours = rowOf(line);
            TintRow(ramp, row, columns, channels, colours);
            if (!shades) return;
            // The order matters: the relief darkens the row just tinted, cells without data
            // included, and the last call then gives those their own colour back.
            ShadeTintRow(shades[line], noShade ? noShade[line] : nullptr, columns, channels, colours);
            RestoreNoDataColours(ramp, row, columns, channels, colours);
          });
        });
      },
      stepDone);
}
