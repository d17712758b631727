#include "state/RasterValues.h"

#include <memory>

#include "raster/Parallel.h"

ValueRows ValueRowsOf(const AltitudeRows& altitudes) {
  if (!altitudes) return {};
  return {altitudes.Size(), [altitudes](int line, double* buffer) { return altitudes.Row(line, buffer); },
          [altitudes](int line, int column) { return altitudes.At(line, column); }};
}

ValueRows ValueRowsOf(const ByteGrid& gray) {
  if (!gray) return {};
  auto shared = std::make_shared<const ByteGrid>(gray.Share());
  const int columns = gray.Columns();
  return {gray.Size(), [shared, columns](int line, double* buffer) -> const double* {
            const std::uint8_t* row = (*shared)[static_cast<std::size_t>(line)];
            VECTOR_LOOP
            for (int column = 0; column < columns; ++column) buffer[column] = row[column];
            return buffer;
          },
          [shared](int line, int column) {
            return static_cast<double>((*shared)[static_cast<std::size_t>(line)][column]);
          }};
}

GridPlace OpenRasterPlace(const AppState& state) {
  return {state.Size, state.XMin, state.YMin + state.Size.Lines * state.PixelSize, state.PixelSize};
}

GridPlace ZonePlace(const AppState& state) {
  // The zone's first line lies FirstLine lines below the top of the raster it was cut from.
  const ZoneGeoreference& source = state.ExtractGeoreference;
  const ZoneFrame& frame = state.ExtractFrame;
  return {state.ExtractSize, source.XMin + frame.FirstColumn * source.PixelSize,
          source.YMin + (source.SourceLines - frame.FirstLine) * source.PixelSize, source.PixelSize};
}

RasterValues OpenRasterValues(const AppState& state) {
  RasterValues values;
  if (state.SourceKind == RasterKind::Dem && state.DemRows.HasSize(state.Size)) {
    values.Rows = ValueRowsOf(state.DemRows);
    values.NoDataCells = {state.HasNoDataValue, state.NoDataValue};
    values.Altitudes = true;
  } else if (state.SourceKind == RasterKind::GrayToneImage && state.GrayRows.HasSize(state.Size)) {
    values.Rows = ValueRowsOf(state.GrayRows);
  } else {
    return {};
  }
  values.Place = OpenRasterPlace(state);
  values.Crs = state.Crs;
  return values;
}

RasterValues ZoneValues(const AppState& state) {
  if (!state.ExtractSize.HasCells()) return {};
  const ZoneGeoreference& source = state.ExtractGeoreference;
  RasterValues values;
  if (state.ExtractIsDem && state.ExtractDemRows.HasSize(state.ExtractSize)) {
    values.Rows = ValueRowsOf(state.ExtractDemRows);
    values.NoDataCells = {source.HasNoDataValue, source.NoDataValue};
    values.Altitudes = true;
  } else if (!state.ExtractIsDem && state.ExtractRows.HasSize(state.ExtractSize)) {
    values.Rows = ValueRowsOf(state.ExtractRows);
  } else {
    return {};
  }
  values.Place = ZonePlace(state);
  values.Crs = source.Crs;
  return values;
}
