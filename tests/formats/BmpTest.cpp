/*
 * Checks the BMP writer, the BMP reader and the size check against bytes built by hand, against
 * files the writer made, and against picture collections under the test data directory. Byte
 * helpers build or patch headers at fixed offsets, little-endian, and grid helpers supply pixels
 * and compare them. The fixture gives each of its tests a scratch folder, so a typical path is
 * grid, written file, raw bytes, patched copy, then a read whose grid or error text is compared.
 * Sizes are given as lines first, then columns, and a grid is as wide as its row in bytes, so
 * 24-bit pixels take three columns.
 */
#include "formats/Bmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "formats/TextNumbers.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The macro must reach the compiler as a string literal, so the build has to define it for this
// test target.
const fs::path TestData = QUARRIX_TESTDATA_DIR;

// A file that cannot be opened gives an empty vector rather than an error, so callers that index
// the result rely on the file being there.
Bytes ReadAll(const fs::path& path) {
  // Binary mode matters: on Windows, text mode would turn CR LF pairs inside the pixels into a
  // single byte and shift what follows.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Joins four bytes, lowest first. The top byte is cast before its shift because a byte is promoted
// to int, and a value of 128 or more would otherwise be shifted into the sign bit. There is no
// bounds check: at + 3 must lie inside the vector.
std::uint32_t Get32(const Bytes& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}
// Stores the low byte first: 1078 is 0x436 and becomes 36 04 00 00. Negative header values are
// passed as their unsigned cast, so -3 becomes FD FF FF FF. The vector must already be long
// enough.
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void Put16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The first line sets the width for the whole grid, so the lines must be equally long; a longer
// one would be written past its row. An empty list throws from at(0).
ByteGrid GridOf(const std::vector<Bytes>& lines) {
  ByteGrid grid = NewByteGrid({static_cast<std::int32_t>(lines.size()),
                               static_cast<std::int32_t>(lines.at(0).size())});
  for (std::size_t line = 0; line < lines.size(); ++line)
    for (std::size_t column = 0; column < lines[line].size(); ++column)
      grid[line][column] = lines[line][column];
  return grid;
}

// The width is counted in bytes, not pixels, and comes before the height, the reverse of
// RasterSize. The standard fixes the output of mt19937, so a seed gives the same picture on each
// platform and a failure can be repeated.
ByteGrid RandomGrid(int columns, int lines, unsigned seed) {
  std::mt19937 random(seed);
  ByteGrid grid = NewByteGrid({lines, columns});
  for (int line = 0; line < lines; ++line)
    for (int column = 0; column < columns; ++column)
      grid[line][column] = static_cast<std::uint8_t>(random());
  return grid;
}

::testing::AssertionResult SameCells(const ByteGrid& a, const ByteGrid& b) {
  // Two missing grids count as a failure, not as equal, so a pair of failed reads cannot pass as a
  // match.
  if (!a || !b) return ::testing::AssertionFailure() << "a grid is missing";
  // The sizes have to agree before the cells are compared, because the loops index both grids with
  // the bounds of the first.
  if (a.Columns() != b.Columns() || a.Lines() != b.Lines())
    return ::testing::AssertionFailure()
           << a.Columns() << " x " << a.Lines() << " against " << b.Columns() << " x " << b.Lines();
  for (int line = 0; line < a.Lines(); ++line)
    for (int column = 0; column < a.Columns(); ++column)
      if (a[line][column] != b[line][column])
        return ::testing::AssertionFailure()
               << "line " << line << " column " << column << ": " << int(a[line][column])
               << " against " << int(b[line][column]);
  return ::testing::AssertionSuccess();
}

// Gives each test an empty folder of its own, so a test that expects a file not to exist cannot be
// misled by what another one left.
class BmpFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The random number keeps two simultaneous runs of the same test apart; the test name alone
    // would make them share, and delete, one folder.
    dir_ = fs::temp_directory_path() / ("quarrix-bmp-" + std::string(info->name()) + "-" +
                                        std::to_string(std::random_device()()));
    fs::create_directories(dir_);
  }
  // Runs after a failed ASSERT as well, since that only returns from the test body, so no folder
  // is left behind.
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A written file of `columns` × `lines` 8-bit pixels, as bytes.
  Bytes Written8Bit(int columns, int lines) {
    const std::string path = Path("source.bmp");
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns bytes.
    EXPECT_TRUE(
        WriteBmpFile(path, RandomGrid(columns, lines, 7), {lines, columns}, ImageKind::Gray).Ok);
    return ReadAll(path);
  }

  fs::path dir_;
};

TEST_F(BmpFiles, OnePixelPictureIsWrittenByteForByte) {
  const std::string path = Path("one.bmp");
  ASSERT_TRUE(WriteBmpFile(path, GridOf({{77}}), {1, 1}, ImageKind::Gray).Ok);

  // 1082 bytes are 14 for the file header, 40 for the information header, 256 palette entries of 4
  // bytes, and one row padded to 4. Starting from zeros also checks the fields not set below, such
  // as the compression at 30 and the colours used at 46.
  Bytes expected(1082, 0);
  expected[0] = 'B';
  expected[1] = 'M';
  Put32(expected, 2, 1082);   // file size
  Put32(expected, 10, 1078);  // pixel data offset
  Put32(expected, 14, 40);
  Put32(expected, 18, 1);  // width
  Put32(expected, 22, 1);  // height
  Put16(expected, 26, 1);  // planes
  Put16(expected, 28, 8);
  Put32(expected, 34, 4);  // image size
  // Offsets 38 and 42 hold the horizontal and vertical resolution in pixels per metre.
  Put32(expected, 38, 10000);
  Put32(expected, 42, 10000);
  // Without a palette argument the writer stores a gray ramp. Entry 77 starts at 54 + 4 * 77 = 362
  // and reads 77, 77, 77, 0; the inner loop stops at 3 because the fourth byte of an entry is
  // reserved and stays zero.
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 3; ++k) expected[54 + 4 * i + k] = static_cast<std::uint8_t>(i);
  // The three bytes after this pixel are padding and must be zero too.
  expected[1078] = 77;
  EXPECT_EQ(ReadAll(path), expected);
}

