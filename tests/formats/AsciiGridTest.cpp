/*
 * Checks the readers and writers of ASCII grids, which hold bytes for images and doubles for
 * altitudes. A read takes the header's keyword and value pairs, then numbers until the grid is
 * full or something else turns up; cells left over repeat the last value, or 0 if none was read,
 * and the read still succeeds, with MissingValues and NonNumber telling so. A bad header, size or
 * file fails instead, with Error saying why. Hand-written files fix these rules, random grids are
 * compared with plain loops on several worker counts, and sample files check sizes, sums and
 * orientation.
 */
#include "formats/AsciiGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "formats/TextNumbers.h"
#include "raster/Parallel.h"
#include "support/Altitudes.h"
#include "support/AvailableMemory.h"
#include "support/ScratchFolder.h"

namespace {

// Three columns by two lines make six cells, the count from which the expected vectors and missing
// values below are worked out. The closing line break lets a body be appended directly.
const char* const Header23 =
    "ncols 3\nnrows 2\nxllcorner 100\nyllcorner 200\ncellsize 2\nnodata_value -9999\n";

// Lays the cells out line by line. The element type is taken from grid[0][0] without its reference
// and const; decltype does not evaluate the expression, so an empty grid gives an empty vector.
template <typename Grid>
auto Cells(const Grid& grid) {
  std::vector<std::remove_cv_t<std::remove_reference_t<decltype(grid[0][0])>>> cells;
  for (int line = 0; line < grid.Lines(); ++line)
    for (int column = 0; column < grid.Columns(); ++column) cells.push_back(grid[line][column]);
  return cells;
}

template <typename Grid>
double Sum(const Grid& grid) {
  double sum = 0;
  for (const auto cell : Cells(grid)) sum += cell;
  return sum;
}

TEST(AsciiGrid, ImageBodiesReadWhereverTheLineBreaksFall) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::uint8_t> cells;
    std::int64_t missing;
    bool nonNumber;
  };
  const std::string h = Header23;
  // In an image a negative value becomes 255, while one above 255 keeps its low eight bits: 300
  // gives 300 - 256 = 44, 256 gives 0 and 511 gives 255. Values are whole numbers, so 12.5 yields
  // 12 and the reading stops at .5, leaving 4 of 6 cells missing.
  const Case cases[] = {
      {"one line of tab-ended values", h + "1\t2\t3\t4\t5\t6\t", {1, 2, 3, 4, 5, 6}, 0, false},
      {"one value per line", h + "1\n2\n3\n4\n5\n6\n", {1, 2, 3, 4, 5, 6}, 0, false},
      {"CR LF, blank lines", "ncols 3\r\nnrows 2\r\nxllcorner 0\r\nyllcorner 0\r\ncellsize 1\r\n"
                             "NODATA_value -9999\r\n\r\n1 2\r\n\r\n 3 4 5 6\r\n",
       {1, 2, 3, 4, 5, 6}, 0, false},
      {"keywords in capitals", "NCOLS 3\nNROWS 2\nXLLCORNER 0\nYLLCORNER 0\nCELLSIZE 1\n"
                               "NODATA_VALUE 0\n1 2 3 4 5 6",
       {1, 2, 3, 4, 5, 6}, 0, false},
      {"five-entry header", "ncols 3\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2 3 4 5 6",
       {1, 2, 3, 4, 5, 6}, 0, false},
      {"negative, above 255", h + "-9999 300 255 256 -1 511", {255, 44, 255, 0, 255, 255}, 0, false},
      {"extra values are ignored", h + "1 2 3 4 5 6 7 8", {1, 2, 3, 4, 5, 6}, 0, false},
      {"a short body repeats the last value", h + "1 2", {1, 2, 2, 2, 2, 2}, 4, false},
      {"no body at all", h, {0, 0, 0, 0, 0, 0}, 6, false},
      {"a word that is not a number", h + "1 2 x 4 5 6", {1, 2, 2, 2, 2, 2}, 4, true},
      {"%d stops at the decimals", h + "7 12.5 9 9 9 9", {7, 12, 12, 12, 12, 12}, 4, true},
      {"a decimal body from the first value", h + "0.5 1.5", {0, 0, 0, 0, 0, 0}, 5, true},
  };
  ScratchFolder folder;
  const std::string path = folder.File("g.asc");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(path, c.file);
    const AsciiImageRead read = ReadAsciiImage(path);
    ASSERT_TRUE(read.Ok) << read.Error;
    EXPECT_EQ(read.Header.Size.Columns, 3);
    EXPECT_EQ(read.Header.Size.Lines, 2);
    ASSERT_TRUE(read.Grid.HasSize({2, 3}));
    EXPECT_EQ(Cells(read.Grid), c.cells);
    EXPECT_EQ(read.MissingValues, c.missing);
    EXPECT_EQ(read.NonNumber, c.nonNumber);
    // A text is due exactly when cells are missing; surplus values after the sixth are dropped
    // without one.
    EXPECT_EQ(ShortBodyText(path, read).empty(), c.missing == 0);
  }
  WriteAll(path, std::string(Header23) + "1 2 x");
  EXPECT_EQ(ShortBodyText(path, ReadAsciiImage(path)),
            path + ": 2 of 6 values read; the body holds a word that is not a number, and the "
                   "missing cells take the last value read");
}

