#include "state/ReliefOfRaster.h"

ReliefShading ReliefShadingOf(const OpenedRaster& raster, const ReliefOptions& options) {
  ReliefShading shading;
  shading.Options = options;
  ReliefGround& ground = shading.Ground;
  ground.CellSize = raster.PixelSize;
  ground.InDegrees = options.CellsIn == CellUnits::Degrees;
  ground.Shape = Ellipsoid::Wgs84();
  ground.TopLatitude = raster.YMin + static_cast<double>(raster.Size.Lines) * raster.PixelSize;
  ground.Scale = options.Scale;
  shading.NoDataCells = {raster.HasNoDataValue, raster.NoDataValue};
  return shading;
}
