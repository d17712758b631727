// The profile of a raster along a line, printed or saved by profile: each sample's altitude is
// the one GDAL's gdallocationinfo gives at its point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "batch/BatchTestSupport.h"
#include "formats/GdalRaster.h"
#include "formats/TextNumbers.h"
#include "geo/Ellipsoid.h"
#include "support/GdalTools.h"

using namespace batch_test;

namespace {

struct CsvSample {
  double Distance = 0, X = 0, Y = 0;
  long long Line = 0, Column = 0;
  std::string Altitude;
};

// The samples of the CSV after its header, whose lines end with `end`.
std::vector<CsvSample> SamplesOf(const std::string& csv, const std::string& end = "\n") {
  std::vector<CsvSample> samples;
  std::size_t start = csv.find(end) + end.size();
  while (start < csv.size()) {
    const std::size_t stop = csv.find(end, start);
    const std::string line = csv.substr(start, stop - start);
    CsvSample sample;
    std::size_t from = 0;
    auto next = [&]() {
      const std::size_t comma = line.find(',', from);
      std::string field = line.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
      from = comma == std::string::npos ? line.size() : comma + 1;
      return field;
    };
    sample.Distance = text::ParseReal(next()).Value;
    sample.X = text::ParseReal(next()).Value;
    sample.Y = text::ParseReal(next()).Value;
    sample.Line = text::ParseInt(next()).Value;
    sample.Column = text::ParseInt(next()).Value;
    sample.Altitude = next();
    samples.push_back(sample);
    start = stop + end.size();
  }
  return samples;
}

constexpr const char* Header = "distance,x,y,line,column,altitude";

#ifndef _WIN32
// The values gdallocationinfo gives at the samples' map coordinates, as the CSV writes them.
std::vector<double> GdalValuesAt(const std::string& raster, const std::vector<CsvSample>& samples) {
  std::string points;
  for (const CsvSample& sample : samples)
    points += text::FormatFixed(sample.X, 6) + " " + text::FormatFixed(sample.Y, 6) + "\n";
  return gdal_tools::NumbersOf(gdal_tools::OutputOf("printf '%s' '" + points + "' | gdallocationinfo -valonly -geoloc '" +
                                                    raster + "'"));
}
#endif
constexpr double OlindaCell = 89.994067349451;

}  // namespace

TEST_F(BatchRoad, AProfileOfOlindaHasTheAltitudesGdalGivesAtEachSample) {
  struct Case {
    const char* File;
    const char* Kind;
  };
  for (const Case& c : {Case{"real-dem/olinda_dem_utm25s.asc", "asc"}, Case{"real-dem/olinda_dem_utm25s.tif", "gdal"}}) {
    SCOPED_TRACE(c.File);
    if (std::string(c.Kind) == "gdal" && !GdalBuiltIn()) continue;
    const BatchOutcome outcome = Run({"open-dem", TestData(c.File), "--as", c.Kind, "profile",
                                      "289500,9112000,298000,9119500", "--csv", File("profile.csv")});
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    EXPECT_EQ(outcome.Out, "");
    const std::string csv = ReadAll(File("profile.csv"));
    ASSERT_EQ(csv.substr(0, csv.find("\r\n")), Header);
    const std::vector<CsvSample> samples = SamplesOf(csv, "\r\n");
    // One cell a step over the 11 335.784 m of the line, its end included.
    const double length = std::hypot(8500, 7500);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(std::ceil(length / OlindaCell)) + 1);
    for (std::size_t i = 0; i + 1 < samples.size(); ++i)
      ASSERT_NEAR(samples[i].Distance, i * OlindaCell, 1e-6) << i;
    EXPECT_NEAR(samples.back().Distance, length, 1e-6);
    EXPECT_EQ(samples.back().X, 298000);
    EXPECT_EQ(samples.back().Y, 9119500);
    // The cell that holds the point, counted from the raster's top-left corner.
    EXPECT_EQ(samples.front().Line, static_cast<long long>(std::floor((9120760.75 - 9112000) / OlindaCell)));
    EXPECT_EQ(samples.front().Column, static_cast<long long>(std::floor((289500 - 288776.25) / OlindaCell)));
#ifndef _WIN32
    if (!gdal_tools::Installed()) continue;
    const std::vector<double> theirs = GdalValuesAt(TestData("real-dem/olinda_dem_utm25s.tif"), samples);
    ASSERT_EQ(theirs.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
      ASSERT_EQ(text::ParseReal(samples[i].Altitude).Value, theirs[i]) << "sample " << i;
#endif
  }
}