TEST(AsciiGrid, HeaderEntriesGoByTheirKeywordsInAnyOrder) {
  ScratchFolder folder;
  const std::string path = folder.File("h.asc");
  struct Case {
    const char* file;
    RasterSize size;
    double xMin, yMin, pixelSize, noData;
    bool fiveEntries;
  };
  // A center is moved by half a cell to the corner, each axis on its own: xllcenter 105 with
  // cellsize 10 gives 100, and XLLCenter 1 with cellsize 2 gives 0 while yllcorner stays 1. The
  // cell size may come later in the header, so the shift has to wait for it. Without nodata_value
  // the header counts as five entries and the no-data value is 0.
  const Case cases[] = {
      {"ncols 1 nrows 1 xllcorner 440720 yllcorner -6 cellsize 60 nodata_value -99999. 5", {1, 1},
       440720, -6, 60, -99999, false},
      // nrows before ncols: the sizes are not swapped
      {"nrows 2 ncols 3 xllcorner 1.5 yllcorner 2.5 cellsize .500E+02 nodata_value 7 5", {2, 3},
       1.5, 2.5, 50, 7, false},
      {"CellSize 4 xllcorner 8 NODATA_value -1 NCOLS 2 yllcorner 9 nrows 1 3 4", {1, 2}, 8, 9, 4,
       -1, false},
      {"ncols 1 nrows 1 xllcenter 105 YLLCENTER 205 cellsize 10 nodata_value 0 5", {1, 1}, 100,
       200, 10, 0, false},
      {"ncols 1 nrows 1 XLLCenter 1 yllcorner 1 cellsize 2 5", {1, 1}, 0, 1, 2, 0, true},
      {"ncols 1 nrows 1 xllcorner 0 yllcorner 0 cellsize 1 -5", {1, 1}, 0, 0, 1, 0, true},
      {"ncols 1 nrows 1 xllcorner 0 yllcorner 0 cellsize 1", {1, 1}, 0, 0, 1, 0, true},
      {"ncols 1 nrows 1 xllcorner 0 yllcorner 0 cellsize 1 nan", {1, 1}, 0, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteAll(path, c.file);
    const AsciiDemRead read = ReadAsciiDem(path);
    // A header with nothing behind it still reads: missing cells are not an error.
    ASSERT_TRUE(read.Ok) << read.Error;
    EXPECT_EQ(read.Header.Size, c.size);
    EXPECT_EQ(read.Header.XMin, c.xMin);
    EXPECT_EQ(read.Header.YMin, c.yMin);
    EXPECT_EQ(read.Header.PixelSize, c.pixelSize);
    EXPECT_EQ(read.Header.NoDataValue, c.noData);
    EXPECT_EQ(read.Header.FiveEntries, c.fiveEntries);
  }
}

TEST(AsciiGrid, DemValuesAreReadAsRealsInMeters) {
  ScratchFolder folder;
  const std::string path = folder.File("d.asc");
  WriteAll(path, std::string(Header23) + "12.5 -2e3 .5\n-9999 1,5 7");
  const AsciiDemRead read = ReadAsciiDem(path);
  ASSERT_TRUE(read.Ok) << read.Error;
  // Five values are read, the last being the 1 before the comma. The sixth cell repeats it and the
  // 7 is never reached. The -9999 stays in the grid as it is, though it equals the no-data value.
  EXPECT_EQ(Cells(read.Grid), (std::vector<double>{12.5, -2000, 0.5, -9999, 1, 1}));
  EXPECT_TRUE(read.NonNumber);  // ",5"
  EXPECT_EQ(read.MissingValues, 1);
}

TEST(AsciiGrid, BadHeadersAndSizesAreErrorsThatSayWhat) {
  ScratchFolder folder;
  const std::string path = folder.File("bad.asc");
  struct Case {
    std::string file;
    std::string says;
  };
  // Entries are told apart by meaning, not spelling: NCOLS repeats ncols, and yllcorner after
  // yllcenter is the same entry given twice. A number where a keyword is due starts the body, so
  // the missing entry is named instead. Quoted values show unprintable bytes as \x and two hex
  // digits and are cut after 40 characters.
  const Case cases[] = {
      {"", "the header ends before the ncols entry"},
      {"ncols", "the header ends before the value of ncols"},
      {"ncols 3 nrows 2 xllcorner 0,100000E+06 yllcorner 0 cellsize 1 nodata_value 0 1",
       "the value of xllcorner, \"0,100000E+06\", is not a number"},
      {"ncols A nrows 2", "the value of ncols, \"A\", is not a number"},
      {"ncols 20.0 nrows 2", "the value of ncols, \"20.0\", is not a whole number"},
      {"ncols 3 nrows 2e1", "the value of nrows, \"2e1\", is not a whole number"},
      {"ncols 3 nrows 99999999999", "the value of nrows, \"99999999999\", is too large"},
      {"ncols 3 nrows 2 xllcorner 0 yllcorner 0 cellsize 1 nodata_value", "value of nodata_value"},
      {"ncols 0 nrows 5 xllcorner 0 yllcorner 0 cellsize 1 nodata_value 0", "0 columns"},
      {"ncols 5 nrows -2 xllcorner 0 yllcorner 0 cellsize 1 nodata_value 0", "-2 lines"},
      {"ncols 1000000 nrows 1000000 xllcorner 0 yllcorner 0 cellsize 1 1",
       "needs 7450.6 GB of memory, more than the 1.0 GB available"},
      // the georeference must be one
      {"ncols 3 nrows 2 xllcorner 0 yllcorner 0 cellsize nan nodata_value 0",
       "the value of cellsize, \"nan\", is not a finite number above 0"},
      {"ncols 3 nrows 2 xllcorner 0 yllcorner 0 cellsize -5 nodata_value 0",
       "the value of cellsize, \"-5\", is not a finite number above 0"},
      {"ncols 3 nrows 2 xllcorner 0 yllcorner 0 cellsize 0 1", "the value of cellsize, \"0\""},
      {"ncols 3 nrows 2 xllcorner inf yllcorner 0 cellsize 1", 
       "the value of xllcorner, \"inf\", is not a finite number"},
      {"ncols 3 nrows 2 xllcorner 0 yllcenter -NaN cellsize 1",
       "the value of yllcenter, \"-NaN\", is not a finite number"},
      // each entry once, and only entries
      {"ncols 3 nrows 2 NCOLS 3", "the header gives ncols twice"},
      {"ncols 3 nrows 2 xllcorner 0 yllcenter 0 yllcorner 0", "the header gives yllcorner twice"},
      {"ncols 3 nrows 2 xllcorner 0 yllcorner 0 1 2 3", "the header has no cellsize entry"},
      {"ncols 3 nrows 2 xllcorner 0", "the header ends before the yllcorner entry"},
      {"ncols 3 rows 2", "\"rows\" is not a keyword of the header"},
      // what a binary file holds is quoted in printable characters
      {std::string("ncols 3 nrows \x01\xff\x7f\xc3\xa9z"),
       "the value of nrows, \"\\x01\\xFF\\x7F\\xC3\\xA9z\", is not a number"},
      {"ncols " + std::string(50, 'A'), "the value of ncols, \"" + std::string(40, 'A') + "...\""},
  };
  // Fixes the available memory at 1 GiB so that the refusal does not depend on the machine. A
  // million by a million doubles take 8e12 bytes, and 8e12 / 2^30 is about 7450.6.
  const AvailableMemory memory(GiB);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteAll(path, c.file);
    const AsciiDemRead read = ReadAsciiDem(path);
    EXPECT_FALSE(read.Ok);
    EXPECT_FALSE(read.Grid);
    EXPECT_EQ(read.Error.rfind(path, 0), 0u) << read.Error;
    EXPECT_NE(read.Error.find(c.says), std::string::npos) << read.Error;
  }
  // a folder opens on some systems, and then cannot be read
  const AsciiDemRead folderRead = ReadAsciiDem(folder.Path().string());
  EXPECT_FALSE(folderRead.Ok);
  EXPECT_NE(folderRead.Error.find(folder.Path().string()), std::string::npos);
  const std::string none = folder.File("none.asc");
  const AsciiImageRead missing = ReadAsciiImage(none);
  EXPECT_FALSE(missing.Ok);
  EXPECT_EQ(missing.Error.rfind("cannot open " + none + ": ", 0), 0u) << missing.Error;
}