// Covers rows that need padding and rows that do not: 5 gray pixels grow from 5 to 8 bytes, 5
// colour pixels from 15 to 16, while 4 pixels of either kind fill 4 or 12 bytes exactly.
TEST_F(BmpFiles, RowsArePaddedToFourBytes) {
  using enum ImageKind;
  struct Case {
    int Width;
    ImageKind Kind;
    int RowSize;
  };
  for (const Case c : {Case{4, Gray, 4}, Case{5, Gray, 8}, Case{1, Colour, 4},
                       Case{4, Colour, 12}, Case{5, Colour, 16}}) {
    SCOPED_TRACE("width " + std::to_string(c.Width) + " kind " +
                 std::to_string(static_cast<int>(c.Kind)));
    const int height = 3;
    const int bytesPerPixel = c.Kind == Colour ? 3 : 1;
    const std::string path = Path("padded.bmp");
    ASSERT_TRUE(WriteBmpFile(path, RandomGrid(c.Width * bytesPerPixel, height, 1), {height, c.Width},
                             c.Kind)
                    .Ok);
    const Bytes file = ReadAll(path);
    // A 24-bit file has no palette, so its pixels follow the 54 header bytes directly; an 8-bit
    // file has 1024 palette bytes in between.
    const std::uint32_t offset = c.Kind == Colour ? 54 : 1078;
    // The last row is padded like the others: 3 rows of 5 gray pixels give 1078 + 3 * 8 = 1102
    // bytes.
    EXPECT_EQ(file.size(), offset + 3u * c.RowSize);
    EXPECT_EQ(Get32(file, 2), file.size());
    EXPECT_EQ(Get32(file, 10), offset);
    EXPECT_EQ(Get32(file, 34), 3u * c.RowSize);
    // The depth is a 16-bit field, but 8 and 24 both fit in its low byte.
    EXPECT_EQ(file[28], 8 * bytesPerPixel);
    // Padding must be zero rather than leftover memory, so equal pictures give equal files. For 5
    // gray pixels this looks at bytes 5, 6 and 7 of a row.
    for (int row = 0; row < height; ++row)
      for (int pad = c.Width * bytesPerPixel; pad < c.RowSize; ++pad)
        EXPECT_EQ(file[offset + row * c.RowSize + pad], 0);
  }
}

TEST_F(BmpFiles, TheLastLineIsStoredFirst) {
  const std::string path = Path("order.bmp");
  ASSERT_TRUE(WriteBmpFile(path, GridOf({{1, 2, 3}, {4, 5, 6}}), {2, 3}, ImageKind::Gray).Ok);
  const Bytes file = ReadAll(path);
  // The size is asserted first because the next line builds iterators at 1078, which would be
  // invalid in a shorter file.
  ASSERT_EQ(file.size(), 1078u + 8);
  EXPECT_EQ(Bytes(file.begin() + 1078, file.end()), (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
}

// Round trip: the grid that comes back must equal the one written, with the padding removed and
// the line order restored. Widths such as 5, 7 and 3 leave padding in the file, so a reader that
// kept it would return shifted lines.
TEST_F(BmpFiles, WhatIsWrittenReadsBack) {
  using enum ImageKind;
  struct Case {
    int Width, Height;
    ImageKind Kind;
    int Bits;
  };
  for (const Case c : {Case{1, 1, Gray, 8}, Case{5, 3, Gray, 8}, Case{7, 4, Indexed, 8},
                       Case{3, 2, Colour, 24}, Case{6, 5, Colour, 24}}) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    // Bytes of one line without padding: 3 pixels of 24 bits give 9 columns in the grid.
    const int lineBytes = c.Width * c.Bits / 8;
    const ByteGrid grid = RandomGrid(lineBytes, c.Height, static_cast<unsigned>(c.Width));
    const std::string path = Path("round.bmp");
    ASSERT_TRUE(WriteBmpFile(path, grid, {c.Height, c.Width}, c.Kind).Ok);
    const BmpReadResult read = ReadBmpFile(path);
    ASSERT_TRUE(read) << read.Error;
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Size.Columns, c.Width);
    EXPECT_EQ(read.Size.Lines, c.Height);
    EXPECT_EQ(read.BitsPerPixel, c.Bits);
    EXPECT_FALSE(read.TopDown);
    EXPECT_TRUE(SameCells(read.Grid, grid));
  }
}

TEST_F(BmpFiles, AColouredPaletteIsWrittenAndReadsAsIndices) {
  std::uint8_t palette[256][4];
  for (int i = 0; i < 256; ++i) {
    palette[i][0] = 0;                                   // blue
    palette[i][1] = static_cast<std::uint8_t>(255 - i);  // green
    palette[i][2] = static_cast<std::uint8_t>(i);        // red
    palette[i][3] = 0;
  }
  const ByteGrid grid = GridOf({{0, 10, 200}, {255, 1, 2}});
  const std::string path = Path("colour.bmp");
  ASSERT_TRUE(WriteBmpFile(path, grid, {2, 3}, ImageKind::Indexed, palette).Ok);
  const Bytes file = ReadAll(path);
  // Entry 10 occupies bytes 94 to 97, in the order blue, green, red, reserved: 0, 255 - 10 = 245,
  // 10, 0.
  EXPECT_EQ(Bytes(file.begin() + 54 + 4 * 10, file.begin() + 54 + 4 * 11), (Bytes{0, 245, 10, 0}));

  const BmpReadResult read = ReadBmpFile(path);
  ASSERT_TRUE(read) << read.Error;
  // The palette has no influence on the grid: the cells are the stored indices, not colours looked
  // up through it.
  EXPECT_TRUE(SameCells(read.Grid, grid));
}

