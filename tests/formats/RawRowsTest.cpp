/*
 * Checks the reading and writing of grids as bare cell bytes, row after row and low byte first. A
 * read fills a grid allocated beforehand, whose size decides how many values are wanted, and
 * reports how many the file lacked. Altitudes in meters are scaled to stored integers on the way
 * out, by 100 for centimeters, and back on the way in. The last test holds real raw files against
 * ASCII grids of the same altitudes.
 */
#include "formats/RawRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "formats/AsciiGrid.h"
#include "formats/DemUnits.h"
#include "formats/TextNumbers.h"
#include "support/Altitudes.h"
#include "support/ScratchFolder.h"

namespace {

// Takes ints so that bytes above 127, such as 0xFF, can be listed without a cast at each one; the
// cast here keeps their bit pattern.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (const int value : values) bytes += static_cast<char>(value);
  return bytes;
}

TEST(RawRows, ValuesAreLittleEndianAnd16BitIsUnsigned) {
  ScratchFolder folder;
  const std::string path = folder.File("v.raw");
  WriteAll(path, Bytes({0xFF, 0xFF, 0x01, 0x02, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0,
                        0x80}));

  // Three 16-bit values take the first 6 of the file's 16 bytes.
  Int16Grid values16 = Int16Grid::Allocate({1, 3});
  const RawReadResult read16 = ReadRawRows(path, values16);
  EXPECT_TRUE(read16.Opened);
  EXPECT_EQ(read16.MissingValues, 0);  // the bytes beyond the grid are ignored
  EXPECT_EQ(values16[0][0], 65535);
  EXPECT_EQ(values16[0][1], 0x0201);
  EXPECT_EQ(values16[0][2], 0x8000);
  EXPECT_EQ(StoredToMeters(values16[0][0], 100), 655.35);

  Int32Grid values32 = Int32Grid::Allocate({3, 1});
  ASSERT_TRUE(ReadRawRows(path, values32).Opened);
  EXPECT_EQ(values32[0][0], 0x02 << 24 | 0x01 << 16 | 0xFFFF);
  EXPECT_EQ(values32[1][0], -32768);  // 00 80 FF FF
  EXPECT_EQ(values32[2][0], -1);

  // Rows follow one another without padding, so the second row of a grid two columns wide starts
  // at the third byte, 01.
  ByteGrid bytes = NewByteGrid({2, 2});
  ASSERT_TRUE(ReadRawRows(path, bytes).Opened);
  EXPECT_EQ(bytes[0][0], 0xFF);
  EXPECT_EQ(bytes[1][0], 0x01);
  EXPECT_EQ(bytes[1][1], 0x02);
}

TEST(RawRows, AShortFileLeavesTheRestAtZeroAndCountsIt) {
  ScratchFolder folder;
  const std::string path = folder.File("short.raw");
  // three whole 16-bit values and one byte of a fourth
  WriteAll(path, Bytes({1, 0, 2, 0, 3, 0, 4}));
  Int16Grid grid = Int16Grid::Allocate({3, 2});
  const RawReadResult read = ReadRawRows(path, grid);
  EXPECT_TRUE(read.Opened);
  EXPECT_TRUE(read.Error.empty());
  // Seven bytes hold three whole values of the six wanted, so three are missing; the odd byte
  // counts for none.
  EXPECT_EQ(read.MissingValues, 3);
  EXPECT_EQ(grid[0][0], 1);
  EXPECT_EQ(grid[0][1], 2);
  EXPECT_EQ(grid[1][0], 3);
  EXPECT_EQ(grid[1][1], 0);  // the cut value is not a value
  EXPECT_EQ(grid[2][0], 0);
  EXPECT_EQ(ShortRawText(path, read, 6),
            path + ": 3 of 6 values read; the file ends early, and the 3 missing values are 0");

  WriteAll(path, "");
  ByteGrid empty = NewByteGrid({2, 4});
  EXPECT_EQ(ReadRawRows(path, empty).MissingValues, 8);
}

