// The files that quarrix-batch writes: each save and the transfer, byte for byte, and read
// back through further runs.

#include <gtest/gtest.h>

#include "batch/BatchTestSupport.h"

using namespace batch_test;
using extract_test::Bytes;
using extract_test::ToneRows;

namespace {

class BatchSave : public BatchRoad {
 protected:
  void ExpectDone(const BatchOutcome& outcome) const {
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
    EXPECT_EQ(outcome.Err, "");
    EXPECT_EQ(outcome.Out, "");
  }

  // 3 lines × 4 columns of centimeters, as a 32-bit DEM with its descriptive file.
  std::string WriteCentimeterDem() const {
    WriteAll(File("cm_m4.raw"),
             Le32({100, 250, 12345, 7, 0, 9999, 65535, 42, 500, 600, 700, 800}));
    WriteDescriptive("cm_m4.raw", 3, 4);
    return File("cm_m4.raw");
  }
};

}  // namespace

TEST_F(BatchSave, AnImageZoneAsRawBmpAndAsciiGrid) {
  const std::string image = WriteImage("gray.raw", 4, 5);
  const std::string zone = File("zone");
  ExpectDone(Run({"open-image", image, "--as", "raw", "extract", "1,1,2,3",
                  "save-image", zone, "--as", "raw",
                  "save-image", zone, "--as", "bmp",
                  "save-image", zone, "--as", "asc", "--xmin", "100", "--ymin", "200",
                  "--pixel-size", "2"}));
  const auto rows = ToneRows(1, 1, 2, 3);
  EXPECT_EQ(ReadAll(zone + ".raw"), Bytes(rows));
  EXPECT_EQ(ReadAll(zone + ".txt"), Crlf("2\n3\n1\n0\n255\n" + ZoneReport(1, 1, 2, 3)));
  EXPECT_EQ(ReadAll(zone + ".bmp"), extract_test::Bmp8(rows));
  // One line of the 4 lies below the zone's last line; the zone begins at column 1.
  std::string body;
  for (const auto& row : rows)
    for (const std::uint8_t tone : row) body += std::to_string(tone) + "\t";
  EXPECT_EQ(ReadAll(zone + ".asc"),
            Crlf("ncols 3\nnrows 2\nxllcorner 102.000000\nyllcorner 202.000000\n"
                 "cellsize 2.000000\nnodata_value -9999.9999\n") + body);

  // Read back: the bitmap and the grid open as the same tones.
  ExpectDone(Run({"open-image", zone + ".bmp", "--as", "bmp", "extract", "0,0,1,2",
                  "save-image", File("from_bmp"), "--as", "raw",
                  "open-image", zone + ".asc", "--as", "asc", "extract", "0,0,1,2",
                  "save-image", File("from_asc"), "--as", "raw"}));
  EXPECT_EQ(ReadAll(File("from_bmp.raw")), Bytes(rows));
  EXPECT_EQ(ReadAll(File("from_asc.raw")), Bytes(rows));
}