TEST_F(BmpFiles, FailedWritesAreReported) {
  const ByteGrid grid = RandomGrid(6, 2, 3);
  using enum ImageKind;
  // The grid holds 6 bytes on each of 2 lines, exactly two 24-bit pixels a line. This success
  // shows that the refusals below come from the sizes asked for and not from the grid.
  EXPECT_TRUE(WriteBmpFile(Path("fits24.bmp"), grid, {2, 2}, Colour).Ok);
  struct Case {
    const char* Name;
    // A reference, so the grids must outlive the table; both are locals of this test.
    const ByteGrid& Grid;
    RasterSize Size;
    ImageKind Kind;
    const char* Reason;
  };
  // A default-constructed grid has no cells at all and stands for a missing picture.
  const ByteGrid none;
  for (const Case c : {
           Case{"kind.bmp", grid, {2, 2}, static_cast<ImageKind>(3), "there is no BMP kind 3"},
           Case{"narrow.bmp", grid, {2, 7}, Gray, "the grid does not hold 7 x 2 pixels of 8 bits"},
           // 9 bytes a line
           Case{"narrow24.bmp", grid, {2, 3}, Colour, "the grid does not hold 3 x 2 pixels of 24 bits"},
           // more lines than the grid
           Case{"short24.bmp", grid, {3, 2}, Colour, "the grid does not hold 2 x 3 pixels of 24 bits"},
           Case{"negative.bmp", grid, {2, -1}, Gray, "the grid does not hold -1 x 2 pixels of 8 bits"},
           Case{"nogrid.bmp", none, {1, 1}, Gray, "the grid does not hold 1 x 1 pixels of 8 bits"},
       }) {
    SCOPED_TRACE(c.Name);
    const FileResult written = WriteBmpFile(Path(c.Name), c.Grid, c.Size, c.Kind);
    EXPECT_FALSE(written.Ok);
    EXPECT_EQ(written.Error, "cannot write " + Path(c.Name) + ": " + c.Reason);
    // The arguments are checked before the file is created, so a refused write leaves nothing on
    // disk.
    EXPECT_FALSE(fs::exists(Path(c.Name)));
  }
  // The writer does not create folders. The request itself is acceptable, which also shows that a
  // grid may be wider than the picture: 2 of its 6 columns are asked for. Only the start of the
  // message is compared, as the system's reason varies.
  const std::string missing = Path("missing-folder/a.bmp");
  const FileResult written = WriteBmpFile(missing, grid, {2, 2}, Gray);
  EXPECT_FALSE(written.Ok);
  EXPECT_EQ(written.Error.rfind("cannot create " + missing + ": ", 0), 0u) << written.Error;
}

TEST(Bmp, APictureOfMoreThan4GBIsRefusedWithItsSize) {
  // The rows are padded to 4 bytes: a line of 1 pixel takes as much room as one of 4.
  using enum ImageKind;
  struct Case {
    RasterSize Size;
    ImageKind Kind;
    bool Fits;
  };
  // The limit is 4294967295 bytes, the largest value of the 32-bit size field. 1073741554 lines of
  // 4 bytes plus 1078 make 4294967294 and fit; one more line makes 4294967298. In colour,
  // 357913936 * 12 + 54 = 4294967286 fits and one more line does not. The 65536 lines of 65533
  // pixels would fit unpadded, but at 65536 bytes a row they reach 4294967296 before any header.
  // No grid or file is needed for these sizes.
  for (const Case c : {Case{{1073741554, 4}, Gray, true}, Case{{1073741555, 4}, Gray, false},
                       Case{{1073741554, 1}, Indexed, true}, Case{{1073741555, 1}, Indexed, false},
                       Case{{357913936, 4}, Colour, true}, Case{{357913937, 4}, Colour, false},
                       Case{{65535, 65536}, Gray, true}, Case{{65536, 65533}, Gray, false},
                       Case{{0, 0}, Gray, true}}) {
    SCOPED_TRACE(std::to_string(c.Size.Columns) + " x " + std::to_string(c.Size.Lines) +
                 " kind " + std::to_string(static_cast<int>(c.Kind)));
    EXPECT_EQ(BmpSizeProblem(c.Size, c.Kind),
              c.Fits ? ""
                     : "a zone of " + std::to_string(c.Size.Lines) + " lines and " +
                           std::to_string(c.Size.Columns) +
                           " columns is too large for a BMP file (4 GB at most)");
  }
}

TEST_F(BmpFiles, AFullDeviceIsAFailedWrite) {
  // The device exists on Linux: it opens normally and refuses data as if the disk were full, so
  // the failure comes after creation and the message says "write" instead of "create".
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // A small file fails when it is flushed, a large one while its rows are written.
  for (const FileResult& written :
       {WriteBmpFile(std::string("/dev/full"), RandomGrid(2, 2, 5), {2, 2}, ImageKind::Gray),
        WriteBmpFile(std::string("/dev/full"), RandomGrid(600, 200, 5), {200, 200}, ImageKind::Colour)}) {
    EXPECT_FALSE(written.Ok);
    EXPECT_EQ(written.Error.rfind("cannot write /dev/full: ", 0), 0u) << written.Error;
  }
}

