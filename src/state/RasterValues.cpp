#include "state/RasterValues.h"

#include <memory>

#include "raster/Parallel.h"

ValueRows ValueRowsOf(const AltitudeRows& altitudes) {
  if (!altitudes) return {};
  return {altitudes.Size(), [altitudes](int line, double* buffer) { return altitudes.Row(line, buffer); },
          [altitudes](int line, int column) { return altitudes.At(line, column); }};
}

namespace {

// Rows of doubles read from a grid of numbers of another type, sharing its cells.
template <typename Cell>
ValueRows ValueRowsOfCells(const RowGrid<Cell>& grid) {
  if (!grid) return {};
  auto shared = std::make_shared<const RowGrid<Cell>>(grid.Share());
  const int columns = grid.Columns();
  return {grid.Size(), [shared, columns](int line, double* buffer) -> const double* {
            const Cell* row = (*shared)[static_cast<std::size_t>(line)];
            VECTOR_LOOP
            for (int column = 0; column < columns; ++column) buffer[column] = row[column];
            return buffer;
          },
          [shared](int line, int column) {
            return static_cast<double>((*shared)[static_cast<std::size_t>(line)][column]);
          }};
}

}  // namespace

ValueRows ValueRowsOf(const ByteGrid& gray) { return ValueRowsOfCells(gray); }
ValueRows ValueRowsOf(const Int16Grid& stored) { return ValueRowsOfCells(stored); }
ValueRows ValueRowsOf(const Int32Grid& stored) { return ValueRowsOfCells(stored); }

GridPlace OpenRasterPlace(const OpenedRaster& raster) {
  const double height = raster.CellHeight();
  return {raster.Size, raster.XMin, raster.YMin + raster.Size.Lines * height, raster.PixelSize, height};
}

GridPlace ZonePlace(const AppState& state) {
  // The zone's first line lies FirstLine lines below the top of the raster it was cut from.
  const ZoneGeoreference& source = state.ExtractGeoreference;
  const ZoneFrame& frame = state.ExtractFrame;
  const double height = source.CellHeight();
  return {state.ExtractSize, source.XMin + frame.FirstColumn * source.PixelSize,
          source.YMin + (source.SourceLines - frame.FirstLine) * height, source.PixelSize, height};
}

namespace {

// The values of a raster or zone: its altitudes when it is a DEM and they are there, otherwise
// its gray tones when they are; none without either.
RasterValues ValuesOf(bool dem, const AltitudeRows& altitudes, const ByteGrid& gray, RasterSize size,
                      NoData noData, GridPlace place, const std::string& crs) {
  RasterValues values;
  if (dem && altitudes.HasSize(size)) {
    values.Rows = ValueRowsOf(altitudes);
    values.NoDataCells = noData;
    values.Altitudes = true;
  } else if (!dem && gray.HasSize(size)) {
    values.Rows = ValueRowsOf(gray);
  } else {
    return {};
  }
  values.Place = place;
  values.Crs = crs;
  return values;
}

}  // namespace

RasterValues OpenRasterValues(const AppState& state) {
  if (state.SourceKind == RasterKind::None) return {};
  return ValuesOf(state.SourceKind == RasterKind::Dem, state.DemRows, state.GrayRows, state.Size,
                  {state.HasNoDataValue, state.NoDataValue}, OpenRasterPlace(state), state.Crs);
}

RasterValues ZoneValues(const AppState& state) {
  if (!state.ExtractSize.HasCells()) return {};
  const ZoneGeoreference& source = state.ExtractGeoreference;
  return ValuesOf(state.ExtractIsDem, state.ExtractDemRows, state.ExtractRows, state.ExtractSize,
                  {source.HasNoDataValue, source.NoDataValue}, ZonePlace(state), source.Crs);
}