TEST(RawRows, AFileThatCannotBeOpenedIsSaid) {
  ScratchFolder folder;
  ByteGrid grid = NewByteGrid({1, 1});
  const std::string path = folder.File("none.raw");
  const RawReadResult read = ReadRawRows(path, grid);
  EXPECT_FALSE(read.Opened);
  // A search with rfind from position 0 can match only at the start, so this tests the prefix and
  // leaves open the reason that follows it.
  EXPECT_EQ(read.Error.rfind("cannot open " + path + ": ", 0), 0u) << read.Error;
}

TEST(RawRows, WritersGiveRowsByteForByte) {
  ScratchFolder folder;
  const std::string path = folder.File("w.raw");
  ByteGrid image = NewByteGrid({2, 3});
  for (int i = 0; i < 6; ++i) image[i / 3][i % 3] = static_cast<std::uint8_t>(i * 50);
  ASSERT_TRUE(WriteRawRows(path, image).Ok);
  EXPECT_EQ(ReadAll(path), Bytes({0, 50, 100, 150, 200, 250}));

  DoubleGrid meters = NewDoubleGrid({2, 2});
  meters[0][0] = 12.345;  // 1234 cm
  meters[0][1] = 655.35;  // 65535 cm
  meters[1][0] = 0.29;    // 29 cm
  meters[1][1] = -0.7;    // -70 cm
  ASSERT_TRUE(WriteDemRawRows(path, AltitudesOf(meters), 100, 4).Ok);
  // 1234.5 cm must become 1234, which is 0x04D2. In double 0.29 * 100 comes out just below 29, so
  // a plain cut to an integer would store 28. The last value, -70, is BA FF FF FF in two's
  // complement.
  EXPECT_EQ(ReadAll(path), Bytes({0xD2, 0x04, 0, 0, 0xFF, 0xFF, 0, 0, 29, 0, 0, 0,
                                  0xBA, 0xFF, 0xFF, 0xFF}));
  // -70 has no unsigned 16-bit form, so this cell changes before the two-byte write. The count of
  // 0 then confirms that the other values fit, 65535 at the very edge included.
  meters[1][1] = 1.0;
  ASSERT_EQ(CountOutsideStoredRange(AltitudesOf(meters), 100, 2), 0);
  ASSERT_TRUE(WriteDemRawRows(path, AltitudesOf(meters), 100, 2).Ok);
  EXPECT_EQ(ReadAll(path), Bytes({0xD2, 0x04, 0xFF, 0xFF, 29, 0, 100, 0}));

  // before any extraction there is no grid: the file is empty
  ASSERT_TRUE(WriteRawRows(path, ByteGrid()).Ok);
  EXPECT_EQ(ReadAll(path), "");
  ASSERT_TRUE(WriteDemRawRows(path, AltitudesOf(DoubleGrid()), 100, 2).Ok);
  EXPECT_EQ(ReadAll(path), "");
  EXPECT_FALSE(WriteDemRawRows(path, AltitudesOf(meters), 100, 3).Ok);
}