TEST_F(BmpFiles, RefusedFilesGiveNoGridAndSayWhy) {
  // A valid file of 1102 bytes: pixels start at 1078 in three rows of 8, each with 3 bytes of
  // padding. The changes below are made to copies of it.
  const Bytes good = Written8Bit(5, 3);
  struct Case {
    const char* Name;
    std::function<void(Bytes&)> Change;
    const char* Error;
  };
  // The expected text also fixes which check answers first. With 257 entries the palette would end
  // at 1082, past the pixels at 1078, yet the entry count is reported. A colours-used field of 0
  // means 256 entries, hence an end at 1078; 250 entries end at 54 + 1000 = 1054. The height
  // 0x80000000 has a magnitude of 2147483648, which a signed 32-bit number cannot hold, and must
  // still be printed as positive.
  const Case cases[] = {
      {"signature", [](Bytes& b) { b[1] = 'A'; }, "not a BMP file"},
      {"empty", [](Bytes& b) { b.clear(); }, "not a BMP file"},
      {"text",
       [](Bytes& b) {
         b.assign({'h', 'e', 'l', 'l', 'o'});
       },
       "not a BMP file"},
      {"short header", [](Bytes& b) { b.resize(53); }, "the file ends inside its header"},
      {"OS/2 2.x header", [](Bytes& b) { Put32(b, 14, 64); },
       "unsupported information header of 64 bytes"},
      {"planes", [](Bytes& b) { Put16(b, 26, 2); }, "the header gives 2 planes instead of 1"},
      {"1 bit", [](Bytes& b) { Put16(b, 28, 1); }, "unsupported depth: 1 bits per pixel"},
      {"4 bits", [](Bytes& b) { Put16(b, 28, 4); }, "unsupported depth: 4 bits per pixel"},
      {"16 bits", [](Bytes& b) { Put16(b, 28, 16); }, "unsupported depth: 16 bits per pixel"},
      {"32 bits", [](Bytes& b) { Put16(b, 28, 32); }, "unsupported depth: 32 bits per pixel"},
      {"RLE4", [](Bytes& b) { Put32(b, 30, 2); }, "RLE4 compression is not supported"},
      {"RLE8 of 24 bits",
       [](Bytes& b) {
         // Compression 1 is RLE8, defined for 8-bit pixels, so the depth is raised to make the
         // pair invalid.
         Put16(b, 28, 24);
         Put32(b, 30, 1);
       },
       "RLE8 compression of 24-bit pixels is not supported"},
      {"RLE8 top-down",
       [](Bytes& b) {
         Put32(b, 30, 1);
         Put32(b, 22, static_cast<std::uint32_t>(-3));
       },
       "the header gives a negative height, which RLE8 pictures cannot have"},
      {"bit fields", [](Bytes& b) { Put32(b, 30, 3); }, "compression 3 is not supported"},
      {"pixels inside the palette", [](Bytes& b) { Put32(b, 10, 1062); },
       "the pixels at offset 1062 lie inside the palette of 256 entries, which ends at 1078"},
      {"pixels inside a palette of 250 entries", [](Bytes& b) { Put32(b, 46, 250); Put32(b, 10, 1050); },
       "the pixels at offset 1050 lie inside the palette of 250 entries, which ends at 1054"},
      {"pixels inside the headers", [](Bytes& b) { Put32(b, 10, 40); },
       "the pixels at offset 40 lie inside the headers, which end at 54"},
      {"palette too large", [](Bytes& b) { Put32(b, 46, 257); },
       "the palette has 257 entries, more than 256"},
      {"pixels past the end", [](Bytes& b) { Put32(b, 10, 5000); },
       "the file ends inside its palette"},
      {"index beyond the palette",
       [](Bytes& b) {
         Put32(b, 46, 2);  // the pixels stay at 1078, after the unused entries
         // Index 1 is valid in a palette of two entries, so the one byte set next is the only
         // offender.
         std::fill(b.begin() + 1078, b.end(), 1);
         // Rows start at 1078, 1086 and 1094, and the third is the top line, so byte 1095 is its
         // second pixel. The message counts lines and columns from 1.
         b[1078 + 16 + 1] = 2;  // the top line is stored last
       },
       "the pixel of line 1 and column 2 has the index 2, beyond the palette of 2 entries"},
      {"no columns", [](Bytes& b) { Put32(b, 18, 0); },
       "the header gives an empty picture of 0 x 3 pixels"},
      {"no lines", [](Bytes& b) { Put32(b, 22, 0); },
       "the header gives an empty picture of 5 x 0 pixels"},
      {"negative width", [](Bytes& b) { Put32(b, 18, static_cast<std::uint32_t>(-5)); },
       "the header gives a negative width: -5"},
      {"most negative height", [](Bytes& b) { Put32(b, 22, 0x80000000u); },
       "the header claims 5 x 2147483648 pixels, more than the file holds"},
      {"huge",
       [](Bytes& b) {
         // Both numbers fit in a signed 32-bit field, but their product, 4 * 10^18, would wrap in
         // 32-bit arithmetic and could then look small enough for the file.
         Put32(b, 18, 2000000000);
         Put32(b, 22, 2000000000);
       },
       "the header claims 2000000000 x 2000000000 pixels, more than the file holds"},
      {"too wide",
       [](Bytes& b) {
         // At 3 bytes a pixel one row takes 6442450941 bytes, so the row size alone already
         // exceeds 32 bits.
         Put32(b, 18, 0x7FFFFFFF);
         Put16(b, 28, 24);
         Put32(b, 10, 54);
       },
       "the header claims 2147483647 x 3 pixels, more than the file holds"},
      {"cut inside the palette", [](Bytes& b) { b.resize(600); }, "the file ends inside its palette"},
      {"no pixels", [](Bytes& b) { b.resize(1078); },
       "the header claims 5 x 3 pixels, more than the file holds"},
      {"one row short", [](Bytes& b) { b.erase(b.end() - 8, b.end()); },
       "the file ends inside its pixel rows"},
      {"one byte short", [](Bytes& b) { b.pop_back(); }, "the file ends inside its pixel rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh copy for each case, so that changes do not add up and an error belongs to one case.
    Bytes bytes = good;
    c.Change(bytes);
    const std::string path = Path("refused.bmp");
    WriteAll(path, bytes);
    const BmpReadResult read = ReadBmpFile(path);
    // EXPECT lets the remaining cases run after a failure, and the trace names the one that
    // failed.
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Error, c.Error);
  }
  // A file that ends inside its rows still tells the size its header gives.
  Bytes shortened = good;
  shortened.resize(shortened.size() - 1);
  WriteAll(Path("short.bmp"), shortened);
  const BmpReadResult cut = ReadBmpFile(Path("short.bmp"));
  EXPECT_EQ(cut.Size.Columns, 5);
  EXPECT_EQ(cut.Size.Lines, 3);
  // A missing file is reported through the result like bad content, not by an exception.
  const BmpReadResult missing = ReadBmpFile(Path("missing.bmp"));
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.Error, "the file cannot be opened");
}

