#pragma once
// GDAL's library, loaded at its first use rather than when the program starts: it brings in a
// hundred others, and most runs never need it. The readers of GeoTIFF and the coordinate
// transformations both reach it through here. Built in when the library was found at build
// time (QUARRIX_HAVE_GDAL); the functions are declared only where GDAL's headers are seen.

#include <string>

namespace gdal {

// Whether this build uses GDAL's library. Asking does not load it.
bool BuiltIn();

// "" once GDAL's library is loaded with every function the program calls; otherwise why it
// cannot be used (this build has no GDAL, or the library cannot be loaded).
std::string Unavailable();

}  // namespace gdal

#ifdef QUARRIX_HAVE_GDAL

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#define QUARRIX_GDAL_FUNCTIONS(X) \
  X(CPLErrorReset) \
  X(CPLGetLastErrorMsg) \
  X(CPLGetLastErrorType) \
  X(CPLPopErrorHandler) \
  X(CPLPushErrorHandler) \
  X(CPLQuietErrorHandler) \
  X(CPLSetThreadLocalConfigOption) \
  X(CPLZLibDeflate) \
  X(CSLDestroy) \
  X(CSLTokenizeString2) \
  X(GDALAllRegister) \
  X(GDALClose) \
  X(GDALCreate) \
  X(GDALDatasetRasterIO) \
  X(GDALDatasetRasterIOEx) \
  X(GDALFlushCache) \
  X(GDALFlushRasterCache) \
  X(GDALGetBlockSize) \
  X(GDALGetDatasetDriver) \
  X(GDALGetDataTypeName) \
  X(GDALGetDataTypeSizeBytes) \
  X(GDALGetDriverByName) \
  X(GDALGetDriverShortName) \
  X(GDALGetGeoTransform) \
  X(GDALGetMetadataItem) \
  X(GDALGetProjectionRef) \
  X(GDALGetRasterBand) \
  X(GDALGetRasterCount) \
  X(GDALGetRasterDataType) \
  X(GDALGetRasterNoDataValue) \
  X(GDALGetRasterOffset) \
  X(GDALGetRasterScale) \
  X(GDALGetRasterXSize) \
  X(GDALGetRasterYSize) \
  X(GDALOpenEx) \
  X(GDALRasterIO) \
  X(GDALRasterIOEx) \
  X(GDALSetGeoTransform) \
  X(GDALSetRasterNoDataValue) \
  X(GDALSetRasterScale) \
  X(GDALSetSpatialRef) \
  X(OCTDestroyCoordinateTransformation) \
  X(OCTNewCoordinateTransformation) \
  X(OCTTransform) \
  X(OSRDestroySpatialReference) \
  X(OSRImportFromESRI) \
  X(OSRNewSpatialReference) \
  X(OSRSetAxisMappingStrategy) \
  X(OSRSetFromUserInput) \
  X(VSIGetMemFileBuffer) \
  X(VSIUnlink)

namespace gdal {

struct Library {
#define QUARRIX_GDAL_POINTER(name) decltype(&::name) name = nullptr;
  QUARRIX_GDAL_FUNCTIONS(QUARRIX_GDAL_POINTER)
#undef QUARRIX_GDAL_POINTER
};

// The functions of GDAL's library, loaded at the first call; null when it cannot be loaded.
const Library* Loaded();

// The functions, once Loaded has found them.
inline const Library& Functions() { return *Loaded(); }

// While one lives, GDAL's own messages go to the caller's text, never to the standard error.
class QuietErrors {
 public:
  QuietErrors();
  ~QuietErrors();
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

  // GDAL's last message, or `otherwise` when it gave none.
  static std::string Last(const std::string& otherwise);
};

// Puts the CRS of `text` into `reference`: any text that GDAL takes for a CRS, or with
// `projectionFile` the text of a projection file beside an ASCII grid, read as GDAL's reader
// of such grids reads it.
OGRErr TakeCrs(OGRSpatialReferenceH reference, const std::string& text, bool projectionFile);

}  // namespace gdal

#endif
