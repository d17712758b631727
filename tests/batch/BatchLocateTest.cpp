// Places of a raster found by coordinates: the cell under a point (locate) against GDAL's
// gdallocationinfo and gdaltransform, and zones cut by a map extent (extract --map) against
// gdal_translate -projwin, on a DEM in UTM and on a geographic one. The comparisons with
// GDAL's tools run where the build has GDAL and the tools are installed.

#include <gtest/gtest.h>

#include <cmath>

#include "batch/BatchTestSupport.h"
#include "formats/AsciiGrid.h"
#include "formats/GdalRaster.h"
#include "formats/TextNumbers.h"
#include "support/GdalTools.h"

using namespace batch_test;

namespace {

// Fixture for the comparisons with GDAL. Locate does one complete run per point, opening the DEM
// again, so no state passes from one point to the next.
class BatchLocate : public BatchRoad {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp keeps the test body from running, so the tests of this fixture are
    // reported as skipped in a build without GDAL, before they touch a file.
    if (!GdalBuiltIn()) GTEST_SKIP() << "this build does not use GDAL";
  }
  // The locate lines of one run.
  std::map<std::string, std::string> Locate(const std::string& dem, const char* kind,
                                            const std::string& point, const std::string& srs = "") {
    std::vector<std::string> args = {"--quiet", "open-dem", dem, "--as", kind, "locate", point};
    // --srs belongs to the locate action and is appended after its point; without it the point is
    // taken in the raster's own map coordinates.
    if (!srs.empty()) args.insert(args.end(), {"--srs", srs});
    const BatchOutcome outcome = Run(args);
    // An ASSERT macro returns without a value and cannot stand in a function that returns a map. A
    // failed run is therefore recorded here and its output is still parsed.
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
    return InfoOf(outcome.Out);
  }
};

// These paths are built during static initialization, so TestData must work before any fixture
// exists.
const std::string Olinda = TestData("real-dem/olinda_dem_utm25s.asc");
const std::string OlindaTif = TestData("real-dem/olinda_dem_utm25s.tif");
const std::string Luxembourg = TestData("real-dem/elev_lux.asc");
// Cells 0.008333333333333337° wide and 0.008333333333333333° high.
const std::string LuxembourgTif = TestData("real-dem/elev.tif");

#ifndef _WIN32
double Number(const std::string& value) { return text::ParseReal(value).Value; }

// gdallocationinfo's cell of a point: "column line" and the value.
std::vector<double> GdalCell(const std::string& raster, const std::string& how, double x, double y) {
  // First of two runs of the same query: -valonly prints the bare value of the cell, with no
  // labels to strip.
  const std::string report = gdal_tools::OutputOf(
      "gdallocationinfo -valonly " + how + " '" + raster + "' " + text::FormatExact(x) + " " +
      text::FormatExact(y) + " 2>/dev/null");
  // The second run gives the position. GDAL writes it as Location: (13P,86L), P for the column and
  // L for the line, and sed reduces that to "13 86".
  const std::string where = gdal_tools::OutputOf(
      "gdallocationinfo " + how + " '" + raster + "' " + text::FormatExact(x) + " " +
      text::FormatExact(y) + " 2>/dev/null | sed -n 's/.*Location: (\\([0-9]*\\)P,\\([0-9]*\\)L).*/\\1 \\2/p'");
  // Position first, value last: a hit reads {13, 86, value}. When GDAL reports no location the
  // first two numbers are missing, which is why callers check the size before they index.
  std::vector<double> cell = gdal_tools::NumbersOf(where);
  for (double value : gdal_tools::NumbersOf(report)) cell.push_back(value);
  return cell;
}

// gdaltransform's longitude and latitude of a map point in `crs`.
std::vector<double> GdalLongitudeLatitude(const std::string& crs, double x, double y) {
  // The point goes in through standard input, and -output_xy drops the height, so a success yields
  // exactly two numbers. The single quotes let crs be a WKT with its double quotes, a path or an
  // EPSG code.
  return gdal_tools::NumbersOf(gdal_tools::OutputOf(
      "echo " + text::FormatExact(x) + " " + text::FormatExact(y) + " | gdaltransform -output_xy -s_srs '" +
      crs + "' -t_srs EPSG:4326 2>/dev/null"));
}