// Lines written as they are made, a few at a time: the file is the grid's rows, whether they
// lie one after another or are a part of a wider grid; a full disk stops the writer.
TEST(RawRows, AGridWrittenAsItsLinesAreMadeIsItsRows) {
  ScratchFolder folder;
  ByteGrid wide = NewByteGrid({1500, 3003});  // 4.5 MB, several blocks
  for (int line = 0; line < wide.Lines(); ++line)
    for (int column = 0; column < wide.Columns(); ++column)
      wide[line][column] = static_cast<std::uint8_t>(line * 7 + column * 13);
  // The part's rows are 3 bytes shorter than those of the wide grid, so a writer that took them as
  // adjacent would put cells from outside the part into the file.
  const ByteGrid part = wide.SharePart(3, 2, {1497, 3000});
  // The cast gives both pointers one type, which the braced list needs: wide is not const, while
  // part is.
  for (const ByteGrid* each : {static_cast<const ByteGrid*>(&wide), &part}) {
    const ByteGrid& grid = *each;
    SCOPED_TRACE(grid.Columns());
    std::string rows;
    for (int line = 0; line < grid.Lines(); ++line)
      rows.append(reinterpret_cast<const char*>(grid[line]), static_cast<std::size_t>(grid.Columns()));
    const std::string path = folder.File("made.raw");
    OutputFile file(path);
    RawRowsWriter writer(file);
    // Made is told how many lines are finished in all, not how many are new. The loop stops short
    // of the last line, and the call after it hands over the rest: 1500 lines are 214 steps of 7
    // and 2 more.
    for (int end = 7; end < grid.Lines(); end += 7) ASSERT_TRUE(writer.Made(grid, end));
    ASSERT_TRUE(writer.Made(grid, grid.Lines()));
    // Close also carries the error of an earlier write, as the /dev/full case below shows, so it
    // is checked before the file is read back.
    ASSERT_TRUE(file.Close().Ok);
    // A plain comparison, since EXPECT_EQ would print both strings of some 4.5 MB on a failure.
    EXPECT_TRUE(ReadAll(path) == rows);
  }
  // On Linux a write to /dev/full fails as on a disk with no space left, though opening it
  // succeeds.
  OutputFile full(std::string("/dev/full"));
  RawRowsWriter writer(full);
  EXPECT_FALSE(writer.Made(wide, wide.Lines()));
  EXPECT_EQ(full.Close().Error.rfind("cannot write /dev/full: ", 0), 0u);
}

TEST(RawRows, AFullDiskIsReportedAsAFailedWrite) {
  ByteGrid image = NewByteGrid({512, 4096});
  // One call does all the writing here, so the failure has to come out in its own result.
  const FileResult written = WriteRawRows(std::string("/dev/full"), image);
  EXPECT_FALSE(written.Ok);
  EXPECT_EQ(written.Error.rfind("cannot write /dev/full: ", 0), 0u) << written.Error;
}

TEST(RawRows, ADemWrittenAndReadInTheSameUnitComesBack) {
  ScratchFolder folder;
  const std::string path = folder.File("dem.raw");
  constexpr int Columns = 300;
  constexpr int Lines = 7;
  for (const int bytes : {2, 4}) {
    SCOPED_TRACE(bytes);
    // millimeters: 16-bit values from 0 up, 32-bit values on both sides of 0
    DoubleGrid meters = NewDoubleGrid({Lines, Columns});
    // The largest 16-bit value is 6 * 9000 + 299 * 7 = 56093, above the signed limit of 32767 but
    // within 65535. The 32-bit values run from -300009 to 302102.
    for (int line = 0; line < Lines; ++line)
      for (int column = 0; column < Columns; ++column)
        meters[line][column] = StoredToMeters(
            bytes == 2 ? line * 9000 + column * 7 : (line - 3) * 100003 + column * 7, 1000);
    ASSERT_TRUE(WriteDemRawRows(path, AltitudesOf(meters), 1000, bytes).Ok);

    DoubleGrid back = NewDoubleGrid({Lines, Columns});
    if (bytes == 2) {
      Int16Grid stored = Int16Grid::Allocate({Lines, Columns});
      ASSERT_EQ(ReadRawRows(path, stored).MissingValues, 0);
      StoredToMeters(stored, 1000, back);
    } else {
      Int32Grid stored = Int32Grid::Allocate({Lines, Columns});
      ASSERT_EQ(ReadRawRows(path, stored).MissingValues, 0);
      StoredToMeters(stored, 1000, back);
    }
    // Exact equality is right here: both sides are StoredToMeters of an integer, so they agree if
    // the integer came back unchanged.
    for (int line = 0; line < Lines; ++line)
      for (int column = 0; column < Columns; ++column)
        ASSERT_EQ(back[line][column], meters[line][column]);
  }
}

