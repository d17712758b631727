/*
 * Turns a pair of CRS texts into a GDAL transformation and carries points through it. Between
 * looks for the pair among those kept in a static list and calls Make when it is not there; Make
 * reads both systems and leaves either a transformation or an error text in the object. Without
 * QUARRIX_HAVE_GDAL the same methods exist, but Make gives only an error and Transform only false.
 */
#include "geo/CoordinateTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geo/GdalLibrary.h"

CrsText Wgs84() { return {"EPSG:4326", CrsText::Form::AnyText}; }

#ifdef QUARRIX_HAVE_GDAL

namespace {

struct SpatialReferenceReleaser {
  void operator()(void* reference) const { gdal::Functions().OSRDestroySpatialReference(reference); }
};
using SpatialReference = std::unique_ptr<void, SpatialReferenceReleaser>;

// The system of `crs`, longitude first; null with `error` set when GDAL does not take it.
SpatialReference ReadCrs(const CrsText& crs, std::string& error) {
  SpatialReference reference(gdal::Functions().OSRNewSpatialReference(nullptr));
  if (gdal::TakeCrs(reference.get(), crs.Text, crs.Of == CrsText::Form::ProjectionFile) !=
      OGRERR_NONE) {
    error = gdal::QuietErrors::Last("GDAL does not take it for a coordinate reference system");
    error = "\"" + crs.Text + "\" is not a coordinate reference system that GDAL reads: " + error;
    return nullptr;
  }
  // GDAL otherwise follows the authority's axis order, which for EPSG:4326 is latitude first: x =
  // 10, y = 50 has to mean 10 degrees east, 50 north.
  gdal::Functions().OSRSetAxisMappingStrategy(reference.get(), OAMS_TRADITIONAL_GIS_ORDER);
  return reference;
}

// Making a transformation looks the systems up in PROJ's database: the last few made are kept,
// for the readout that asks at every move of the pointer.
constexpr std::size_t KeptTransforms = 4;
struct KeptTransform {
  CrsText From;
  CrsText To;
  CoordinateTransform Transform;
};
// The form counts too, since the same text may be read differently as a projection file.
bool Same(const CrsText& a, const CrsText& b) { return a.Of == b.Of && a.Text == b.Text; }

}  // namespace

CoordinateTransform CoordinateTransform::Between(const CrsText& from, const CrsText& to) {
  static std::vector<KeptTransform> kept;
  for (const KeptTransform& made : kept)
    if (Same(made.From, from) && Same(made.To, to)) return made.Transform;
  CoordinateTransform transform = Make(from, to);
  // The oldest made goes first, however recently it was used: with A, B, C and D kept, making E
  // drops A. Failed results take a place as well, so their error is given again without another
  // attempt.
  if (kept.size() == KeptTransforms) kept.erase(kept.begin());
  kept.push_back({from, to, transform});
  return transform;
}

CoordinateTransform CoordinateTransform::Make(const CrsText& from, const CrsText& to) {
  CoordinateTransform transform;
  if (std::string unavailable = gdal::Unavailable(); !unavailable.empty()) {
    transform.error_ = "coordinates cannot be transformed: " + unavailable;
    return transform;
  }
  const gdal::QuietErrors quiet;
  const SpatialReference source = ReadCrs(from, transform.error_);
  if (!source) return transform;
  const SpatialReference target = ReadCrs(to, transform.error_);
  if (!target) return transform;
  void* made = gdal::Functions().OCTNewCoordinateTransformation(source.get(), target.get());
  if (!made) {
    transform.error_ = gdal::QuietErrors::Last("GDAL cannot transform coordinates between them");
    return transform;
  }
  // Copies share this pointer, so a transform dropped from the kept list stays usable until its
  // last holder is gone.
  transform.transformation_.reset(made, [](void* transformation) {
    gdal::Functions().OCTDestroyCoordinateTransformation(transformation);
  });
  return transform;
}

bool CoordinateTransform::Transform(std::size_t count, double* x, double* y) const {
  // No points succeed exactly when there is a transformation.
  if (!transformation_ || count == 0) return transformation_ != nullptr;
  // GDAL works on copies, so a failure at any point leaves all of the caller's coordinates
  // unchanged.
  std::vector<double> xs(x, x + count);
  std::vector<double> ys(y, y + count);
  const gdal::QuietErrors quiet;
  if (!gdal::Functions().OCTTransform(transformation_.get(), static_cast<int>(count), xs.data(),
                                      ys.data(), nullptr))
    return false;
  // GDAL marks a point it cannot carry with an infinite value; one such point fails the whole
  // call.
  for (std::size_t i = 0; i < count; ++i)
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) return false;
  std::copy(xs.begin(), xs.end(), x);
  std::copy(ys.begin(), ys.end(), y);
  return true;
}

#else

CoordinateTransform CoordinateTransform::Between(const CrsText& from, const CrsText& to) {
  return Make(from, to);
}

CoordinateTransform CoordinateTransform::Make(const CrsText&, const CrsText&) {
  CoordinateTransform transform;
  transform.error_ = "coordinates cannot be transformed: " + gdal::Unavailable();
  return transform;
}

bool CoordinateTransform::Transform(std::size_t, double*, double*) const { return false; }

#endif

bool CoordinateTransform::Transform(double& x, double& y) const { return Transform(1, &x, &y); }