// The volcano's grid as a GeoTIFF in longitude and latitude with cells 0.001° wide and 0.002°
// high, its top-left corner at 6°E 50°N, written into `folder`.
std::string TallCells(const ScratchFolder& folder) {
  const std::string path = folder.File("tall.tif");
  // -a_ullr assigns the corners without resampling: 0.061° over 61 columns makes 0.001°, and 50 −
  // 49.826 = 0.174° over 87 lines makes 0.002°. Code that mixes up width and height gives wrong
  // lines on this raster.
  gdal_tools::OutputOf("gdal_translate -q -a_srs EPSG:4326 -a_ullr 6 50 6.061 49.826 '" +
                       TestData("real-dem/volcano.asc") + "' '" + path + "'");
  return path;
}
#endif

}  // namespace

#ifndef _WIN32
// Each point is looked up twice, first in map coordinates and then as the longitude and latitude
// that GDAL computes for it, and both results are held against gdallocationinfo.
TEST_F(BatchLocate, PointsOfAUtmAndAGeographicDemAreTheCellsAndPlacesGdalGives) {
  if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  struct Case {
    std::string Dem;
    const char* Kind;
    std::string Crs;  // of the DEM, for gdaltransform
    double X;
    double Y;
  };
  const std::string utm = TestData("real-dem/olinda_dem_utm25s.prj");
  const std::string wkt = gdal_tools::OutputOf("gdalsrsinfo --single-line -o wkt1 '" + OlindaTif + "'");
  const std::string tall = TallCells(folder);
  // The points favor places where rounding shows. The bottom-right one of Olinda lies 110.998
  // cells from the left edge and so belongs to column 110, the last of 111; the one at 7 cell
  // widths sits on the border of columns 6 and 7, where the program has to choose as GDAL does.
  const Case cases[] = {
      {Olinda, "asc", utm, 290000, 9113000},
      {OlindaTif, "gdal", wkt, 290000, 9113000},
      {Olinda, "asc", utm, 288776.25000080315, 9120760.7500287},  // the top-left corner
      {Olinda, "asc", utm, 298765.5, 9110771.5},  // by the bottom-right one
      {Olinda, "asc", utm, 288776.25000080315 + 7 * 89.994067349451, 9115000},  // on a cell edge
      {Luxembourg, "asc", "EPSG:4326", 6.0, 49.75},
      {Luxembourg, "asc", "EPSG:4326", 5.75, 50.18},
      // On line edges, where the height of a cell counts, not its width.
      {LuxembourgTif, "gdal", "EPSG:4326", 6.1, 49.6},
      {LuxembourgTif, "gdal", "EPSG:4326", 6.4, 50.0},
      {LuxembourgTif, "gdal", "EPSG:4326", 5.7417, 50.1916},  // by the top-left corner
      {LuxembourgTif, "gdal", "EPSG:4326", 6.5333, 49.4417},
      {tall, "gdal", "EPSG:4326", 6.0305, 49.9},
      {tall, "gdal", "EPSG:4326", 6.0001, 49.9999},
      {tall, "gdal", "EPSG:4326", 6.0609, 49.8261},
      {tall, "gdal", "EPSG:4326", 6.012, 49.95},  // on a line edge: line 25, not 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Dem + " " + text::FormatExact(c.X) + " " + text::FormatExact(c.Y));
    // FormatExact hands both programs the same double. A text rounded to six decimals could push a
    // point on an edge into the neighboring cell.
    auto located = Locate(c.Dem, c.Kind, text::FormatExact(c.X) + "," + text::FormatExact(c.Y));
    // -geoloc makes GDAL read x and y as map coordinates of the raster; without it they would be a
    // column and a line.
    const std::vector<double> cell = GdalCell(c.Dem, "-geoloc", c.X, c.Y);
    ASSERT_GE(cell.size(), 2u);
    EXPECT_EQ(Number(located["column"]), cell[0]);
    EXPECT_EQ(Number(located["line"]), cell[1]);
    // The altitude is compared only when both sides report one.
    if (cell.size() > 2 && !located["altitude"].empty()) {
      EXPECT_EQ(Number(located["altitude"]), cell[2]);
    }
    const std::vector<double> place = GdalLongitudeLatitude(c.Crs, c.X, c.Y);
    ASSERT_EQ(place.size(), 2u);
    // 1e-8 degree is about a millimeter on the ground, far below the size of a cell.
    EXPECT_NEAR(Number(located["longitude"]), place[0], 1e-8);
    EXPECT_NEAR(Number(located["latitude"]), place[1], 1e-8);

    // The same point given in longitude and latitude finds the same cell, as -wgs84 does.
    located = Locate(c.Dem, c.Kind, text::FormatExact(place[0]) + "," + text::FormatExact(place[1]),
                     "EPSG:4326");
    // GDAL is asked again instead of reusing the first cell: the trip through degrees can change
    // the last digits, and a point on an edge may then fall into the next cell.
    const std::vector<double> wgs84 = GdalCell(c.Dem, "-wgs84", place[0], place[1]);
    ASSERT_GE(wgs84.size(), 2u);
    EXPECT_EQ(Number(located["column"]), wgs84[0]);
    EXPECT_EQ(Number(located["line"]), wgs84[1]);
    // The x printed is in the raster's own coordinates even though the point was given in degrees,
    // so it has to come back to the x of the case.
    EXPECT_NEAR(Number(located["x"]), c.X, 1e-6);
  }
}

