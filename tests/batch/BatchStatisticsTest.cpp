// The statistics and the histogram of a raster or of its zone, printed by stats and
// histogram: against what GDAL's tools say of the real DEMs, and on small grids written here.

#include <gtest/gtest.h>

#include "batch/BatchTestSupport.h"
#include "formats/GdalRaster.h"
#include "formats/TextNumbers.h"
#include "support/GdalTools.h"

using namespace batch_test;

namespace {

// Each test runs quarrix-batch in its own scratch folder and judges it by its exit code, its two
// output streams and, in one test, the files it saves. Printed figures come back in two shapes:
// "key: value" lines, which InfoOf turns into a map, and CSV tables, which CsvRows cuts into text
// fields. Number then turns a field into a real where a tolerance is needed, while small grids
// with exact answers are compared as text. Checks that need GDAL are left out when the build or
// the machine lacks it, and the others still run.
double Number(const std::string& text) { return text::ParseReal(text).Value; }

// The lines of the CSV after its header, each split at its commas.
std::vector<std::vector<std::string>> CsvRows(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  // Starts just past the header, so a table with a header alone gives no rows. Every line, the
  // last included, must end in a newline, since the loop steps from one newline to the next.
  std::size_t start = out.find('\n') + 1;
  while (start < out.size()) {
    const std::size_t end = out.find('\n', start);
    std::vector<std::string> fields;
    std::size_t from = start;
    // A comma found beyond `end` belongs to a later line, and npos, when no comma is left, is not
    // below `end` either; both stop the loop.
    for (std::size_t comma; (comma = out.find(',', from)) < end; from = comma + 1)
      fields.push_back(out.substr(from, comma - from));
    // The last field has no comma after it, so the loop leaves it: for "1,2,3" the loop takes 1
    // and 2, and this line takes 3.
    fields.push_back(out.substr(from, end - from));
    rows.push_back(fields);
    start = end + 1;
  }
  return rows;
}

class BatchStatistics : public BatchRoad {
 protected:
  // An ASCII DEM of whole meters written by the test, -9999 for no data.
  std::string WriteAsciiDem(const std::string& name, int lines, int columns, const std::string& body) const {
    // The header wants columns before lines, the reverse of the parameters. The body must hold
    // lines × columns values, as nothing here checks it.
    WriteAll(File(name), "ncols " + std::to_string(columns) + "\nnrows " + std::to_string(lines) +
                             "\nxllcorner 0\nyllcorner 0\ncellsize 10\nNODATA_value -9999\n" + body);
    return File(name);
  }
};

}  // namespace

TEST_F(BatchStatistics, OfTheRealDemsAreThoseGdalGives) {
  struct Case {
    const char* File;
    const char* Kind;
    std::int64_t Cells, NoDataCells;
  };
  const Case cases[] = {
      {"real-dem/elev_lux.asc", "asc", 8550, 3942},
      {"real-dem/olinda_dem_utm25s.tif", "gdal", 12321, 0},
      // reals of 32 bits on a geographic grid, with no-data over the sea
      {"real-dem/prism_elevation_conus.tif", "gdal", 872505, 56198},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    // Skips just the cases opened through GDAL; the ASCII grid is still tested in a build without
    // it.
    if (std::string(c.Kind) == "gdal" && !GdalBuiltIn()) continue;
    const BatchOutcome outcome = Run({"open-dem", TestData(c.File), "--as", c.Kind, "stats"});
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    // Not const, because operator[] may insert: a key that was not printed reads as an empty
    // string and fails the comparison.
    auto printed = InfoOf(outcome.Out);
    EXPECT_EQ(printed["cells"], std::to_string(c.Cells));
    EXPECT_EQ(printed["nodata_cells"], std::to_string(c.NoDataCells));
#ifndef _WIN32
    // Without the tools the cell counts above have still been checked; just the comparison with
    // gdalinfo is dropped.
    if (!gdal_tools::Installed()) continue;
    const std::string json = gdal_tools::OutputOf("gdalinfo -json -stats '" +
                                                  TestData(c.File) + "' 2>/dev/null");
    for (const auto& [ours, theirs] : {std::pair{"minimum", "STATISTICS_MINIMUM"},
                                       {"maximum", "STATISTICS_MAXIMUM"},
                                       {"mean", "STATISTICS_MEAN"},
                                       {"stddev", "STATISTICS_STDDEV"}}) {
      const double expected = Number(gdal_tools::JsonText(json, theirs));
      // The figures are printed with six decimals, so 5e-7 allows for half a unit of the last one;
      // the relative part allows for rounding in large values.
      EXPECT_NEAR(Number(printed[ours]), expected, 1e-6 * std::abs(expected) + 5e-7) << ours;
    }
    const double validPercent = Number(gdal_tools::JsonText(json, "STATISTICS_VALID_PERCENT"));
    // GDAL gives the percentage rounded, hence the wide tolerance: for elev_lux 100 × 4608 / 8550
    // is 53.8947, against 53.89. Starting with 100.0 keeps the division in reals.
    EXPECT_NEAR(100.0 * (c.Cells - c.NoDataCells) / c.Cells, validPercent, 0.005);
#endif
  }
}