TEST_F(BatchRoad, AProfileThroughCellsSteppedAndInterpolatedOnStandardOutput) {
  const std::string dem = TestData("real-dem/volcano.asc");
  // From the centre of cell 10,5 to that of 10,15, then to 14,15: ten cells east, four south.
  BatchOutcome outcome = Run({"open-dem", dem, "--as", "asc", "profile", "10,5,10,15,14,15", "--cells"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  ASSERT_EQ(outcome.Out.substr(0, outcome.Out.find('\n')), Header);
  const std::vector<CsvSample> cells = SamplesOf(outcome.Out);
  ASSERT_EQ(cells.size(), 15u);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].Distance, 10.0 * i);
    EXPECT_EQ(cells[i].Line, i <= 10 ? 10 : 10 + static_cast<long long>(i) - 10);
    EXPECT_EQ(cells[i].Column, i <= 10 ? 5 + static_cast<long long>(i) : 15);
    EXPECT_EQ(cells[i].X, 10 * cells[i].Column + 5.0);
  }
  // At the cells' centres a bilinear value is the cell's; between them, in between.
  outcome = Run({"open-dem", dem, "--as", "asc", "profile", "10,5,10,15,14,15", "--cells", "--bilinear"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  const std::vector<CsvSample> interpolated = SamplesOf(outcome.Out);
  ASSERT_EQ(interpolated.size(), cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(interpolated[i].Altitude, cells[i].Altitude);
  outcome = Run({"open-dem", dem, "--as", "asc", "profile", "10,5,10,6", "--cells", "--bilinear", "--step", "5"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  const std::vector<CsvSample> half = SamplesOf(outcome.Out);
  ASSERT_EQ(half.size(), 3u);
  EXPECT_DOUBLE_EQ(text::ParseReal(half[1].Altitude).Value,
                   (text::ParseReal(half[0].Altitude).Value + text::ParseReal(half[2].Altitude).Value) / 2);
}

TEST_F(BatchRoad, AProfileLeavesNoDataEmptyAndRefusesPointsOutsideTheRaster) {
  WriteAll(File("gap.asc"), "ncols 4\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 10\nNODATA_value -9999\n"
                            "1 -9999 3 4\n");
  BatchOutcome outcome = Run({"open-dem", File("gap.asc"), "--as", "asc", "profile", "5,5,35,5"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out, std::string(Header) + "\n" +
                             "0.000000,5.000000,5.000000,0,0,1.000000\n"
                             "10.000000,15.000000,5.000000,0,1,\n"
                             "20.000000,25.000000,5.000000,0,2,3.000000\n"
                             "30.000000,35.000000,5.000000,0,3,4.000000\n");
  struct Case {
    std::vector<std::string> Args;
    int ExitCode;
    std::string Err;
  };
  const std::string gap = File("gap.asc");
  const Case cases[] = {
      // the east edge belongs to the cell beyond it
      {{"open-dem", gap, "--as", "asc", "profile", "5,5,40,5"}, 1,
       "The point 40.000000,5.000000 is outside the raster, which covers x from 0.000000 to 40.000000 and y "
       "from 0.000000 to 10.000000"},
      {{"open-dem", gap, "--as", "asc", "profile", "0,0,1,0", "--cells"}, 1,
       "The cell 1,0 is outside the raster of 1 lines and 4 columns"},
      {{"open-dem", gap, "--as", "asc", "profile", "5,5,35,5", "--csv", File("missing/profile.csv")}, 1,
       "missing/profile.csv"},
      {{"profile", "5,5,35,5"}, 1, "No raster is open"},
      {{"profile", "5,5,35"}, 2, "profile: the points must be numbers X1,Y1,X2,Y2[,...], two points at least"},
      {{"profile", "5,5"}, 2, "two points at least"},
      {{"profile", "0,0.5,1,1", "--cells"}, 2, "profile: the points must be whole numbers LINE,COLUMN"},
      {{"profile", "5,5,35,5", "--step", "0"}, 2, "profile: --step needs a number of meters above 0, not \"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args.size() > 4 ? c.Args[4] + " " + c.Args.back() : c.Args.back());
    outcome = Run(c.Args);
    EXPECT_EQ(outcome.ExitCode, c.ExitCode);
    EXPECT_NE(outcome.Err.find(c.Err), std::string::npos) << outcome.Err;
    EXPECT_EQ(outcome.Out, "");
  }
}

namespace {

// Meters along a meridian of WGS 84 from the equator to `latitude` (degrees), from Helmert's
// series in the third flattening, to well under a millimeter.
double MeridianArc(double latitude) {
  const double a = 6378137.0;
  const double f = 1 / 298.257223563;
  const double n = f / (2 - f);
  const double phi = latitude * std::acos(-1.0) / 180;
  const double n2 = n * n;
  const double n3 = n2 * n;
  const double n4 = n3 * n;
  return a / (1 + n) * (1 + n2 / 4 + n4 / 64) *
         (phi - (1.5 * n - 3 * n3 / 16) * std::sin(2 * phi) + (15 * n2 / 16 - 15 * n4 / 32) * std::sin(4 * phi) -
          35 * n3 / 48 * std::sin(6 * phi) + 315 * n4 / 512 * std::sin(8 * phi));
}

}  // namespace

TEST_F(BatchRoad, AProfileOfAGeographicGridIsMeasuredOnTheEllipsoid) {
  // Luxembourg in longitudes and latitudes on WGS 84 (its .prj beside it), along the meridian
  // of 5.8° E: the line's length is the meridian's arc.
  const std::string dem = Copy(TestData("real-dem/elev_lux.asc"), "elev_lux.asc");
  Copy(TestData("real-dem/elev_lux.prj"), "elev_lux.prj");
  const BatchOutcome outcome = Run({"open-dem", dem, "--as", "asc", "profile", "5.8,49.5,5.8,50.1"});
  if (outcome.Err.find("PROJ's library") != std::string::npos) GTEST_SKIP() << outcome.Err;
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  const std::vector<CsvSample> samples = SamplesOf(outcome.Out);
  ASSERT_GT(samples.size(), 2u);
  EXPECT_NEAR(samples.back().Distance, MeridianArc(50.1) - MeridianArc(49.5), 1e-3);
  // One step a cell's side along the meridian at the middle latitude of the grid.
  const double middle = 49.441666666667 + 45 * 0.008333333333;
  const double step = 0.008333333333 * MetersPerDegreeOfLatitude(Ellipsoid::Wgs84(), middle);
  EXPECT_NEAR(samples[1].Distance, step, 1e-6);
  EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::ceil(samples.back().Distance / step)) + 1);
  // Each sample's latitude lies at its distance along the meridian.
  for (const CsvSample& sample : samples) {
    EXPECT_EQ(sample.X, 5.8);
    EXPECT_NEAR(MeridianArc(sample.Y) - MeridianArc(49.5), sample.Distance, 0.2);  // six decimals of a degree
  }
  // Outside Luxembourg there is no data: the altitude is empty.
  EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](const CsvSample& s) { return s.Altitude.empty(); }));
#ifndef _WIN32
  if (!gdal_tools::Installed()) return;
  const std::vector<double> theirs = GdalValuesAt(dem, samples);
  ASSERT_EQ(theirs.size(), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    EXPECT_EQ(samples[i].Altitude.empty() ? -32768.0 : text::ParseReal(samples[i].Altitude).Value, theirs[i]) << i;
#endif
}