TEST_F(BatchLocate, AMapExtentCutsTheCellsOfGdalTranslatesProjwin) {
  if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  const double left = 288776.25000080315;
  const double top = 9120760.7500287368893623;
  const double size = 89.9940673494511572;
  // Edges on cells, a hair off them, and halfway between.
  const std::vector<std::vector<double>> extents = {
      {290000, 9112000, 295000, 9118000},
      {left, top - 111 * size, left + 111 * size, top},
      {left + 5.9995 * size, top - 20.4999 * size, left + 17.5001 * size, top - 3.0012 * size},
      {left + 30.0005 * size, top - 40.7 * size, left + 30.7 * size, top - 40.1 * size},
  };
  for (const std::vector<double>& e : extents) {
    // --map takes left, bottom, right, top, the order in which the extents are listed.
    const std::string extent = text::FormatExact(e[0]) + "," + text::FormatExact(e[1]) + "," +
                               text::FormatExact(e[2]) + "," + text::FormatExact(e[3]);
    SCOPED_TRACE(extent);
    const BatchOutcome outcome = Run({"--strict", "open-dem", Olinda, "--as", "asc", "extract",
                                      "--map", extent, "save-dem", File("zone"), "--as", "asc"});
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    // -projwin wants the upper left and then the lower right corner, so the same four numbers go
    // in as e[0], e[3], e[2], e[1].
    gdal_tools::OutputOf("gdal_translate -q -of AAIGrid -projwin " + text::FormatExact(e[0]) + " " +
                         text::FormatExact(e[3]) + " " + text::FormatExact(e[2]) + " " +
                         text::FormatExact(e[1]) + " '" + Olinda + "' '" + File("gdal.asc") + "'");
    // One reader serves both files, so differences in how the two programs format their text do
    // not count, only the numbers do.
    const AsciiDemRead ours = ReadAsciiDem(File("zone.asc"));
    const AsciiDemRead gdal = ReadAsciiDem(File("gdal.asc"));
    ASSERT_TRUE(ours.Ok && gdal.Ok) << ours.Error << gdal.Error;
    EXPECT_EQ(ours.Header.Size, gdal.Header.Size);
    EXPECT_NEAR(ours.Header.XMin, gdal.Header.XMin, 1e-6);
    EXPECT_NEAR(ours.Header.YMin, gdal.Header.YMin, 1e-6);
    // ASSERT ends the test at the first cell that differs; EXPECT would print a line for each cell
    // of a shifted zone.
    for (int line = 0; line < ours.Grid.Lines(); ++line)
      for (int column = 0; column < ours.Grid.Columns(); ++column)
        ASSERT_EQ(ours.Grid[line][column], gdal.Grid[line][column]) << line << " " << column;
  }
}

