#pragma once
// Distances on an ellipsoid: the length of the shortest path between two points given by their
// longitude and latitude, as PROJ's geodesic routines measure it (to a few nanometers). PROJ's
// library is loaded when a first distance is asked for, not when the program starts.

#include <memory>
#include <string>

#include "geo/Ellipsoid.h"

class Geodesic {
 public:
  // The geodesics of `ellipsoid`; one that is not Ok says in Error why it cannot measure
  // (this build has no PROJ, or its library cannot be loaded).
  static Geodesic On(const Ellipsoid& ellipsoid);

  bool Ok() const { return static_cast<bool>(state_); }
  const std::string& Error() const { return error_; }

  // Meters between the two points, in degrees (longitude first); 0 when not Ok.
  double Meters(double longitude1, double latitude1, double longitude2, double latitude2) const;

 private:
  struct State;
  std::shared_ptr<const State> state_;
  std::string error_;
};