TEST(AsciiGrid, WritersGiveTheLayoutByteForByte) {
  ScratchFolder folder;
  const std::string path = folder.File("w.asc");
  ByteGrid image = NewByteGrid({2, 3});
  // i / 3 is the line and i % 3 the column, giving 1 to 6 in reading order. The last cell is then
  // set to 255, which must come out as 255 and not as a signed -1.
  for (int i = 0; i < 6; ++i) image[i / 3][i % 3] = static_cast<std::uint8_t>(i + 1);
  image[1][2] = 255;
  ASSERT_TRUE(WriteAsciiImage(path, image, 120, 282, 2).Ok);
  // Header lines end in CR LF, but the body is one run: each value has a tab after it, the last
  // one too, and no break marks the end of a grid line.
  EXPECT_EQ(ReadAll(path),
            "ncols 3\r\nnrows 2\r\nxllcorner 120.000000\r\nyllcorner 282.000000\r\n"
            "cellsize 2.000000\r\nnodata_value -9999.9999\r\n1\t2\t3\t4\t5\t255\t");

  DoubleGrid dem = NewDoubleGrid({1, 2});
  dem[0][0] = 12.5;
  dem[0][1] = -0.0000005;
  ASSERT_TRUE(WriteAsciiDem(path, AltitudesOf(dem), -0.5, 1e6, 89.994067349451).Ok);
  // Six decimals are the least, not the limit, for the cell size: 89.994067349451 keeps its
  // twelve, since rounding it would shift the far cells of a big grid. A cell of -0.0000005 is
  // held to six decimals and keeps its sign.
  EXPECT_EQ(ReadAll(path),
            "ncols 2\r\nnrows 1\r\nxllcorner -0.500000\r\nyllcorner 1000000.000000\r\n"
            "cellsize 89.994067349451\r\nnodata_value -9999.9999\r\n12.500000\t-0.000000\t");

  // before any extraction: sizes 0 and the header alone
  ASSERT_TRUE(WriteAsciiImage(path, ByteGrid(), 0, 0, 0).Ok);
  EXPECT_EQ(ReadAll(path),
            "ncols 0\r\nnrows 0\r\nxllcorner 0.000000\r\nyllcorner 0.000000\r\n"
            "cellsize 0.000000\r\nnodata_value -9999.9999\r\n");
}