// Does for GeoTIFFs what the test before does for ASCII grids, with the width and the height of a
// cell checked separately.
TEST_F(BatchLocate, AMapExtentOfAGeoTiffIsGdalTranslatesZoneWithTheSameCellSizes) {
  if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  struct Case {
    std::string Dem;
    std::vector<double> Extent;
  };
  const std::string tall = TallCells(folder);
  // The third extent follows the outer edges of the raster: 0.75° of latitude at 0.008333° is 90
  // lines. The first one of the tall raster covers 0.03° by 0.1°, thus 30 columns and 50 lines;
  // dividing the height by the cell width would ask for 100 lines, more than its 87.
  const Case cases[] = {
      {LuxembourgTif, {6.0, 49.6, 6.3, 49.9}},
      {LuxembourgTif, {5.9, 49.5, 6.1, 50.1}},
      {LuxembourgTif, {5.741666666666666, 49.44166666666666, 6.533333333333333, 50.19166666666666}},
      {tall, {6.01, 49.85, 6.04, 49.95}},
      {tall, {6.0052, 49.8501, 6.0311, 49.9187}},
  };
  for (const Case& c : cases) {
    const std::vector<double>& e = c.Extent;
    const std::string extent = text::FormatExact(e[0]) + "," + text::FormatExact(e[1]) + "," +
                               text::FormatExact(e[2]) + "," + text::FormatExact(e[3]);
    SCOPED_TRACE(c.Dem + " " + extent);
    const BatchOutcome outcome = Run({"--strict", "open-dem", c.Dem, "--as", "gdal", "extract", "--map",
                                      extent, "save-dem", File("zone"), "--as", "tif", "--unit", "m"});
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    gdal_tools::OutputOf("gdal_translate -q -projwin " + text::FormatExact(e[0]) + " " +
                         text::FormatExact(e[3]) + " " + text::FormatExact(e[2]) + " " +
                         text::FormatExact(e[1]) + " '" + c.Dem + "' '" + File("gdal.tif") + "'");
    // Both files as GDAL reads them, every digit of their geotransforms.
    auto info = [&](const std::string& path) {
      const BatchOutcome read = Run({"open-dem", path, "--as", "gdal", "info"});
      EXPECT_EQ(read.ExitCode, 0) << read.Err;
      return InfoOf(read.Out);
    };
    auto ours = info(File("zone.tif"));
    auto gdal = info(File("gdal.tif"));
    auto source = info(c.Dem);
    // Compared as text, so the sizes must agree to the last digit printed.
    for (const char* key : {"lines", "columns", "pixel_size", "pixel_size_y"}) EXPECT_EQ(ours[key], gdal[key]) << key;
    EXPECT_EQ(ours["pixel_size"], source["pixel_size"]);
    EXPECT_EQ(ours["pixel_size_y"], source["pixel_size_y"]);
    const double height = Number(source.count("pixel_size_y") ? source["pixel_size_y"] : source["pixel_size"]);
    EXPECT_NEAR(Number(ours["xmin"]), Number(gdal["xmin"]), 1e-9 * height);
    EXPECT_NEAR(Number(ours["ymin"]), Number(gdal["ymin"]), 1e-9 * height);
    // Cuts "Checksum=" and its number out of the report, up to the end of the line. GDAL computes
    // the sum from the pixel values, so tiling and compression, which may differ between the two
    // files, do not affect it.
    auto checksum = [](const std::string& path) {
      const std::string report = gdal_tools::OutputOf("gdalinfo -checksum '" + path + "'");
      const std::size_t at = report.find("Checksum=");
      return at == std::string::npos ? "" : report.substr(at, report.find('\n', at) - at);
    };
    EXPECT_EQ(checksum(File("zone.tif")), checksum(File("gdal.tif")));
  }
}
#endif

