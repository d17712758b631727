#include "state/ReliefOfRaster.h"

#include "geo/CrsWkt.h"

ReliefGround GroundOf(const std::string& crsWkt, double cellSize, double top, const ReliefOptions& options) {
  const CrsWktFacts crs = ReadCrsWkt(crsWkt);
  ReliefGround ground;
  ground.CellSize = cellSize;
  ground.InDegrees = options.CellsIn == CellUnits::Degrees ||
                     (options.CellsIn == CellUnits::FromCrs && crs.Read && crs.Geographic);
  // Cells said to be degrees are degrees, whatever unit a CRS may give.
  ground.DegreesPerUnit = crs.Geographic && options.CellsIn == CellUnits::FromCrs ? crs.DegreesPerUnit : 1;
  ground.Shape = crs.Shape;
  ground.TopLatitude = top;
  ground.Scale = options.Scale;
  return ground;
}

ReliefShading ReliefShadingOf(const OpenedRaster& raster, const ReliefOptions& options) {
  ReliefShading shading;
  shading.Options = options;
  shading.Ground = GroundOf(raster.Crs, raster.PixelSize,
                            raster.YMin + static_cast<double>(raster.Size.Lines) * raster.PixelSize, options);
  shading.NoDataCells = {raster.HasNoDataValue, raster.NoDataValue};
  return shading;
}

std::string CellsMayBeDegreesText(const OpenedRaster& raster, const ReliefOptions& options) {
  if (raster.SourceKind != RasterKind::Dem || options.CellsIn != CellUnits::FromCrs ||
      options.Scale > 0)
    return {};
  if (raster.DemFileType != DemFileKind::Ascii && raster.DemFileType != DemFileKind::Gdal) return {};
  if (ReadCrsWkt(raster.Crs).Read) return {};
  const double cell = raster.PixelSize;
  if (!(cell > 0 && cell < 0.1)) return {};
  const double west = raster.XMin;
  const double east = raster.XMin + cell * raster.Size.Columns;
  const double south = raster.YMin;
  const double north = raster.YMin + cell * raster.Size.Lines;
  if (!(west >= -180 && east <= 360 && south >= -90 && north <= 90)) return {};
  return raster.SourcePath +
         " has no coordinate reference system, and its cells are so small and its grid lies so "
         "well within longitudes and latitudes that they may be degrees; the relief takes them "
         "as meters. If they are degrees, say so with relief --cells-in degrees, or put a .prj "
         "file of the coordinate system beside the file";
}