// Large enough that values are cut by the ends of the read chunks many times over.
TEST(AsciiGrid, LargeGridsReadBackWhatWasWritten) {
  ScratchFolder folder;
  const std::string path = folder.File("big.asc");
  constexpr int Columns = 1531;
  constexpr int Lines = 701;
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> altitude(-500.0, 9000.0);
  DoubleGrid dem = NewDoubleGrid({Lines, Columns});
  ByteGrid image = NewByteGrid({Lines, Columns});
  for (int line = 0; line < Lines; ++line)
    for (int column = 0; column < Columns; ++column) {
      dem[line][column] = altitude(random);
      image[line][column] = static_cast<std::uint8_t>(random());
    }
  int progressCalls = 0;
  double lastProgress = 0;
  const ProgressFn progress = [&](double done) {
    EXPECT_GE(done, lastProgress);
    lastProgress = done;
    ++progressCalls;
    return true;
  };

  ASSERT_TRUE(WriteAsciiDem(path, AltitudesOf(dem), 1, 2, 3, progress).Ok);
  EXPECT_EQ(lastProgress, 1.0);
  // The read counts from the start again, so without this reset its first call would fail the
  // check in progress.
  lastProgress = 0;
  const AsciiDemRead demBack = ReadAsciiDem(path, progress);
  ASSERT_TRUE(demBack.Ok) << demBack.Error;
  EXPECT_EQ(demBack.MissingValues, 0);
  EXPECT_EQ(demBack.Header.NoDataValue, -9999.9999);
  // The file holds six decimals, so the value to expect is the altitude after formatting and
  // parsing, not the one generated. ASSERT stops at the first difference instead of reporting up
  // to 1531 * 701 = 1073231 of them.
  for (int line = 0; line < Lines; ++line)
    for (int column = 0; column < Columns; ++column)
      ASSERT_EQ(demBack.Grid[line][column],
                text::ParseReal(text::FormatFixed(dem[line][column])).Value);

  ASSERT_TRUE(WriteAsciiImage(path, image, 1, 2, 3).Ok);
  const AsciiImageRead imageBack = ReadAsciiImage(path);
  ASSERT_TRUE(imageBack.Ok) << imageBack.Error;
  EXPECT_EQ(imageBack.MissingValues, 0);
  EXPECT_EQ(Cells(imageBack.Grid), Cells(image));
  // Both bounds count the write and the read together: for over a million cells in each, progress
  // is told often enough to follow but far from once a cell.
  EXPECT_GT(progressCalls, 100);
  EXPECT_LT(progressCalls, 2000);
}

// The body of an ASCII DEM as a plain loop reads it: value after value while they are numbers,
// the rest of the cells taking the last one.
struct PlainBody {
  std::vector<double> Cells;
  std::int64_t Missing = 0;
  bool NonNumber = false;
};