// Separates two outcomes: an extent that overlaps the raster in part succeeds with a message in
// Err, while an extent or a point wholly outside ends with code 1.
TEST_F(BatchLocate, AnExtentAcrossTheEdgeIsCutWithACautionAndOneOutsideIsAnError) {
  BatchOutcome outcome = Run({"--quiet", "open-dem", Olinda, "--as", "asc", "extract", "--map",
                              "280000,9100000,290000,9115000", "info"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_NE(outcome.Err.find("reaches beyond the raster: the zone is cut to the raster's edges"),
            std::string::npos)
      << outcome.Err;
  // From the left edge to x 290000 (13.6 cells), from y 9115000 (64 lines down) to the bottom.
  EXPECT_EQ(InfoOf(outcome.Out)["zone_columns"], "13");
  // The top edge lies (9120760.75 − 9115000) / 89.994 = 64.01 lines down; 64 of the 111 lines are
  // left out and 47 remain.
  EXPECT_EQ(InfoOf(outcome.Out)["zone_lines"], "47");

  // The raster ends near x 298765.6 in the east and y 9110771.4 in the south, so this extent
  // misses it in both directions.
  outcome = Run({"open-dem", Olinda, "--as", "asc", "extract", "--map", "300000,9000000,310000,9010000"});
  EXPECT_EQ(outcome.ExitCode, 1);
  EXPECT_NE(outcome.Err.find("ERROR: the extent 300000.000000, 9000000.000000 to 310000.000000, "
                             "9010000.000000 misses the raster"),
            std::string::npos)
      << outcome.Err;

  // The point is off on two sides at once, and the message has to name both.
  outcome = Run({"open-dem", Olinda, "--as", "asc", "locate", "280000,9130000"});
  EXPECT_EQ(outcome.ExitCode, 1);
  EXPECT_NE(outcome.Err.find("ERROR: the point 280000.000000, 9130000.000000 lies outside the "
                             "raster, left of its first column and above its first line"),
            std::string::npos)
      << outcome.Err;
}

// Lines of longitude and latitude run at a slant to the UTM grid, so any corner may hold the
// outermost line or column. The run therefore locates all four corners after info has printed the
// size of the zone.
TEST_F(BatchLocate, AnExtentInLongitudeAndLatitudeGivesTheSmallestZoneThatHoldsIt) {
  // Around Olinda; the UTM zone of the extent's corners must lie within the zone cut.
  const BatchOutcome outcome =
      Run({"--quiet", "open-dem", Olinda, "--as", "asc", "extract", "--map", "-34.9,-8.02,-34.85,-7.97",
           "--srs", "EPSG:4326", "info", "locate", "-34.9,-8.02", "--srs", "EPSG:4326", "locate",
           "-34.85,-7.97", "--srs", "EPSG:4326", "locate", "-34.9,-7.97", "--srs", "EPSG:4326",
           "locate", "-34.85,-8.02", "--srs", "EPSG:4326"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  const std::string& out = outcome.Out;
  // The text before the first "line: " is the output of info. Its own "lines: " and "zone_lines: "
  // do not match, because an s stands before their colon.
  const auto info = InfoOf(out.substr(0, out.find("line: ")));
  const int lines = std::stoi(info.at("zone_lines"));
  const int columns = std::stoi(info.at("zone_columns"));
  // The start values lie beyond any real index, so the first corner replaces all four; −1 works
  // for the highest ones because lines and columns count from 0.
  int lowestLine = 1 << 30, highestLine = -1, lowestColumn = 1 << 30, highestColumn = -1;
  // The first match may stand anywhere, the later ones must follow a line break. Starting at + 1
  // steps past the current match, without which the loop would not end.
  for (std::size_t at = out.find("line: "); at != std::string::npos; at = out.find("\nline: ", at + 1)) {
    const std::size_t from = out[at] == '\n' ? at + 1 : at;
    // Each corner is parsed from its own slice, since a map keeps one value per key and the four
    // answers use the same keys. For the last corner find returns npos, and substr stops at the
    // end of the text.
    const auto corner = InfoOf(out.substr(from, out.find("\nline: ", from) - from));
    lowestLine = std::min(lowestLine, std::stoi(corner.at("line")));
    highestLine = std::max(highestLine, std::stoi(corner.at("line")));
    lowestColumn = std::min(lowestColumn, std::stoi(corner.at("column")));
    highestColumn = std::max(highestColumn, std::stoi(corner.at("column")));
  }
  // The corners' cells are the zone's corners or inside it, and the zone is at most a cell
  // wider each way than they span (the edges bulge a little in UTM).
  EXPECT_GE(lines, highestLine - lowestLine + 1);
  EXPECT_GE(columns, highestColumn - lowestColumn + 1);
  EXPECT_LE(lines, highestLine - lowestLine + 3);
  EXPECT_LE(columns, highestColumn - lowestColumn + 3);
}

TEST_F(BatchLocate, ARasterWithoutACrsGivesMapCoordinatesOnly) {
  const std::string volcano = TestData("real-dem/volcano.asc");
  BatchOutcome outcome = Run({"open-dem", volcano, "--as", "asc", "locate", "15,865", "info"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_EQ(outcome.Err, "");
  auto fields = InfoOf(outcome.Out);
  EXPECT_EQ(fields["line"], "0");
  EXPECT_EQ(fields["column"], "1");
  EXPECT_EQ(fields["longitude"], "");
  EXPECT_EQ(fields["latitude"], "");
  EXPECT_EQ(fields["altitude"], "94.000000");
  // operator[] gives an empty text for an absent key as well as for an empty value; count shows
  // that info leaves this field out altogether.
  EXPECT_EQ(fields.count("center_longitude"), 0u);

  // With --srs the point would have to be transformed, which needs a CRS on both sides, so the run
  // must fail instead of reading the degrees as map coordinates.
  outcome = Run({"open-dem", volcano, "--as", "asc", "locate", "-34.87,-8.0", "--srs", "EPSG:4326"});
  EXPECT_EQ(outcome.ExitCode, 1);
  EXPECT_NE(outcome.Err.find("ERROR: the raster has no coordinate reference system, so "
                             "coordinates in EPSG:4326 have no place in it"),
            std::string::npos)
      << outcome.Err;
}

// Needs no GDAL: the refusal comes before any transformation.
using BatchPlaces = BatchRoad;

// The alias gives this test a suite name of its own without the SetUp of BatchLocate, so it is not
// skipped in a build without GDAL.
TEST_F(BatchPlaces, ARasterWithoutACellSizeHasNoPlaceForMapCoordinates) {
  // A copy: an open with --size writes the descriptive file beside the raw file.
  const std::string raw = Copy(TestData("real-dem/volcano_m_uint8.raw"), "volcano.raw");
  // Both actions that accept map coordinates must refuse in the same words. The open gives --size
  // but no --pixel-size, which leaves the raster without a cell size.
  for (const std::vector<std::string>& action : {std::vector<std::string>{"locate", "1,1"},
                                                std::vector<std::string>{"extract", "--map", "1,1,2,2"}}) {
    std::vector<std::string> args = {"open-image", raw, "--as", "raw", "--size", "87,61"};
    args.insert(args.end(), action.begin(), action.end());
    const BatchOutcome outcome = Run(args);
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_NE(outcome.Err.find("ERROR: the raster has no georeference (no cell size), so map "
                               "coordinates have no place in it"),
              std::string::npos)
        << outcome.Err;
  }
}

TEST_F(BatchLocate, ACrsGivenAsAProjectionFileOrAWrongTextIsReadOrRefused) {
  const std::string prj = TestData("real-dem/olinda_dem_utm25s.prj");
  BatchOutcome outcome = Run({"open-dem", Olinda, "--as", "asc", "locate", "290000,9113000", "--srs", prj});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_EQ(InfoOf(outcome.Out)["line"], "86");
  EXPECT_EQ(InfoOf(outcome.Out)["column"], "13");

  outcome = Run({"open-dem", Olinda, "--as", "asc", "locate", "1,2", "--srs", "EPSG:999999"});
  // Code 1, not the 2 of a faulty command line: the arguments are well formed, and the refusal
  // comes when the CRS is looked up.
  EXPECT_EQ(outcome.ExitCode, 1);
  EXPECT_NE(outcome.Err.find("\"EPSG:999999\" is not a coordinate reference system that GDAL reads"),
            std::string::npos)
      << outcome.Err;
}
