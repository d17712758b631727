/*
 * Checks what ReadCrsWkt draws from the WKT text of a coordinate system: whether it could be read,
 * whether it is geographic, its ellipsoid and the degrees in one angular unit. A table runs ESRI,
 * WKT 1 and WKT 2 texts, wrapped systems and malformed input through the same comparisons. Where
 * the text gives no ellipsoid or cannot be read, the WGS 84 shape and one degree per unit are
 * expected. A separate test covers extreme nesting.
 */
#include "geo/CrsWkt.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* EsriWgs84 =
    R"w(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],)w"
    R"w(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])w";
constexpr const char* EsriUtm =
    R"w(PROJCS["UTM_Zone_25_Southern_Hemisphere",GEOGCS["GCS_GRS_1980_IUGG_1980",)w"
    R"w(DATUM["D_unknown",SPHEROID["GRS80",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],)w"
    R"w(UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],)w"
    R"w(PARAMETER["False_Easting",500000.0],UNIT["Meter",1.0]])w";
// The angular unit stands inside the axes: 0.0157079632679489 radians * 180 / pi = 0.9 degrees.
constexpr const char* Wkt2Clarke =
    "GEOGCRS[\"NTF (Paris)\",\n  DATUM[\"Nouvelle Triangulation Francaise (Paris)\",\n"
    "    ELLIPSOID[\"Clarke 1880 (IGN)\",6378249.2,293.466021293627,LENGTHUNIT[\"metre\",1]]],\n"
    "  PRIMEM[\"Paris\",2.5969213,ANGLEUNIT[\"grad\",0.0157079632679489]],\n"
    "  CS[ellipsoidal,2],\n"
    "    AXIS[\"geodetic latitude (Lat)\",north,ORDER[1],ANGLEUNIT[\"grad\",0.0157079632679489]],\n"
    "    AXIS[\"geodetic longitude (Lon)\",east,ORDER[2],ANGLEUNIT[\"grad\",0.0157079632679489]],\n"
    "  ID[\"EPSG\",4807]]";
// The raw strings need their own delimiter because "(E)" contains the sequence that would end a
// plain one.
constexpr const char* Wkt2Projected =
    R"w(PROJCRS["WGS 84 / UTM zone 31N",BASEGEOGCRS["WGS 84",DATUM["World Geodetic System 1984",)w"
    R"w(ELLIPSOID["WGS 84",6378137,298.257223563,LENGTHUNIT["metre",1]]]],)w"
    R"w(CONVERSION["UTM zone 31N",METHOD["Transverse Mercator"]],CS[Cartesian,2],)w"
    R"w(AXIS["(E)",east],LENGTHUNIT["metre",1]])w";

TEST(CrsWkt, TellsGeographicFromProjectedAndNamesTheEllipsoid) {
  struct Case {
    const char* Name;
    const char* Wkt;
    bool Read, Geographic;
    double Axis, InverseFlattening, DegreesPerUnit;
  };
  // GEODCRS serves both kinds, so its CS decides. A compound system follows its horizontal part,
  // and a bound one its source: the geographic target must not win.
  const Case cases[] = {
      {"ESRI geographic", EsriWgs84, true, true, 6378137, 298.257223563, 1},
      {"ESRI projected", EsriUtm, true, false, 6378137, 298.257222101, 1},
      {"WKT 2 geographic in grads", Wkt2Clarke, true, true, 6378249.2, 293.466021293627, 0.9},
      {"WKT 2 projected", Wkt2Projected, true, false, 6378137, 298.257223563, 1},
      {"geographic without an ellipsoid", R"w(GEOGCS["unnamed",UNIT["degree",0.0174532925199433]])w",
       true, true, 6378137, 298.257223563, 1},
      {"a sphere", R"w(GEOGCS["sphere",DATUM["d",SPHEROID["s",6371000,0]]])w", true, true, 6371000, 0, 1},
      {"WKT 2 geocentric", R"w(GEODCRS["WGS 84",DATUM["d",ELLIPSOID["e",6378137,298.257223563]],CS[Cartesian,3]])w",
       true, false, 6378137, 298.257223563, 1},
      {"WKT 2 geodetic, ellipsoidal", R"w(GEODCRS["x",CS[ellipsoidal,2]])w", true, true, 6378137,
       298.257223563, 1},
      {"compound", R"w(COMPD_CS["c",GEOGCS["g",DATUM["d",SPHEROID["s",6378388,297]]],VERT_CS["v"]])w",
       true, true, 6378388, 297, 1},
      {"bound", R"w(BOUNDCRS[SOURCECRS[PROJCRS["p",BASEGEOGCRS["g"]]],TARGETCRS[GEOGCRS["w"]]])w", true,
       false, 6378137, 298.257223563, 1},
      {"empty", "", false, false, 6378137, 298.257223563, 1},
      {"not WKT", "EPSG:4326", false, false, 6378137, 298.257223563, 1},
      {"unclosed", R"w(GEOGCS["x",DATUM["d")w", false, false, 6378137, 298.257223563, 1},
      {"unknown root", R"w(FOO["x"])w", false, false, 6378137, 298.257223563, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const CrsWktFacts facts = ReadCrsWkt(c.Wkt);
    EXPECT_EQ(facts.Read, c.Read);
    EXPECT_EQ(facts.Geographic, c.Geographic);
    EXPECT_DOUBLE_EQ(facts.Shape.SemiMajorMeters, c.Axis);
    // An inverse flattening of 0 denotes a sphere, so it maps to 0 instead of being divided by.
    EXPECT_DOUBLE_EQ(facts.Shape.Flattening, c.InverseFlattening == 0 ? 0 : 1 / c.InverseFlattening);
    // The unit in the text is a rounded number of radians, so the converted value is compared with
    // a tolerance.
    EXPECT_NEAR(facts.DegreesPerUnit, c.DegreesPerUnit, 1e-12);
  }
}

TEST(CrsWkt, DeeplyNestedTextIsRefusedNotFollowed) {
  std::string wkt;
  // No bracket is ever closed. A reader that recursed 100000 levels deep could exhaust the stack,
  // so the call has to return as well as refuse.
  for (int i = 0; i < 100000; ++i) wkt += "A[";
  EXPECT_FALSE(ReadCrsWkt(wkt).Read);
}

}  // namespace