// Serves as the yardstick for the readers that split their work: one loop and one position. Each
// number starts where the last one ended, after skipping white space, and values beyond the given
// count are not looked at.
PlainBody ReadPlainly(const std::string& body, std::size_t cells) {
  PlainBody read;
  for (std::size_t pos = 0; read.Cells.size() < cells;) {
    pos = text::SkipSpace(body, pos);
    // Checked after skipping space, so that white space at the end of the body is not taken for a
    // word.
    if (pos == body.size()) break;
    const text::ParsedReal number = text::ParseReal(body, pos);
    if (!number.Ok) {
      read.NonNumber = true;
      break;
    }
    read.Cells.push_back(number.Value);
    pos = number.End;
  }
  read.Missing = static_cast<std::int64_t>(cells - read.Cells.size());
  // Fills up with the last value, or with 0 if there is none; calling back() on an empty vector
  // would be undefined.
  read.Cells.resize(cells, read.Cells.empty() ? 0.0 : read.Cells.back());
  return read;
}

TEST(AsciiGrid, EveryNumberOfWorkersWritesAndReadsTheSame) {
  ScratchFolder folder;
  constexpr int Lines = 1001;
  constexpr int Columns = 1303;  // over ten pieces of the writer, and lines across their ends
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> altitude(-500.0, 9000.0);
  DoubleGrid dem = NewDoubleGrid({Lines, Columns});
  ByteGrid image = NewByteGrid({Lines, Columns});
  for (int line = 0; line < Lines; ++line)
    for (int column = 0; column < Columns; ++column) {
      dem[line][column] = line == 7 ? -0.0 : line == 8 ? 0.9999995 : altitude(random);
      image[line][column] = static_cast<std::uint8_t>(random());
    }
  std::string demText = "ncols 1303\r\nnrows 1001\r\nxllcorner 1.000000\r\nyllcorner 2.000000\r\n"
                        "cellsize 3.000000\r\nnodata_value -9999.9999\r\n";
  // Copied while demText holds just the header, which both files share; the bodies are appended
  // afterwards.
  std::string imageText = demText;
  for (int line = 0; line < Lines; ++line)
    for (int column = 0; column < Columns; ++column) {
      demText += text::FormatFixed(dem[line][column]) + '\t';
      imageText += text::FormatInt(image[line][column]) + '\t';
    }

  // Bodies that the readers split at white space: values run together ("1-2" is two), mixed
  // white space, a word that is not a number far in, values beyond the last cell.
  const std::size_t cells = std::size_t{Lines} * Columns;
  std::string joined;
  const char* separators[] = {" ", "\t", "\r\n", "\n\n  ", ""};
  for (std::size_t k = 0; k < cells + 50; ++k) {
    // Decimals run from 0 to 6, so the values differ in length and the ends of pieces fall at
    // varied places in them.
    joined += text::FormatFixed(altitude(random), static_cast<int>(k % 7));
    joined += separators[k % 5];
    if (k % 5 == 4) joined += ' ';  // "" then "-": "1.5-2" is two values
  }
  std::string stopped = joined;
  // The first space past two thirds of the text becomes a word. Numbers follow it, and whichever
  // worker parses them, they must not reach the grid.
  stopped.replace(stopped.find(' ', stopped.size() * 2 / 3), 1, " x7 ");
  const std::string header = "ncols 1303\nnrows 1001\nxllcorner 0\nyllcorner 0\ncellsize 1\n";
  // The half body leaves cells missing and may break off inside a number; the plain loop tells
  // what to expect there.
  const std::string bodies[] = {joined, stopped, joined.substr(0, joined.size() / 2)};

  std::vector<double> firstProgress;
  // One worker has to come first, since its progress calls are the pattern the others are held to.
  for (const int workers : {1, 3, 8}) {
    SCOPED_TRACE(testing::Message() << workers << " workers");
    SetWorkerCount(workers);
    const std::string path = folder.File("grid.asc");
    ASSERT_TRUE(WriteAsciiDem(path, AltitudesOf(dem), 1, 2, 3).Ok);
    // A comparison inside EXPECT_TRUE keeps a mismatch from printing both texts, which run to
    // megabytes.
    EXPECT_TRUE(ReadAll(path) == demText);
    ASSERT_TRUE(WriteAsciiImage(path, image, 1, 2, 3).Ok);
    EXPECT_TRUE(ReadAll(path) == imageText);

    for (const std::string& body : bodies) {
      WriteAll(path, header + body);
      std::vector<double> progressSeen;
      const AsciiDemRead read = ReadAsciiDem(path, [&](double done) {
        progressSeen.push_back(done);
        return true;
      });
      ASSERT_TRUE(read.Ok) << read.Error;
      const PlainBody expected = ReadPlainly(body, cells);
      EXPECT_EQ(read.MissingValues, expected.Missing);
      EXPECT_EQ(read.NonNumber, expected.NonNumber);
      EXPECT_TRUE(Cells(read.Grid) == expected.Cells);
      // The address tells which body this is; progress is compared for the first one alone.
      if (&body == &bodies[0]) {
        if (workers == 1) firstProgress = progressSeen;
        EXPECT_EQ(progressSeen, firstProgress);
      }
    }
  }
  // A count set here would carry over into later tests.
  SetWorkerCount(0);
}

