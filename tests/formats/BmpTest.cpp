#include "formats/Bmp.h"

#include <gtest/gtest.h>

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

const fs::path TestData = QUARRIX_TESTDATA_DIR;

Bytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t Get32(const Bytes& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
void Put16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

ByteGrid GridOf(const std::vector<Bytes>& lines) {
  ByteGrid grid = NewByteGrid({static_cast<std::int32_t>(lines.size()),
                               static_cast<std::int32_t>(lines.at(0).size())});
  for (std::size_t line = 0; line < lines.size(); ++line)
    for (std::size_t column = 0; column < lines[line].size(); ++column)
      grid[line][column] = lines[line][column];
  return grid;
}

ByteGrid RandomGrid(int columns, int lines, unsigned seed) {
  std::mt19937 random(seed);
  ByteGrid grid = NewByteGrid({lines, columns});
  for (int line = 0; line < lines; ++line)
    for (int column = 0; column < columns; ++column)
      grid[line][column] = static_cast<std::uint8_t>(random());
  return grid;
}

::testing::AssertionResult SameCells(const ByteGrid& a, const ByteGrid& b) {
  if (!a || !b) return ::testing::AssertionFailure() << "a grid is missing";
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

class BmpFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("quarrix-bmp-" + std::string(info->name()) + "-" +
                                        std::to_string(std::random_device()()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A written file of `columns` × `lines` 8-bit pixels, as bytes.
  Bytes Written8Bit(int columns, int lines) {
    const std::string path = Path("source.bmp");
    EXPECT_TRUE(
        WriteBmpFile(path, RandomGrid(columns, lines, 7), {lines, columns}, ImageKind::Gray).Ok);
    return ReadAll(path);
  }

  fs::path dir_;
};

TEST_F(BmpFiles, OnePixelPictureIsWrittenByteForByte) {
  const std::string path = Path("one.bmp");
  ASSERT_TRUE(WriteBmpFile(path, GridOf({{77}}), {1, 1}, ImageKind::Gray).Ok);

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
  Put32(expected, 38, 10000);
  Put32(expected, 42, 10000);
  for (int i = 0; i < 256; ++i)
    for (int k = 0; k < 3; ++k) expected[54 + 4 * i + k] = static_cast<std::uint8_t>(i);
  expected[1078] = 77;
  EXPECT_EQ(ReadAll(path), expected);
}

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
    const std::uint32_t offset = c.Kind == Colour ? 54 : 1078;
    EXPECT_EQ(file.size(), offset + 3u * c.RowSize);
    EXPECT_EQ(Get32(file, 2), file.size());
    EXPECT_EQ(Get32(file, 10), offset);
    EXPECT_EQ(Get32(file, 34), 3u * c.RowSize);
    EXPECT_EQ(file[28], 8 * bytesPerPixel);
    for (int row = 0; row < height; ++row)
      for (int pad = c.Width * bytesPerPixel; pad < c.RowSize; ++pad)
        EXPECT_EQ(file[offset + row * c.RowSize + pad], 0);
  }
}

TEST_F(BmpFiles, TheLastLineIsStoredFirst) {
  const std::string path = Path("order.bmp");
  ASSERT_TRUE(WriteBmpFile(path, GridOf({{1, 2, 3}, {4, 5, 6}}), {2, 3}, ImageKind::Gray).Ok);
  const Bytes file = ReadAll(path);
  ASSERT_EQ(file.size(), 1078u + 8);
  EXPECT_EQ(Bytes(file.begin() + 1078, file.end()), (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
}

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
  EXPECT_EQ(Bytes(file.begin() + 54 + 4 * 10, file.begin() + 54 + 4 * 11), (Bytes{0, 245, 10, 0}));

  const BmpReadResult read = ReadBmpFile(path);
  ASSERT_TRUE(read) << read.Error;
  EXPECT_TRUE(SameCells(read.Grid, grid));
}

TEST_F(BmpFiles, FailedWritesAreReported) {
  const ByteGrid grid = RandomGrid(6, 2, 3);
  using enum ImageKind;
  EXPECT_TRUE(WriteBmpFile(Path("fits24.bmp"), grid, {2, 2}, Colour).Ok);
  struct Case {
    const char* Name;
    const ByteGrid& Grid;
    RasterSize Size;
    ImageKind Kind;
    const char* Reason;
  };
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
    EXPECT_FALSE(fs::exists(Path(c.Name)));
  }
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
  const Bytes good = Written8Bit(5, 3);
  struct Case {
    const char* Name;
    std::function<void(Bytes&)> Change;
    const char* Error;
  };
  const Case cases[] = {
      {"signature", [](Bytes& b) { b[1] = 'A'; }, "not a BMP file"},
      {"empty", [](Bytes& b) { b.clear(); }, "not a BMP file"},
      {"text",
       [](Bytes& b) {
         b.assign({'h', 'e', 'l', 'l', 'o'});
       },
       "not a BMP file"},
      {"short header", [](Bytes& b) { b.resize(53); }, "the file ends inside its header"},
      {"OS/2 header", [](Bytes& b) { Put32(b, 14, 12); },
       "unsupported information header of 12 bytes"},
      {"1 bit", [](Bytes& b) { Put16(b, 28, 1); }, "unsupported depth: 1 bits per pixel"},
      {"4 bits", [](Bytes& b) { Put16(b, 28, 4); }, "unsupported depth: 4 bits per pixel"},
      {"16 bits", [](Bytes& b) { Put16(b, 28, 16); }, "unsupported depth: 16 bits per pixel"},
      {"32 bits", [](Bytes& b) { Put16(b, 28, 32); }, "unsupported depth: 32 bits per pixel"},
      {"RLE8", [](Bytes& b) { Put32(b, 30, 1); }, "RLE compression is not supported"},
      {"bit fields", [](Bytes& b) { Put32(b, 30, 3); }, "compression 3 is not supported"},
      {"short palette", [](Bytes& b) { Put32(b, 10, 1062); },
       "unsupported 8-bit layout: pixels at offset 1062 instead of 1078"},
      {"24 bits after a palette", [](Bytes& b) { Put16(b, 28, 24); },
       "unsupported 24-bit layout: pixels at offset 1078 instead of 54"},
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
         Put32(b, 18, 2000000000);
         Put32(b, 22, 2000000000);
       },
       "the header claims 2000000000 x 2000000000 pixels, more than the file holds"},
      {"too wide",
       [](Bytes& b) {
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
    Bytes bytes = good;
    c.Change(bytes);
    const std::string path = Path("refused.bmp");
    WriteAll(path, bytes);
    const BmpReadResult read = ReadBmpFile(path);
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
  const BmpReadResult missing = ReadBmpFile(Path("missing.bmp"));
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.Error, "the file cannot be opened");
}

// A row too long for a grid, in a file that does hold it (sparse, so it takes no disk space).
TEST_F(BmpFiles, ARowTooLongForAGridIsRefused) {
  Bytes header = Written8Bit(1, 1);
  header.resize(54);
  Put16(header, 28, 24);
  Put32(header, 10, 54);
  Put32(header, 18, 0x7FFFFFFF);
  const std::string path = Path("wide.bmp");
  WriteAll(path, header);
  std::error_code failure;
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
  Bytes topDown(bottomUp.begin(), bottomUp.begin() + 1078);
  Put32(topDown, 22, static_cast<std::uint32_t>(-3));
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

// ---- Files written by other programs ----

struct SuiteEntry {
  std::string File;
  std::int64_t Bytes = 0, Offset = 0, InfoSize = 0, Width = 0, Height = 0, Bits = 0,
               Compression = 0;
  std::string Signature;
  bool Known = true;  // every field is a number

  // What the reader's rules make of the header fields.
  bool Readable() const {
    if (!Known || Signature != "BM" || InfoSize < 40 || Compression != 0) return false;
    if (!((Bits == 8 && Offset == 1078) || (Bits == 24 && Offset == 54))) return false;
    if (Width <= 0 || Height == 0) return false;
    const std::int64_t lines = Height < 0 ? -Height : Height;
    const std::int64_t rowSize = (Width * (Bits / 8) + 3) / 4 * 4;
    return Offset + rowSize * lines <= Bytes;
  }
};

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

std::vector<SuiteEntry> SuiteManifest() {
  std::ifstream in(TestData / "bmpsuite" / "MANIFEST.tsv");
  std::vector<SuiteEntry> entries;
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() < 9) continue;
    SuiteEntry e;
    e.File = f[0];
    e.Signature = f[2];
    std::int64_t* numbers[] = {&e.Bytes, nullptr,   &e.Offset, &e.InfoSize,
                               &e.Width, &e.Height, &e.Bits,   &e.Compression};
    for (std::size_t i = 1; i < 9; ++i) {
      if (!numbers[i - 1]) continue;
      const text::ParsedInt parsed = text::ParseInt(f[i]);
      e.Known = e.Known && parsed.Ok;
      *numbers[i - 1] = parsed.Value;
    }
    entries.push_back(e);
  }
  return entries;
}

