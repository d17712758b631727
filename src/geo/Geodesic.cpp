/*
 * Measures shortest paths on an ellipsoid with two PROJ routines looked up at run time. On
 * prepares the ellipsoid's terms once in a State, and Meters reuses them for each pair of points.
 * Copies of a Geodesic share that State, which is const once stored. When the routines cannot be
 * had, state_ stays null and error_ holds the reason.
 */
#include "geo/Geodesic.h"

#ifdef QUARRIX_HAVE_PROJ

#include <geodesic.h>

#include "platform/SharedLibrary.h"

namespace {

struct GeodesicFunctions {
  decltype(&geod_init) Init = nullptr;
  decltype(&geod_inverse) Inverse = nullptr;
};

// The routines of PROJ's library, found at the first call; null when it cannot be loaded.
const GeodesicFunctions* Loaded() {
  // The outcome of the first call stays for the whole run, failure included.
  static const GeodesicFunctions* const loaded = []() -> const GeodesicFunctions* {
    void* library = platform::LoadSharedLibrary(QUARRIX_PROJ_LIBRARY);
    if (!library) return nullptr;
    static GeodesicFunctions functions;
    functions.Init = reinterpret_cast<decltype(&geod_init)>(platform::SharedLibraryFunction(library, "geod_init"));
    functions.Inverse =
        reinterpret_cast<decltype(&geod_inverse)>(platform::SharedLibraryFunction(library, "geod_inverse"));
    return functions.Init && functions.Inverse ? &functions : nullptr;
  }();
  return loaded;
}

}  // namespace

struct Geodesic::State {
  geod_geodesic Terms{};
  const GeodesicFunctions* Functions = nullptr;
};

Geodesic Geodesic::On(const Ellipsoid& ellipsoid) {
  Geodesic geodesic;
  const GeodesicFunctions* functions = Loaded();
  if (!functions) {
    geodesic.error_ = std::string("distances on the ellipsoid need PROJ's library ") + QUARRIX_PROJ_LIBRARY +
                      ", which cannot be loaded";
    return geodesic;
  }
  auto state = std::make_shared<State>();
  state->Functions = functions;
  // Takes the flattening itself, not its inverse: about 0.00335 for WGS 84, 0 for a sphere.
  functions->Init(&state->Terms, ellipsoid.SemiMajorMeters, ellipsoid.Flattening);
  geodesic.state_ = std::move(state);
  return geodesic;
}

double Geodesic::Meters(double longitude1, double latitude1, double longitude2, double latitude2) const {
  // Coinciding points also give 0, so only Ok tells a failure from a real distance.
  if (!state_) return 0;
  double meters = 0;
  // PROJ wants latitude before longitude, the reverse of this method's parameters; the two nulls
  // decline the azimuths.
  state_->Functions->Inverse(&state_->Terms, latitude1, longitude1, latitude2, longitude2, &meters, nullptr,
                             nullptr);
  return meters;
}

#else

struct Geodesic::State {};

// Leaves state_ null for every ellipsoid, so Ok is false here too.
Geodesic Geodesic::On(const Ellipsoid&) {
  Geodesic geodesic;
  geodesic.error_ = "distances on the ellipsoid need PROJ's library, which this build of the program does not use";
  return geodesic;
}

double Geodesic::Meters(double, double, double, double) const { return 0; }

#endif