// A row too long for a grid, in a file that does hold it (sparse, so it takes no disk space).
TEST_F(BmpFiles, ARowTooLongForAGridIsRefused) {
  // The source picture has one line, so the patched header describes a single row; cutting at 54
  // drops the palette, which 24-bit pixels do not need.
  Bytes header = Written8Bit(1, 1);
  header.resize(54);
  Put16(header, 28, 24);
  Put32(header, 10, 54);
  Put32(header, 18, 0x7FFFFFFF);
  const std::string path = Path("wide.bmp");
  WriteAll(path, header);
  // The error code overload does not throw, so a file system that cannot hold such a file leads to
  // a skip instead of a failed test.
  std::error_code failure;
  // 2147483647 * 3 = 6442450941 bytes, rounded up to 6442450944. The file must be this long: the
  // same width in a short file is refused for claiming more than the file holds, and the grid
  // limit would go untested.
  fs::resize_file(path, 54 + 6442450944ull, failure);  // one row of 2147483647 × 3 bytes, padded
  if (failure) GTEST_SKIP() << "no sparse file here";
  const BmpReadResult read = ReadBmpFile(path);
  EXPECT_FALSE(read);
  EXPECT_EQ(read.Error, "the picture is too large: 2147483647 x 1 pixels");
}

// Rows stored top-down (negative height) read with the top line first.
TEST_F(BmpFiles, TopDownRowsReadTopLineFirst) {
  const Bytes bottomUp = Written8Bit(5, 3);
  const std::size_t rowSize = 8;
  // Keeps the headers and the palette; only the sign of the height and the order of the rows will
  // differ between the two files.
  Bytes topDown(bottomUp.begin(), bottomUp.begin() + 1078);
  Put32(topDown, 22, static_cast<std::uint32_t>(-3));
  // The last stored row, at 1078 + 16, is the top line, so copying from row 2 down to row 0 puts
  // the top line first. Whole rows of 8 are moved, padding included.
  for (int row = 2; row >= 0; --row)
    topDown.insert(topDown.end(), bottomUp.begin() + 1078 + row * rowSize,
                   bottomUp.begin() + 1078 + (row + 1) * rowSize);
  WriteAll(Path("up.bmp"), bottomUp);
  WriteAll(Path("down.bmp"), topDown);
  const BmpReadResult up = ReadBmpFile(Path("up.bmp"));
  const BmpReadResult down = ReadBmpFile(Path("down.bmp"));
  ASSERT_TRUE(down) << down.Error;
  EXPECT_TRUE(down.TopDown);
  EXPECT_EQ(down.Size.Lines, 3);
  EXPECT_TRUE(SameCells(down.Grid, up.Grid));
}

// A 4 × 3 RLE8 picture with a palette of 4 entries and `data` for its pixels.
Bytes Rle8File(const Bytes& data) {
  // The pixels start at 70, after 54 header bytes and 4 palette entries of 4 bytes. The palette
  // stays zero because only indices are compared; valid indices are 0 to 3.
  Bytes file(70 + data.size(), 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<std::uint32_t>(70 + data.size()));
  Put32(file, 10, 70);
  Put32(file, 14, 40);
  Put32(file, 18, 4);
  Put32(file, 22, 3);
  Put16(file, 26, 1);
  Put16(file, 28, 8);
  Put32(file, 30, 1);
  Put32(file, 34, static_cast<std::uint32_t>(data.size()));
  Put32(file, 46, 4);
  std::copy(data.begin(), data.end(), file.begin() + 70);
  return file;
}

// A code is a count and a value; a count of zero introduces an end of line (0), an end of picture
// (1), a move (2), or that many stored pixels (3 or more). This is why the single 3 is written as
// a run.
TEST_F(BmpFiles, Rle8CodesFillTheLinesBottomUp) {
  // Bottom line: one 3, then 1 2 3 as they are (padded to 4 bytes), end of line. Next: two 2s,
  // end of line. Top line: a move one column right, two 1s, end of picture.
  WriteAll(Path("rle.bmp"), Rle8File({1, 3, 0, 3, 1, 2, 3, 0, 0, 0, 2, 2, 0, 0, 0, 2, 1, 0, 2, 1, 0, 1}));
  const BmpReadResult read = ReadBmpFile(Path("rle.bmp"));
  ASSERT_TRUE(read) << read.Error;
  EXPECT_EQ(read.BitsPerPixel, 8);
  EXPECT_FALSE(read.TopDown);
  // Cells that no code reaches read as 0: the last two of the middle line, the one skipped by the
  // move, and the last of the top line.
  EXPECT_TRUE(SameCells(read.Grid, GridOf({{0, 1, 1, 0}, {2, 2, 0, 0}, {3, 1, 2, 3}})));
}

TEST_F(BmpFiles, Rle8CodesThatReachOutsideThePictureAreRefused) {
  struct Case {
    const char* Name;
    Bytes Data;
    const char* Error;
  };
  const Case cases[] = {
      {"run past the line", {1, 0, 4, 1, 0, 1}, "RLE8 pixels go past the end of a line"},
      {"stored pixels past the line", {0, 5, 1, 1, 1, 1, 1, 0, 0, 1},
       "RLE8 pixels go past the end of a line"},
      {"move right", {2, 1, 0, 2, 3, 0, 0, 1}, "an RLE8 move goes outside the picture"},
      {"move up", {0, 2, 0, 4, 0, 1}, "an RLE8 move goes outside the picture"},
      {"above the top line", {0, 0, 0, 0, 0, 0, 1, 1, 0, 1}, "RLE8 pixels lie above the top line"},
      {"no end of picture", {2, 1}, "the file ends inside its RLE8 pixels"},
      {"cut inside stored pixels", {0, 3, 1}, "the file ends inside its RLE8 pixels"},
      {"cut inside a move", {0, 2, 1}, "the file ends inside its RLE8 pixels"},
      {"index beyond the palette", {1, 2, 1, 4, 0, 1},
       "the pixel of line 3 and column 2 has the index 4, beyond the palette of 4 entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteAll(Path("rle.bmp"), Rle8File(c.Data));
    const BmpReadResult read = ReadBmpFile(Path("rle.bmp"));
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Error, c.Error);
  }
}