// Altitudes computed from stored integers, written from the integers in the common units:
// the text of their meters, in every unit, of a zone too, on any number of workers.
TEST(AsciiGrid, DemsOfStoredIntegersAreWrittenAsTheirMeters) {
  ScratchFolder folder;
  const RasterSize size{401, 347};  // more than one piece of the writer
  std::mt19937_64 random(9);
  Int32Grid wide = Int32Grid::Allocate(size);
  Int16Grid narrow = Int16Grid::Allocate(size);
  // The ends of the 32-bit range, the step from eight to nine digits, and small values of either
  // sign that fall below one meter once divided by 10 or more.
  const std::int32_t edges[] = {0, -1, 5, -5, 99999999, -100000000, 2147483647, -2147483647 - 1};
  for (int line = 0; line < size.Lines; ++line)
    for (int column = 0; column < size.Columns; ++column) {
      const auto any = static_cast<std::int32_t>(random());
      wide[line][column] = line == 3 ? edges[column % 8] : line % 2 == 0 ? any : any % 100000;
      narrow[line][column] = static_cast<std::uint16_t>(any);
    }
  const auto meters = [](const AltitudeRows& altitudes) {
    std::string body;
    for (int line = 0; line < altitudes.Lines(); ++line)
      for (int column = 0; column < altitudes.Columns(); ++column)
        body += text::FormatFixed(altitudes.At(line, column)) + '\t';
    return body;
  };
  const std::string path = folder.File("stored.asc");
  // Powers of ten give short decimals, while 7 does not: a stored 5 is 5 / 7 = 0.714285...,
  // written 0.714286, so rounding is tested too.
  for (const std::int32_t divisor : {0, 1, 10, 100, 1000, 7}) {
    const AltitudeRows altitudesOf[] = {AltitudeRows(wide.Share(), divisor),
                                        AltitudeRows(narrow.Share(), divisor),
                                        AltitudeRows(wide.Share(), divisor).Zone({2, 400, 1, 345})};
    for (const AltitudeRows& altitudes : altitudesOf) {
      const std::string body = meters(altitudes);
      for (const int workers : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "divisor " << divisor << ", " << altitudes.StoredBytes()
                                        << " bytes, " << altitudes.Lines() << " lines, " << workers
                                        << " workers");
        SetWorkerCount(workers);
        ASSERT_TRUE(WriteAsciiDem(path, altitudes, 1, 2, 3).Ok);
        const std::string written = ReadAll(path);
        // The header changes with the size of the zone, so the body is compared with the end of
        // the file. The length test comes first, because the subtraction would wrap around if the
        // file were shorter.
        EXPECT_TRUE(written.size() > body.size() &&
                    written.compare(written.size() - body.size(), body.size(), body) == 0);
      }
    }
  }
  SetWorkerCount(0);
}

// ---- third-party files

struct RealGrid {
  const char* path;
  int columns;
  int lines;
  double sum;
  bool fiveEntries;
  double noData;
};

TEST(AsciiGrid, RealDemGridsReadWithTheirSizesAndSums) {
  // A file without a no-data entry is listed with noData 0, the value the header keeps in that
  // case.
  const RealGrid grids[] = {
      {"gdal-aaigrid/byte.tif.grd", 20, 20, 50706, true, 0},
      {"gdal-aaigrid/int32_withneg.grd", 5, 6, 1062, true, 0},
      {"gdal-aaigrid/testserialization.asc", 1, 1, 0, true, 0},
      {"gdal-aaigrid/nodata_int.asc", 5, 5, 3209, false, -99999},
      {"gdal-aaigrid/nodata_float.asc", 5, 5, 3209, false, -99999},
      {"gdal-aaigrid/pixel_per_line.asc", 15, 12, 62487.71, false, -99999},
      {"gdal-aaigrid/case_sensitive.ASC", 15, 12, 62487.71, false, -99999},
      {"rgdal-aaigrid/big_int_arc_file.asc", 7, 7, 2369921, false, -9999},
      {"real-dem/volcano.asc", 61, 87, 690907, false, -9999},
      {"real-dem/olinda_dem_utm25s.asc", 111, 111, 266937, true, 0},
  };
  for (const RealGrid& g : grids) {
    SCOPED_TRACE(g.path);
    const AsciiDemRead read = ReadAsciiDem(TestData(g.path));
    ASSERT_TRUE(read.Ok) << read.Error;
    EXPECT_EQ(read.Header.Size.Columns, g.columns);
    EXPECT_EQ(read.Header.Size.Lines, g.lines);
    EXPECT_EQ(read.Header.FiveEntries, g.fiveEntries);
    EXPECT_EQ(read.Header.NoDataValue, g.noData);
    EXPECT_EQ(read.MissingValues, 0);
    EXPECT_FALSE(read.NonNumber);
    // The tolerance is for sums such as 62487.71, which doubles cannot hold exactly; whole sums
    // would match without it.
    EXPECT_NEAR(Sum(read.Grid), g.sum, 1e-6);
  }
}