TEST(BmpSuite, EveryFileIsReadOrRefusedAsItsHeaderSays) {
  const std::vector<SuiteEntry> entries = SuiteManifest();
  ASSERT_EQ(entries.size(), 91u);
  int readCount = 0;
  for (const SuiteEntry& e : entries) {
    SCOPED_TRACE(e.File);
    const std::string path = (TestData / "bmpsuite" / e.File).string();
    ASSERT_EQ(static_cast<std::int64_t>(fs::file_size(path)), e.Bytes);
    const BmpReadResult read = ReadBmpFile(path);
    ASSERT_EQ(static_cast<bool>(read), e.Readable()) << read.Error;
    if (!read) {
      EXPECT_NE(read.Error, "");
      continue;
    }
    ++readCount;
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Size.Columns, e.Width);
    EXPECT_EQ(read.Size.Lines, e.Height < 0 ? -e.Height : e.Height);
    EXPECT_EQ(read.BitsPerPixel, e.Bits);
    EXPECT_EQ(read.Grid.Columns(), e.Width * e.Bits / 8);
    EXPECT_EQ(read.Grid.Lines(), read.Size.Lines);
  }
  EXPECT_EQ(readCount, 2);  // g/pal8-0.bmp and g/rgb24.bmp
}

TEST(BmpSuite, RefusalsNameTheReason) {
  struct Case {
    const char* File;
    const char* Error;
  };
  for (const Case c : {
           Case{"b/reallybig.bmp",
                "the header claims 3000000 x 2000000 pixels, more than the file holds"},
           Case{"g/pal8rle.bmp", "RLE compression is not supported"},
           Case{"g/pal4.bmp", "unsupported depth: 4 bits per pixel"},
           Case{"g/pal8.bmp", "unsupported 8-bit layout: pixels at offset 1062 instead of 1078"},
           Case{"g/rgb24pal.bmp", "unsupported 24-bit layout: pixels at offset 1078 instead of 54"},
           Case{"g/pal8os2.bmp", "unsupported information header of 12 bytes"},
           Case{"b/badwidth.bmp", "unsupported depth: 1 bits per pixel"},
           Case{"q/rgb32fakealpha.bmp", "unsupported depth: 32 bits per pixel"},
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
  ASSERT_EQ(Get32(file, 10), 1062u);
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
  const std::string text(grd.begin(), grd.end());
  std::size_t at = 0;
  std::int64_t header[5] = {};
  for (std::int64_t& value : header) {
    at = text.find_first_of(" \t", text.find_first_not_of(" \t\r\n", at));
    const text::ParsedInt parsed = text::ParseInt(text, at);
    ASSERT_TRUE(parsed.Ok);
    value = parsed.Value;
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
      at = parsed.End;
      cells[line][column] = static_cast<std::uint8_t>(parsed.Value);
      sum += parsed.Value;
    }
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
  ASSERT_EQ(colour.Size.Columns, gray.Size.Columns);
  ASSERT_EQ(colour.Size.Lines, gray.Size.Lines);
  std::int64_t sum = 0;
  for (int line = 0; line < gray.Size.Lines; ++line)
    for (int column = 0; column < gray.Size.Columns; ++column) {
      const std::uint8_t value = gray.Grid[line][column];
      sum += value;
      for (int k = 0; k < 3; ++k) ASSERT_EQ(colour.Grid[line][3 * column + k], value);
    }
  EXPECT_EQ(sum, 690907);  // the sum of the DEM's altitudes
}

}  // namespace