#ifndef _WIN32
// A GeoTIFF whose blocks are stored uncompressed is mapped rather than read (those of olinda
// are uncompressed strips), one compressed is read whole: the same cells give the same figures
// and the same files, whatever the work.
TEST_F(BatchStatistics, AGeoTiffMappedGivesWhatItGivesReadWhole) {
  if (!GdalBuiltIn()) GTEST_SKIP() << "this build does not read rasters through GDAL";
  if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  const std::string compressed = File("olinda_deflate.tif");
  // Run for the file it writes; the text it returns is not needed.
  gdal_tools::OutputOf("gdal_translate -q -co COMPRESS=DEFLATE '" + TestData("real-dem/olinda_dem_utm25s.tif") +
                       "' '" + compressed + "'");
  // One run passes the same DEM through statistics, profile, point lookup, relief and both saves.
  // `saved` differs between the two runs so that the second does not overwrite the files of the
  // first.
  const auto runOn = [&](const std::string& dem, const std::string& saved) {
    return Run({"open-dem", dem, "--as", "gdal", "stats", "histogram", "--bins", "9", "profile",
                "289500,9112000,298000,9119500", "locate", "290000,9115000", "relief", "--method", "horn",
                "extract", "10,20,90,100", "save-image", File(saved), "--as", "png", "save-dem", File(saved),
                "--as", "asc"});
  };
  const BatchOutcome mapped = runOn(TestData("real-dem/olinda_dem_utm25s.tif"), "mapped");
  const BatchOutcome read = runOn(compressed, "read");
  // Checked before the comparisons, since two runs that failed alike would also print the same.
  ASSERT_EQ(mapped.ExitCode, 0) << mapped.Err;
  ASSERT_EQ(read.ExitCode, 0) << read.Err;
  EXPECT_EQ(mapped.Out, read.Out);
  EXPECT_EQ(mapped.Err, read.Err);
  EXPECT_EQ(ReadAll(File("mapped.png")), ReadAll(File("read.png")));
  EXPECT_EQ(ReadAll(File("mapped.asc")), ReadAll(File("read.asc")));
}
#endif