TEST_F(BatchSave, ADemZoneAsIntegersInItsUnitAndAsAsciiGrid) {
  const std::string dem = WriteCentimeterDem();
  const std::string zone = File("zone");
  ExpectDone(Run({"open-dem", dem, "--as", "m4", "--unit", "cm", "--pixel-size", "5",
                  "extract", "0,1,1,3",
                  "save-dem", zone, "--as", "m4",
                  "save-dem", zone, "--as", "m2",
                  "save-dem", zone, "--as", "asc", "--xmin", "1000", "--ymin", "2000"}));
  // Read in centimeters and saved in them, every value comes back as it was.
  EXPECT_EQ(ReadAll(zone + "_m4.raw"), Le32({250, 12345, 7, 9999, 65535, 42}));
  EXPECT_EQ(ReadAll(zone + "_m4.txt"), Crlf("2\n3\n4\n0.070000\n655.350000\n5.000000\n"));
  EXPECT_EQ(ReadAll(zone + "_m2.raw"), Le16({250, 12345, 7, 9999, 65535, 42}));
  EXPECT_EQ(ReadAll(zone + "_m2.txt"),
            Crlf("2\n3\n2\n0.070000\n655.350000\n5.000000\n" + ZoneReport(0, 1, 1, 3)));
  EXPECT_EQ(ReadAll(zone + ".asc"),
            Crlf("ncols 3\nnrows 2\nxllcorner 1005.000000\nyllcorner 2005.000000\n"
                 "cellsize 5.000000\nnodata_value -9999.9999\n") +
                "2.500000\t123.450000\t0.070000\t99.990000\t655.350000\t0.420000\t");

  // Read back: the 16-bit file gives the same 32-bit file again, and the ASCII grid, which
  // keeps its own corner, the same grid.
  ExpectDone(Run({"open-dem", zone + "_m2.raw", "--as", "m2", "--unit", "cm", "extract", "0,0,1,2",
                  "save-dem", File("again"), "--as", "m4",
                  "open-dem", zone + ".asc", "--as", "asc", "extract", "0,0,1,2",
                  "save-dem", File("again"), "--as", "asc"}));
  EXPECT_EQ(ReadAll(File("again_m4.raw")), ReadAll(zone + "_m4.raw"));
  EXPECT_EQ(ReadAll(File("again.asc")), ReadAll(zone + ".asc"));
}

TEST_F(BatchSave, AZoneKeepsTheCornerCellSizeAndKindOfTheRasterItWasCutFrom) {
  // 4 lines of cells of 10 from (500, 0), and another grid of 2 lines of 1 from (50, -87).
  WriteAll(File("a.asc"), "ncols 3\nnrows 4\nxllcorner 500\nyllcorner 0\ncellsize 10\n"
                          "nodata_value -9999\n1 2 3\n4 5 6\n7 8 9\n10 11 12\n");
  WriteAll(File("b.asc"), "ncols 2\nnrows 2\nxllcorner 50\nyllcorner -87\ncellsize 1\n"
                          "nodata_value -9999\n0 0\n0 0\n");
  const std::string zone = File("zone");
  ExpectDone(Run({"open-dem", File("a.asc"), "--as", "asc", "extract", "1,1,2,2",
                  "open-dem", File("b.asc"), "--as", "asc",
                  "save-dem", zone, "--as", "asc", "save-dem", zone, "--as", "m4", "--unit", "m"}));
  // One of a's 4 lines lies below the zone; its first column is 1.
  EXPECT_EQ(ReadAll(zone + ".asc"),
            Crlf("ncols 2\nnrows 2\nxllcorner 510.000000\nyllcorner 10.000000\n"
                 "cellsize 10.000000\nnodata_value -9999.9999\n") +
                "5.000000\t6.000000\t8.000000\t9.000000\t");
  EXPECT_EQ(ReadAll(zone + "_m4.txt"), Crlf("2\n2\n4\n5.000000\n9.000000\n10.000000\n"));

  // A zone of integers asks its corner even with an ASCII grid open, and keeps its own cell
  // size and lines.
  const std::string dem = WriteCentimeterDem();
  ExpectDone(Run({"open-dem", dem, "--as", "m4", "--unit", "cm", "--pixel-size", "5",
                  "extract", "0,1,1,3", "open-dem", File("a.asc"), "--as", "asc",
                  "save-dem", File("integers"), "--as", "asc", "--xmin", "1000", "--ymin", "2000"}));
  const std::string written = ReadAll(File("integers.asc"));
  EXPECT_EQ(written.substr(0, written.find("nodata")),
            Crlf("ncols 3\nnrows 2\nxllcorner 1005.000000\nyllcorner 2005.000000\n"
                 "cellsize 5.000000\n"));
}

TEST_F(BatchSave, AfterDoubleDashEveryArgumentIsAnOperand) {
  const std::string image = WriteImage("gray.raw", 2, 2);
  for (const std::string base : {"info", "--as"}) {
    SCOPED_TRACE(base);
    ExpectDone(Run({"open-image", image, "--as", "raw", "extract", "0,0,1,1",
                    "save-image", "--as", "raw", "--", base}));
    EXPECT_EQ(ReadAll(File(base + ".raw")), Bytes(ToneRows(0, 0, 1, 1)));
  }
}