// ---- Files written by other programs ----

struct SuiteEntry {
  std::string File;
  // Within this struct the name means the file size and hides the vector alias of the same name.
  std::int64_t Bytes = 0;
};

// Starts with one empty field, so an empty line gives one field and neighbouring tabs give empty
// ones: a, tab, tab, b becomes three fields. Carriage returns are dropped, so a manifest with
// Windows line ends gives the same fields.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == '\t')
      fields.emplace_back();
    else if (c != '\r')
      fields.back() += c;
  }
  return fields;
}

// A manifest that cannot be opened gives an empty list; the test that uses it compares the count
// first.
std::vector<SuiteEntry> SuiteManifest() {
  std::ifstream in(TestData / "bmpsuite" / "MANIFEST.tsv");
  std::vector<SuiteEntry> entries;
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    // Skips blank or incomplete lines. Only the first two fields are used, the path relative to
    // the suite folder and the size in bytes.
    if (f.size() < 9) continue;
    entries.push_back({f[0], text::ParseInt(f[1]).Value});
  }
  return entries;
}

// FNV-1a over the bytes of the grid, line 0 first.
std::uint64_t HashOf(const ByteGrid& grid) {
  // The order is XOR first, then multiply, and the product wraps modulo 2^64 as unsigned
  // arithmetic defines. The width does not enter the hash, so the same bytes cut into other lines
  // would give the same value; the caller compares the size separately.
  std::uint64_t hash = 14695981039346656037ull;
  for (int line = 0; line < grid.Lines(); ++line)
    for (int column = 0; column < grid.Columns(); ++column) {
      hash ^= grid[line][column];
      hash *= 1099511628211ull;
    }
  return hash;
}

// The files of the suite that are read, with the hash of their grid. For 8-bit pictures it
// is the hash of the indices that GDAL 3.6.2 reads (`gdal_translate -of ENVI`, top line
// first), except for the four that GDAL does not open: g/pal8v4.bmp and g/pal8v5.bmp, whose
// pixel bytes are those of g/pal8.bmp, q/pal8os2-hs.bmp, and q/pal8rlecut.bmp, whose RLE8
// data ends early (the pixels it never reaches are index 0). For 24-bit pictures it is the
// hash of their blue, green and red bytes, those of g/rgb24.bmp but for q/rgb24prof2.bmp.
struct ReadSuiteFile {
  const char* File;
  int Bits;
  // Lines first: {64, 127} is a picture 127 pixels wide and 64 high.
  RasterSize Size;
  std::uint64_t Hash;
};

// One value serves many entries because those files hold the same indices in different containers:
// other headers, row orders, compression or palette lengths must not change the grid.
constexpr std::uint64_t SuitePicture = 0xc794aa27e9d405d7;
constexpr std::uint64_t SuiteColourPicture = 0x02b2eb409fb10057;
// A suite file that is not listed here must be refused, so a reader that learns another format
// needs new rows here, or the suite test fails.
constexpr ReadSuiteFile SuiteFilesRead[] = {
    {"g/pal8-0.bmp", 8, {64, 127}, SuitePicture},
    {"g/pal8.bmp", 8, {64, 127}, SuitePicture},  // 252 palette entries
    {"g/pal8gs.bmp", 8, {64, 127}, 0x8e313729839e20b4},
    {"g/pal8nonsquare.bmp", 8, {32, 127}, 0x38e5a09756133521},
    {"g/pal8os2.bmp", 8, {64, 127}, SuitePicture},  // 12-byte core header, 3-byte entries
    {"g/pal8rle.bmp", 8, {64, 127}, SuitePicture},
    {"g/pal8topdown.bmp", 8, {64, 127}, SuitePicture},
    {"g/pal8v4.bmp", 8, {64, 127}, SuitePicture},  // 108-byte header
    {"g/pal8v5.bmp", 8, {64, 127}, SuitePicture},  // 124-byte header
    {"g/pal8w124.bmp", 8, {61, 124}, 0xd137a2c34775b328},
    {"g/pal8w125.bmp", 8, {62, 125}, 0x62aef64a43b2c90e},
    {"g/pal8w126.bmp", 8, {63, 126}, 0xf5fa908af9671cd2},
    {"q/pal8offs.bmp", 8, {64, 127}, SuitePicture},  // a gap after the palette
    {"q/pal8os2-hs.bmp", 8, {64, 127}, SuitePicture},
    {"q/pal8os2-sz.bmp", 8, {64, 127}, SuitePicture},
    {"q/pal8os2v2-40sz.bmp", 8, {64, 127}, SuitePicture},
    {"q/pal8rlecut.bmp", 8, {64, 127}, 0x217cdcdd9306a2d0},
    {"q/pal8rletrns.bmp", 8, {64, 127}, 0xb30b2055ed083277},  // RLE8 moves
    {"g/rgb24.bmp", 24, {64, 127}, SuiteColourPicture},
    {"g/rgb24pal.bmp", 24, {64, 127}, SuiteColourPicture},
    {"q/rgb24largepal.bmp", 24, {64, 127}, SuiteColourPicture},
    {"q/rgb24lprof.bmp", 24, {64, 127}, SuiteColourPicture},
    {"q/rgb24prof.bmp", 24, {64, 127}, SuiteColourPicture},
    {"q/rgb24prof2.bmp", 24, {64, 127}, 0xe0e41a444374d8b9},
};

// A null result means that the file has to be refused. Otherwise the pointer goes into the
// constant table and stays valid. The comparison is by text, since one side is a std::string.
const ReadSuiteFile* SuiteFileRead(const std::string& file) {
  for (const ReadSuiteFile& read : SuiteFilesRead)
    if (file == read.File) return &read;
  return nullptr;
}

