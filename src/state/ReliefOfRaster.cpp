/*
 * Settles whether the relief treats cells as degrees or meters, and words a caution when that is
 * in doubt. ReliefShadingOf takes the cell size and top edge from OpenRasterPlace and hands them
 * to GroundOf with the CRS text and options. CellsMayBeDegreesText covers the case where GroundOf
 * finds no readable CRS and so does not choose degrees.
 */
#include "state/ReliefOfRaster.h"

#include "geo/CrsWkt.h"
#include "state/RasterValues.h"

ReliefGround GroundOf(const std::string& crsWkt, double cellWidth, double cellHeight, double top,
                      const ReliefOptions& options) {
  const CrsWktFacts crs = ReadCrsWkt(crsWkt);
  ReliefGround ground;
  ground.CellWidth = cellWidth;
  ground.CellHeight = cellHeight;
  // A unit stated in the options wins over the CRS; with FromCrs, text that could not be read
  // leaves this false.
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
  const GridPlace place = OpenRasterPlace(raster);
  shading.Ground = GroundOf(raster.Crs, place.CellWidth, place.CellHeight, place.Top, options);
  shading.NoDataCells = {raster.HasNoDataValue, raster.NoDataValue};
  return shading;
}

std::string CellsMayBeDegreesText(const OpenedRaster& raster, const ReliefOptions& options) {
  if (raster.SourceKind != RasterKind::Dem || options.CellsIn != CellUnits::FromCrs ||
      options.Scale > 0)
    return {};
  if (raster.DemFileType != DemFileKind::Ascii && raster.DemFileType != DemFileKind::Gdal) return {};
  if (ReadCrsWkt(raster.Crs).Read) return {};
  const GridPlace place = OpenRasterPlace(raster);
  const double width = place.CellWidth;
  const double height = place.CellHeight;
  // Written as a negation so that a size that is not a number also ends here.
  if (!(width > 0 && width < 0.1 && height > 0 && height < 0.1)) return {};
  const double west = place.Left;
  const double east = place.Left + width * raster.Size.Columns;
  const double south = raster.YMin;
  const double north = place.Top;
  // East may reach 360 for longitudes counted from 0: 5000 columns of 0.05 starting at 0 end at
  // 250 and pass, 8000 end at 400 and give no text.
  if (!(west >= -180 && east <= 360 && south >= -90 && north <= 90)) return {};
  return raster.SourcePath +
         " has no coordinate reference system, and its cells are so small and its grid lies so "
         "well within longitudes and latitudes that they may be degrees; the relief takes them "
         "as meters. If they are degrees, say so with relief --cells-in degrees, or put a .prj "
         "file of the coordinate system beside the file";
}