TEST_F(BatchSave, AnAsciiDemIsStoredInTheUnitGiven) {
  // The volcano's whole meters, stored in centimeters, are the centimeters GDAL wrote.
  const std::string volcano = File("volcano");
  ExpectDone(Run({"open-dem", TestData("real-dem/volcano.asc"), "--as", "asc",
                  "extract", "0,0,86,60", "save-dem", volcano, "--as", "m4", "--unit", "cm"}));
  EXPECT_EQ(ReadAll(volcano + "_m4.raw"), ReadAll(TestData("real-dem/volcano_cm_int32.raw")));
  EXPECT_EQ(ReadAll(volcano + "_m4.txt"), Crlf("87\n61\n4\n94.000000\n195.000000\n10.000000\n"));
}

TEST_F(BatchSave, TransfersOfWholeDems) {
  const std::string centimeters = Copy(TestData("real-dem/volcano_cm_int32.raw"), "volcano_cm.raw");
  WriteDescriptive("volcano_cm.raw", 87, 61);
  ExpectDone(Run({"transfer", "dem", TestData("real-dem/volcano.asc"), "--as", "asc",
                  File("from_asc"), "--to", "m4", "--unit", "cm",
                  "transfer", "dem", TestData("real-dem/volcano.asc"), "--as", "asc",
                  File("from_asc"), "--to", "asc",
                  "transfer", "dem", centimeters, "--as", "m4", "--unit", "cm", "--pixel-size", "10",
                  File("from_cm"), "--to", "asc", "--xmin", "0", "--ymin", "0"}));
  EXPECT_EQ(ReadAll(File("from_asc_m4.raw")), ReadAll(centimeters));
  EXPECT_EQ(ReadAll(File("from_asc_m4.txt")),
            Crlf("87\n61\n4\n94.000000\n195.000000\n10.000000\n"));
  // The same terrain from its two files gives the same grid.
  const std::string fromAscii = ReadAll(File("from_asc.asc"));
  EXPECT_EQ(fromAscii.substr(0, fromAscii.find("nodata")),
            Crlf("ncols 61\nnrows 87\nxllcorner 0.000000\nyllcorner 0.000000\n"
                 "cellsize 10.000000\n"));
  EXPECT_EQ(ReadAll(File("from_cm.asc")), fromAscii);
}

TEST_F(BatchSave, TransfersOfWholeImages) {
  ExpectDone(Run({"transfer", "image", Sample("hills_gray.bmp"), "--as", "bmp",
                  File("from_bmp"), "--to", "raw",
                  "transfer", "image", Sample("hills_gray.raw"), "--as", "raw",
                  File("from_raw"), "--to", "asc", "--xmin", "500000", "--ymin", "4100000",
                  "--pixel-size", "25",
                  "transfer", "image", TestData("gdal-aaigrid/byte.tif.grd"), "--as", "asc",
                  File("from_grd"), "--to", "bmp"}));
  // The samples are one picture in three forms.
  EXPECT_EQ(ReadAll(File("from_bmp.raw")), ReadAll(Sample("hills_gray.raw")));
  EXPECT_EQ(ReadAll(File("from_bmp.txt")),
            Crlf("240\n320\n1\n0\n255\n" + ZoneReport(0, 0, 239, 319)));
  EXPECT_EQ(ReadAll(File("from_raw.asc")), ReadAll(Sample("hills_gray.asc")));
  // GDAL's grid and bitmap hold the same pixels: 20 rows of 20 bytes after the gray palette.
  const std::string written = ReadAll(File("from_grd.bmp"));
  const std::string gdal = ReadAll(TestData("gdal-bmp/8bit_pal.bmp"));
  ASSERT_EQ(written.size(), gdal.size());
  EXPECT_EQ(written.substr(54, 1024), gdal.substr(54, 1024));
  EXPECT_EQ(written.substr(1078), gdal.substr(1078));
}