// Every file of the suite is either read as the table above says or refused with a reason;
// every bad file (b/) is refused.
TEST(BmpSuite, EveryFileIsReadAsTheTableSaysOrRefusedWithAReason) {
  const std::vector<SuiteEntry> entries = SuiteManifest();
  // Without this check an unreadable or shortened manifest would leave little or nothing to test.
  ASSERT_EQ(entries.size(), 91u);
  int readCount = 0;
  for (const SuiteEntry& e : entries) {
    SCOPED_TRACE(e.File);
    const std::string path = (TestData / "bmpsuite" / e.File).string();
    // A changed or truncated test file is found here, before its content can be blamed on the
    // reader.
    ASSERT_EQ(static_cast<std::int64_t>(fs::file_size(path)), e.Bytes);
    const BmpReadResult read = ReadBmpFile(path);
    const ReadSuiteFile* expected = SuiteFileRead(e.File);
    // Fails both ways: when a listed file is refused and when an unlisted one is read.
    ASSERT_EQ(static_cast<bool>(read), expected != nullptr) << read.Error;
    if (!expected) {
      EXPECT_NE(read.Error, "");
      continue;
    }
    ++readCount;
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.BitsPerPixel, expected->Bits);
    EXPECT_EQ(read.Size, expected->Size);
    // The grid is as wide as the row in bytes: 127 pixels of 24 bits give 381 columns.
    EXPECT_TRUE(read.Grid.HasSize({expected->Size.Lines, expected->Size.Columns * expected->Bits / 8}));
    EXPECT_EQ(HashOf(read.Grid), expected->Hash) << std::hex << HashOf(read.Grid);
  }
  // Catches a table row whose name matches no manifest entry; it would never be looked up and its
  // hash never compared.
  EXPECT_EQ(readCount, static_cast<int>(std::size(SuiteFilesRead)));
}

TEST(BmpSuite, RefusalsNameTheReason) {
  struct Case {
    const char* File;
    const char* Error;
  };
  // The order of the checks shows here as well: b/badwidth.bmp is refused for its depth of 1 bit,
  // not for its width. For q/pal8os2sp.bmp the palette end is 14 + 12 + 256 * 3 = 794, because the
  // short core header goes with 3-byte entries.
  for (const Case c : {
           Case{"b/reallybig.bmp",
                "the header claims 3000000 x 2000000 pixels, more than the file holds"},
           Case{"b/badpalettesize.bmp", "the palette has 305402420 entries, more than 256"},
           Case{"b/pal8badindex.bmp",
                "the pixel of line 1 and column 9 has the index 102, beyond the palette of 101 "
                "entries"},
           Case{"b/badrle.bmp", "RLE8 pixels go past the end of a line"},
           Case{"b/badrlebis.bmp", "an RLE8 move goes outside the picture"},
           Case{"b/badrleter.bmp", "an RLE8 move goes outside the picture"},
           Case{"b/rletopdown.bmp",
                "the header gives a negative height, which RLE8 pictures cannot have"},
           Case{"b/badheadersize.bmp", "unsupported information header of 66 bytes"},
           Case{"b/badbitcount.bmp", "unsupported depth: 30000 bits per pixel"},
           Case{"g/pal4.bmp", "unsupported depth: 4 bits per pixel"},
           Case{"b/badwidth.bmp", "unsupported depth: 1 bits per pixel"},
           Case{"q/rgb32fakealpha.bmp", "unsupported depth: 32 bits per pixel"},
           Case{"q/pal8os2sp.bmp",
                "the pixels at offset 782 lie inside the palette of 256 entries, which ends at "
                "794"},
           Case{"q/pal8oversizepal.bmp", "the palette has 300 entries, more than 256"},
           Case{"q/pal8os2v2.bmp", "unsupported information header of 64 bytes"},
           Case{"x/ba-bm.bmp", "not a BMP file"},
       }) {
    SCOPED_TRACE(c.File);
    const BmpReadResult read = ReadBmpFile((TestData / "bmpsuite" / c.File).string());
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Error, c.Error);
  }
}

// Line `line` of the grid against the bytes of its row in the file, bottom-up.
::testing::AssertionResult LineMatchesFile(const BmpReadResult& read, const Bytes& file, int line,
                                           std::size_t offset, std::size_t rowSize) {
  const std::size_t at = offset + static_cast<std::size_t>(read.Size.Lines - 1 - line) * rowSize;
  // Runs over the bytes of the grid, so padding is not compared; at() throws if the file is
  // shorter than expected.
  for (int i = 0; i < read.Grid.Columns(); ++i)
    if (read.Grid[line][i] != file.at(at + i))
      return ::testing::AssertionFailure() << "line " << line << " byte " << i;
  return ::testing::AssertionSuccess();
}

TEST(BmpSuite, PalettedAndColourPicturesReadAsStored) {
  const fs::path folder = TestData / "bmpsuite" / "g";
  const BmpReadResult pal8 = ReadBmpFile((folder / "pal8-0.bmp").string());
  ASSERT_TRUE(pal8) << pal8.Error;
  const Bytes pal8File = ReadAll(folder / "pal8-0.bmp");
  const BmpReadResult rgb24 = ReadBmpFile((folder / "rgb24.bmp").string());
  ASSERT_TRUE(rgb24) << rgb24.Error;
  const Bytes rgb24File = ReadAll(folder / "rgb24.bmp");
  EXPECT_EQ(rgb24.Grid.Columns(), 127 * 3);
  for (const int line : {0, 1, 31, 63}) {
    EXPECT_TRUE(LineMatchesFile(pal8, pal8File, line, 1078, 128));
    EXPECT_TRUE(LineMatchesFile(rgb24, rgb24File, line, 54, 384));
  }
}

