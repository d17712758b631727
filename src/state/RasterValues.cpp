#include "state/RasterValues.h"

#include <memory>

#include "raster/Parallel.h"

ValueRows ValueRowsOf(const AltitudeRows& altitudes) {
  if (!altitudes) return {};
  return {altitudes.Size(), [altitudes](int line, double* buffer) { return altitudes.Row(line, buffer); }};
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
          }};
}

RasterValues OpenRasterValues(const AppState& state) {
  if (state.SourceKind == RasterKind::Dem && state.DemRows.HasSize(state.Size))
    return {ValueRowsOf(state.DemRows), NoData{state.HasNoDataValue, state.NoDataValue}, true};
  if (state.SourceKind == RasterKind::GrayToneImage && state.GrayRows.HasSize(state.Size))
    return {ValueRowsOf(state.GrayRows), {}, false};
  return {};
}

RasterValues ZoneValues(const AppState& state) {
  if (!state.ExtractSize.HasCells()) return {};
  const ZoneGeoreference& place = state.ExtractGeoreference;
  if (state.ExtractIsDem && state.ExtractDemRows.HasSize(state.ExtractSize))
    return {ValueRowsOf(state.ExtractDemRows), NoData{place.HasNoDataValue, place.NoDataValue}, true};
  if (!state.ExtractIsDem && state.ExtractRows.HasSize(state.ExtractSize))
    return {ValueRowsOf(state.ExtractRows), {}, false};
  return {};
}