TEST(AsciiGrid, RealHeadersGiveTheirGeoreference) {
  const AsciiDemRead byte = ReadAsciiDem(TestData("gdal-aaigrid/byte.tif.grd"));
  EXPECT_EQ(byte.Header.XMin, 440720);
  EXPECT_EQ(byte.Header.YMin, 3750120);
  EXPECT_EQ(byte.Header.PixelSize, 60);
  const AsciiDemRead fortran = ReadAsciiDem(TestData("gdal-aaigrid/pixel_per_line.asc"));
  EXPECT_EQ(fortran.Header.XMin, 100000);
  EXPECT_EQ(fortran.Header.YMin, 650000);
  EXPECT_EQ(fortran.Header.PixelSize, 50);
  const AsciiDemRead olinda = ReadAsciiDem(TestData("real-dem/olinda_dem_utm25s.asc"));
  EXPECT_EQ(olinda.Header.XMin, 288776.250000803149);
  // Plain equality is meant: the reader must give the very double that the compiler makes of the
  // same digits.
  EXPECT_EQ(olinda.Header.PixelSize, 89.994067349451);
  EXPECT_EQ(olinda.Grid[0][0], 38.0);
  EXPECT_EQ(olinda.Grid[0][1], 49.0);
  const AsciiDemRead lux = ReadAsciiDem(TestData("real-dem/elev_lux.asc"));
  ASSERT_TRUE(lux.Ok);
  EXPECT_EQ(lux.Header.PixelSize, 0.008333333333);
  int noData = 0;
  double valid = 0;
  for (const double cell : Cells(lux.Grid)) {
    // The reader leaves no-data cells in the grid, so they are counted apart and kept out of the
    // sum.
    if (cell == lux.Header.NoDataValue) {
      ++noData;
    } else {
      valid += cell;
    }
  }
  EXPECT_EQ(noData, 3942);
  EXPECT_EQ(valid, 1605135);
  const AsciiDemRead precise = ReadAsciiDem(TestData("gdal-aaigrid/float64.asc"));
  ASSERT_TRUE(precise.Ok);
  const std::vector<double> cells = Cells(precise.Grid);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), -1.234567890123), 24);
  EXPECT_EQ(cells.back(), 1.234567890123);
  EXPECT_EQ(precise.Header.NoDataValue, -1.234567890123);
}

TEST(AsciiGrid, RealGridsWithNaNAreRead) {
  const AsciiDemRead nodataNan = ReadAsciiDem(TestData("gdal-aaigrid/nodata_nan.asc"));
  ASSERT_TRUE(nodataNan.Ok) << nodataNan.Error;
  EXPECT_TRUE(std::isnan(nodataNan.Header.NoDataValue));
  // NaN differs from itself, so isnan is needed where the other cells use equality.
  EXPECT_TRUE(std::isnan(nodataNan.Grid[0][0]));
  EXPECT_EQ(nodataNan.Grid[0][1], -1);
  EXPECT_EQ(nodataNan.Grid[1][2], 3);

  // "nan" in the sixth keyword's place is a number: a five-entry header
  const AsciiDemRead startingNan = ReadAsciiDem(TestData("gdal-aaigrid/starting_with_nan.asc"));
  ASSERT_TRUE(startingNan.Ok) << startingNan.Error;
  EXPECT_TRUE(startingNan.Header.FiveEntries);
  EXPECT_EQ(startingNan.MissingValues, 0);
  EXPECT_EQ(startingNan.Grid[2][2], 1.0);
  for (int i = 0; i < 25; ++i) {
    // Cell 12 of the 5 by 5 grid is [2][2], the one number among them, checked above.
    if (i == 12) continue;
    EXPECT_TRUE(std::isnan(startingNan.Grid[i / 5][i % 5])) << i;
  }

  // read as an image, "nan" is not an integer: no value, every cell stays 0
  const AsciiImageRead image = ReadAsciiImage(TestData("gdal-aaigrid/nodata_nan.asc"));
  ASSERT_TRUE(image.Ok);
  EXPECT_TRUE(image.NonNumber);
  EXPECT_EQ(image.MissingValues, 6);
  EXPECT_EQ(Sum(image.Grid), 0);
}