// g/pal8topdown.bmp holds the rows of g/pal8.bmp (the same indices as g/pal8-0.bmp) top-down
// behind a palette of 252 entries. Completed to 256 entries it reads as g/pal8-0.bmp.
TEST_F(BmpFiles, TheSuitesTopDownPictureReadsLikeItsBottomUpTwin) {
  const fs::path folder = TestData / "bmpsuite" / "g";
  Bytes file = ReadAll(folder / "pal8topdown.bmp");
  // The edits below depend on this layout: 54 + 252 * 4 = 1062. If the test file had another
  // offset, the insertion would land in the wrong place.
  ASSERT_EQ(Get32(file, 10), 1062u);
  // Four empty entries of 4 bytes move the pixels to 1078, so the pixel offset has to be moved
  // along with them.
  file.insert(file.begin() + 1062, 16, 0);
  Put32(file, 10, 1078);
  Put32(file, 46, 0);  // colours used: all 256
  WriteAll(Path("topdown.bmp"), file);

  const BmpReadResult topDown = ReadBmpFile(Path("topdown.bmp"));
  ASSERT_TRUE(topDown) << topDown.Error;
  EXPECT_TRUE(topDown.TopDown);
  const BmpReadResult bottomUp = ReadBmpFile((folder / "pal8-0.bmp").string());
  EXPECT_TRUE(SameCells(topDown.Grid, bottomUp.Grid));
}

TEST(GdalBmp, EightBitPaletteReadsAsTheCellsOfTheSameGrid) {
  const BmpReadResult read = ReadBmpFile((TestData / "gdal-bmp" / "8bit_pal.bmp").string());
  ASSERT_TRUE(read) << read.Error;
  ASSERT_EQ(read.Size.Columns, 20);
  ASSERT_EQ(read.Size.Lines, 20);

  // byte.tif.grd: five header lines of a keyword and a number, then the rows, top line first.
  const Bytes grd = ReadAll(TestData / "gdal-aaigrid" / "byte.tif.grd");
  // The variable shares its name with the namespace of the number parser. That works because a
  // name before :: is not looked up among variables.
  const std::string text(grd.begin(), grd.end());
  std::size_t at = 0;
  std::int64_t header[5] = {};
  for (std::int64_t& value : header) {
    // Finds the start of the keyword, then the first blank after it. Parsing begins at that blank,
    // so it relies on ParseInt skipping leading spaces.
    at = text.find_first_of(" \t", text.find_first_not_of(" \t\r\n", at));
    const text::ParsedInt parsed = text::ParseInt(text, at);
    ASSERT_TRUE(parsed.Ok);
    value = parsed.Value;
    // Jumps to the line end, so anything after the parsed integer, such as decimals, is ignored.
    at = text.find('\n', parsed.End);
  }
  ASSERT_EQ(header[0], 20);  // ncols
  ASSERT_EQ(header[1], 20);  // nrows
  ByteGrid cells = NewByteGrid({20, 20});
  std::int64_t sum = 0;
  for (int line = 0; line < 20; ++line)
    for (int column = 0; column < 20; ++column) {
      const text::ParsedInt parsed = text::ParseInt(text, at);
      ASSERT_TRUE(parsed.Ok);
      // Each number continues where the last one ended, whatever line breaks lie between, so the
      // layout of the rows in the text does not matter.
      at = parsed.End;
      cells[line][column] = static_cast<std::uint8_t>(parsed.Value);
      sum += parsed.Value;
    }
  // Checks the text parsing on its own, using the full values before they are cut to bytes, so a
  // slip there is not mistaken for a fault in the BMP reader.
  EXPECT_EQ(sum, 50706);
  EXPECT_TRUE(SameCells(read.Grid, cells));
}

TEST(GdalBmp, TwentyFourBitRowsSkipTheirPadding) {
  const fs::path path = TestData / "gdal-bmp" / "24bit.bmp";
  const BmpReadResult read = ReadBmpFile(path.string());
  ASSERT_TRUE(read) << read.Error;
  EXPECT_EQ(read.Size.Columns, 542);
  EXPECT_EQ(read.Size.Lines, 612);
  EXPECT_EQ(read.BitsPerPixel, 24);
  EXPECT_EQ(read.Grid.Columns(), 542 * 3);
  EXPECT_EQ(read.Grid.Lines(), 612);
  const Bytes file = ReadAll(path);
  for (const int line : {0, 1, 305, 610, 611})
    EXPECT_TRUE(LineMatchesFile(read, file, line, 54, 1628));  // 1626 bytes and 2 of padding
}

TEST(GdalBmp, FewerBitsPerPixelAreRefused) {
  for (const char* name : {"4bit_pal.bmp", "1bit.bmp"}) {
    SCOPED_TRACE(name);
    const BmpReadResult read = ReadBmpFile((TestData / "gdal-bmp" / name).string());
    EXPECT_FALSE(read);
    // Only the start is compared, since the two files have different depths and so different
    // endings.
    EXPECT_EQ(read.Error.rfind("unsupported depth: ", 0), 0u) << read.Error;
  }
}

// Two files written by GDAL from one DEM: an 8-bit palette index and a 24-bit gray per cell,
// with 3 and 1 padding bytes per row.
TEST(RealDemBmp, EightAndTwentyFourBitCopiesAgree) {
  const BmpReadResult gray = ReadBmpFile((TestData / "real-dem" / "volcano_8bit.bmp").string());
  const BmpReadResult colour = ReadBmpFile((TestData / "real-dem" / "volcano_rgb24.bmp").string());
  ASSERT_TRUE(gray) << gray.Error;
  ASSERT_TRUE(colour) << colour.Error;
  EXPECT_EQ(gray.Size.Columns, 61);
  EXPECT_EQ(gray.Size.Lines, 87);
  // The sizes are asserted because the loops below index both grids with the bounds of the gray
  // one.
  ASSERT_EQ(colour.Size.Columns, gray.Size.Columns);
  ASSERT_EQ(colour.Size.Lines, gray.Size.Lines);
  std::int64_t sum = 0;
  for (int line = 0; line < gray.Size.Lines; ++line)
    for (int column = 0; column < gray.Size.Columns; ++column) {
      const std::uint8_t value = gray.Grid[line][column];
      sum += value;
      // The three bytes of a gray pixel are equal, so their order does not matter: pixel 2 of a
      // line sits in columns 6, 7 and 8. A padding error in either file would shift its lines and
      // break the match.
      for (int k = 0; k < 3; ++k) ASSERT_EQ(colour.Grid[line][3 * column + k], value);
    }
  EXPECT_EQ(sum, 690907);  // the sum of the DEM's altitudes
}

}  // namespace