// ---- the real DEMs, against their ASCII grids

struct EnviSize {
  int columns = 0;
  int lines = 0;
};

EnviSize ReadEnviSize(const std::string& path) {
  const std::string header = ReadAll(path);
  const auto valueOf = [&](const std::string& key) {
    // The newline before the key ties it to the start of a line, so the same word inside another
    // line is not taken for it.
    const std::size_t at = header.find("\n" + key);
    // The type is spelled out because both returns of the lambda must have the same one. A size of
    // 0 then fails the comparison with the ASCII grid's size.
    if (at == std::string::npos) return std::int64_t{0};
    return text::ParseInt(header, header.find('=', at) + 1).Value;
  };
  return {static_cast<int>(valueOf("samples")), static_cast<int>(valueOf("lines"))};
}

// The allocator is passed in because the grids are made by different functions,
// Int32Grid::Allocate but NewByteGrid. Its type also lets the compiler deduce Grid.
template <typename Grid>
Grid ReadRealRaw(const std::string& name, Grid (*allocate)(RasterSize)) {
  const EnviSize size = ReadEnviSize(TestData("real-dem/" + name + ".hdr"));
  Grid grid = allocate({size.lines, size.columns});
  const RawReadResult read = ReadRawRows(TestData("real-dem/" + name + ".raw"), grid);
  // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
  // void.
  EXPECT_TRUE(read.Opened) << read.Error;
  EXPECT_EQ(read.MissingValues, 0) << name;
  return grid;
}

TEST(RawRows, RealRawDemsHoldTheirAsciiGridsInTheirUnits) {
  struct Case {
    const char* asc;
    const char* raw;
    int bytes;
    double factor;
  };
  const Case cases[] = {
      {"volcano.asc", "volcano_cm_int32", 4, 100},
      {"volcano.asc", "volcano_m_uint8", 1, 1},
      {"olinda_dem_utm25s.asc", "olinda_dem_utm25s_cm_int32", 4, 100},
      {"elev_lux.asc", "elev_lux_cm_int32", 4, 100},
      {"elev_lux.asc", "elev_lux_m_int16", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    const AsciiDemRead asc = ReadAsciiDem(TestData(std::string("real-dem/") + c.asc));
    ASSERT_TRUE(asc.Ok) << asc.Error;
    ASSERT_EQ(asc.MissingValues, 0);
    const int lines = asc.Header.Size.Lines;
    const int columns = asc.Header.Size.Columns;
    // Sizes are compared before any cell, so that the loops below stay inside both grids.
    const EnviSize size = ReadEnviSize(TestData(std::string("real-dem/") + c.raw + ".hdr"));
    ASSERT_EQ(size.lines, lines);
    ASSERT_EQ(size.columns, columns);
    // Just one of the three grids is filled, as c.bytes says; the other two stay empty and must
    // not be indexed.
    Int32Grid values32;
    Int16Grid values16;
    ByteGrid values8;
    if (c.bytes == 4) values32 = ReadRealRaw(c.raw, &Int32Grid::Allocate);
    if (c.bytes == 2) values16 = ReadRealRaw(c.raw, &Int16Grid::Allocate);
    if (c.bytes == 1) values8 = ReadRealRaw(c.raw, &NewByteGrid);
    for (int line = 0; line < lines; ++line)
      for (int column = 0; column < columns; ++column) {
        const double altitude = asc.Grid[line][column];
        // GDAL keeps the nodata value -32768 as it is
        const double expected = altitude == -32768 ? altitude : altitude * c.factor;
        double stored = 0;
        if (c.bytes == 4) stored = values32[line][column];
        if (c.bytes == 1) stored = values8[line][column];
        // 16-bit values are read unsigned: -32768 as stored by GDAL reads 32768
        if (c.bytes == 2) stored = values16[line][column] == 32768 ? -32768 : values16[line][column];
        ASSERT_EQ(stored, expected) << "line " << line << " column " << column;
      }
  }
}

}  // namespace