TEST_F(BatchStatistics, OfSmallGridsOfAZoneAndOfAnImage) {
  const std::string dem = WriteAsciiDem("small.asc", 2, 3, "1 -9999 3\n4 5 -9999\n");
  const std::string blank = WriteAsciiDem("blank.asc", 2, 2, "-9999 -9999\n-9999 -9999\n");
  struct Case {
    const char* Name;
    std::vector<std::string> Args;
    std::string Out;
  };
  // The deviation divides by the number of valid cells, not by one less: 1, 3, 4 and 5 have mean
  // 3.25 and squared deviations summing to 8.75, and the root of 8.75 / 4 is 1.479020. Zones are
  // first line, first column, last line, last column, so "0,1,1,2" keeps 3 and 5 with two no-data
  // cells. With no valid cell, the four figures are left out and the histogram is its header
  // alone.
  const Case cases[] = {
      {"a DEM with no-data", {"open-dem", dem, "--as", "asc", "stats"},
       "cells: 6\nnodata_cells: 2\nminimum: 1.000000\nmaximum: 5.000000\nmean: 3.250000\nstddev: 1.479020\n"},
      {"its zone", {"open-dem", dem, "--as", "asc", "extract", "0,1,1,2", "stats", "--zone"},
       "cells: 4\nnodata_cells: 2\nminimum: 3.000000\nmaximum: 5.000000\nmean: 4.000000\nstddev: 1.000000\n"},
      {"a single cell", {"open-dem", dem, "--as", "asc", "extract", "1,0,1,0", "stats", "--zone"},
       "cells: 1\nnodata_cells: 0\nminimum: 4.000000\nmaximum: 4.000000\nmean: 4.000000\nstddev: 0.000000\n"},
      {"no valid cell", {"open-dem", blank, "--as", "asc", "stats", "histogram"},
       "cells: 4\nnodata_cells: 4\n"
       "lower,upper,count\n"},
      // The palette index of the BMP is the altitude of volcano.asc: 94 to 195, no no-data.
      {"an image's gray levels",
       {"open-image", TestData("real-dem/volcano_8bit.bmp"), "--as", "bmp", "stats"},
       "cells: 5307\nnodata_cells: 0\nminimum: 94.000000\nmaximum: 195.000000\nmean: 130.187865\n"
       "stddev: 25.829899\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const BatchOutcome outcome = Run(c.Args);
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
    EXPECT_EQ(outcome.Out, c.Out);
    EXPECT_EQ(outcome.Err, "");
  }
}

TEST_F(BatchStatistics, TheHistogramCountsTheValidCellsInBinsFromTheMinimumToTheMaximum) {
  BatchOutcome outcome = Run({"open-dem", TestData("real-dem/elev_lux.asc"), "--as", "asc", "histogram", "--bins", "10"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_EQ(outcome.Out.substr(0, outcome.Out.find('\n')), "lower,upper,count");
  auto rows = CsvRows(outcome.Out);
  ASSERT_EQ(rows.size(), 10u);
  std::int64_t valid = 0;
  for (std::size_t bin = 0; bin < rows.size(); ++bin) {
    ASSERT_EQ(rows[bin].size(), 3u);
    // The altitudes run from 141 to 547, so ten bins are (547 - 141) / 10 = 40.6 wide, and each
    // bin begins where the one before it ends.
    EXPECT_NEAR(Number(rows[bin][0]), 141 + 40.6 * bin, 1e-6);
    EXPECT_NEAR(Number(rows[bin][1]), 141 + 40.6 * (bin + 1), 1e-6);
    valid += text::ParseInt(rows[bin][2]).Value;
  }
  // The counts add up to the 4608 valid cells: no-data is left out, and the cell at the maximum is
  // counted although it lies on the last upper bound.
  EXPECT_EQ(valid, 8550 - 3942);
  EXPECT_EQ(rows.front()[0], "141.000000");
  EXPECT_EQ(rows.back()[1], "547.000000");

  // A range of one meter a bin around some of the altitudes; the default 256 bins.
  const std::string dem = WriteAsciiDem("small.asc", 2, 4, "1 2 2 3\n3 3 -9999 9\n");
  // The first histogram counts 1 once, 2 twice and 3 three times; 9 lies outside its range and is
  // dropped. The second has no options, which shows that the range and bins of the first do not
  // carry over.
  outcome = Run({"open-dem", dem, "--as", "asc", "histogram", "--range", "0.5,3.5", "--bins", "3", "histogram"});
  ASSERT_EQ(outcome.ExitCode, 0) << outcome.Err;
  const std::string ranged = "lower,upper,count\n0.500000,1.500000,1\n1.500000,2.500000,2\n2.500000,3.500000,3\n";
  ASSERT_EQ(outcome.Out.substr(0, ranged.size()), ranged);
  // The second table follows directly after the first, with a header of its own that CsvRows
  // skips.
  rows = CsvRows(outcome.Out.substr(ranged.size()));
  ASSERT_EQ(rows.size(), 256u);
  // From 1 to 9 in 256 bins gives a width of 0.03125, exact in binary, so the bounds can be
  // compared as text. The 9 falls in the last bin, which includes its upper bound.
  EXPECT_EQ(rows[0], (std::vector<std::string>{"1.000000", "1.031250", "1"}));
  EXPECT_EQ(rows[255], (std::vector<std::string>{"8.968750", "9.000000", "1"}));
}

TEST_F(BatchStatistics, WithoutARasterOrAZoneIsAnErrorAndBadOptionsAreRefused) {
  struct Case {
    std::vector<std::string> Args;
    int ExitCode;
    std::string Err;
  };
  const std::string dem = TestData("real-dem/volcano.asc");
  // Exit code 1 is for a well-formed command that lacks a raster or a zone, 2 for arguments that
  // are refused. The refused cases open no raster and still give 2, so the arguments are judged
  // before a raster is looked for.
  const Case cases[] = {
      {{"stats"}, 1, "No raster is open: open a gray-tone image or a DEM first"},
      {{"open-dem", dem, "--as", "asc", "histogram", "--zone"}, 1,
       "There is no zone: extract a zone or transfer a raster first"},
      {{"histogram", "--bins", "0"}, 2, "histogram: --bins needs a whole number from 1 to 1048576, not \"0\""},
      {{"histogram", "--range", "5,1"}, 2, "histogram: --range needs two numbers MIN,MAX, MIN below MAX, not \"5,1\""},
      {{"histogram", "--range", "5"}, 2, "histogram: --range needs two numbers MIN,MAX, MIN below MAX, not \"5\""},
      {{"stats", "--zone", "yes"}, 2, "stats: unexpected operand \"yes\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Args.back());
    const BatchOutcome outcome = Run(c.Args);
    EXPECT_EQ(outcome.ExitCode, c.ExitCode);
    // Looks for the message within the error output, which may hold other text around it.
    EXPECT_NE(outcome.Err.find(c.Err), std::string::npos) << outcome.Err;
    EXPECT_EQ(outcome.Out, "");
  }
}