TEST(AsciiGrid, RealImagesKeepTheirValuesAndRowOrder) {
  const AsciiImageRead byte = ReadAsciiImage(TestData("gdal-aaigrid/byte.tif.grd"));
  ASSERT_TRUE(byte.Ok);
  // Equals the sum of the same file read as altitudes, since whole values from 0 to 255 go into
  // bytes unchanged.
  EXPECT_EQ(Sum(byte.Grid), 50706);
  EXPECT_EQ(byte.Grid[0][0], 107);
  const AsciiImageRead volcano = ReadAsciiImage(TestData("real-dem/volcano.asc"));
  EXPECT_EQ(Sum(volcano.Grid), 690907);
  const AsciiImageRead negative = ReadAsciiImage(TestData("gdal-aaigrid/int32_withneg.grd"));
  EXPECT_EQ(negative.Grid[0][1], 255);  // -8
  EXPECT_EQ(negative.Grid[5][2], 173);
  // a decimal first value, read as "%d" reads: 38, then the body stops at ".0"
  const AsciiImageRead olinda = ReadAsciiImage(TestData("real-dem/olinda_dem_utm25s.asc"));
  ASSERT_TRUE(olinda.Ok);
  EXPECT_TRUE(olinda.NonNumber);
  EXPECT_EQ(olinda.MissingValues, 111 * 111 - 1);
  // One value is read and repeated over all 111 * 111 = 12321 cells, so the sum is 38 * 12321 =
  // 468198.
  EXPECT_EQ(Sum(olinda.Grid), 38.0 * 111 * 111);

  // the eight orientations of one picture: F1 is the original (5 lines of 3)
  const auto read = [](int n) {
    return ReadAsciiImage(TestData("gdal-aaigrid/exif_orientation/F" + std::to_string(n) + ".asc"));
  };
  const AsciiImageRead f1 = read(1);
  ASSERT_TRUE(f1.Grid.HasSize({5, 3}));
  EXPECT_EQ(f1.Grid[0][2], 252);
  EXPECT_EQ(f1.Grid[2][1], 240);
  const int h = 5;
  const int w = 3;
  using Map = std::function<std::uint8_t(const ByteGrid&, int, int)>;
  // Each entry tells which F1 cell stands at line r, column c of file n. 2 to 4 keep the shape; 5
  // to 8 swap lines and columns, so c indexes the lines of F1. For instance F6 at [0][0] must hold
  // F1's [0][2], which is 252.
  const std::pair<int, Map> orientations[] = {
      {2, [&](const ByteGrid& g, int r, int c) { return g[r][w - 1 - c]; }},
      {3, [&](const ByteGrid& g, int r, int c) { return g[h - 1 - r][w - 1 - c]; }},
      {4, [&](const ByteGrid& g, int r, int c) { return g[h - 1 - r][c]; }},
      {5, [&](const ByteGrid& g, int r, int c) { return g[c][r]; }},
      {6, [&](const ByteGrid& g, int r, int c) { return g[c][w - 1 - r]; }},
      {7, [&](const ByteGrid& g, int r, int c) { return g[h - 1 - c][w - 1 - r]; }},
      {8, [&](const ByteGrid& g, int r, int c) { return g[h - 1 - c][r]; }},
  };
  for (const auto& [n, fromF1] : orientations) {
    SCOPED_TRACE(n);
    const AsciiImageRead f = read(n);
    ASSERT_TRUE(f.Ok);
    ASSERT_TRUE(n <= 4 ? f.Grid.HasSize({5, 3}) : f.Grid.HasSize({3, 5}));
    for (int r = 0; r < f.Grid.Lines(); ++r)
      for (int c = 0; c < f.Grid.Columns(); ++c) EXPECT_EQ(f.Grid[r][c], fromF1(f1.Grid, r, c));
  }
}

TEST(AsciiGrid, FilesThatAreNotGridsAreRefusedByName) {
  struct Case {
    const char* path;
    const char* says;
  };
  const Case cases[] = {
      // R's text save format behind an .asc name
      {"gdal-aaigrid/not-aaigrid/r_test.asc", "\"RDA2\" is not a keyword of the header"},
      // a decimal comma is not a number
      {"gdal-aaigrid/pixel_per_line_comma.asc",
       "the value of xllcorner, \"0,100000E+06\", is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string path = TestData(c.path);
    const AsciiDemRead dem = ReadAsciiDem(path);
    EXPECT_FALSE(dem.Ok);
    // The whole text is compared here, and it begins with the path as given, so the message tells
    // which file was refused.
    EXPECT_EQ(dem.Error, path + " is not a readable ASCII grid: " + c.says);
    EXPECT_FALSE(ReadAsciiImage(path).Ok);
  }
}

}  // namespace
