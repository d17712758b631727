#pragma once
// Points carried from one coordinate reference system to another through GDAL's library (OGR's
// transformations, PROJ underneath), with longitude first wherever a system is geographic, as
// GIS programs order them. The library is loaded at the first transformation made.

#include <cstddef>
#include <memory>
#include <string>

// A coordinate reference system as text, and how GDAL is to read it.
struct CrsText {
  enum class Form {
    // Any text GDAL takes for a CRS: WKT, "EPSG:n", a PROJ string, the path of a file that
    // holds one.
    AnyText,
    // The text of a projection file beside an ASCII grid, read as GDAL reads that file (ESRI
    // WKT, or the older ESRI layout of lines).
    ProjectionFile,
  };
  std::string Text;
  Form Of = Form::AnyText;
};

// WGS 84's geographic system: longitude and latitude in degrees.
CrsText Wgs84();

class CoordinateTransform {
 public:
  // From one CRS to the other; a transform that is not Ok says why in Error. The last few
  // made are kept and given again (copies share GDAL's transformation). For one thread.
  static CoordinateTransform Between(const CrsText& from, const CrsText& to);

  bool Ok() const { return static_cast<bool>(transformation_); }
  const std::string& Error() const { return error_; }

  // Carries the point (x, y) into the other CRS in place; false, leaving it as it was, where
  // it has no place there (beyond a projection's domain).
  bool Transform(double& x, double& y) const;
  // The same for `count` points; false when any has no place there.
  bool Transform(std::size_t count, double* x, double* y) const;

 private:
  static CoordinateTransform Make(const CrsText& from, const CrsText& to);

  std::shared_ptr<void> transformation_;
  std::string error_;
};
