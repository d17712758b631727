// The tiles of a picture written into a TIFF structure made with none: what structures are
// taken, and where the tiles and their tables land in classic TIFF and BigTIFF.

#include "formats/TiffTiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "formats/SafeOutput.h"
#include "raster/Parallel.h"
#include "support/ScratchFolder.h"

namespace {

// A field of a directory: its type (3 SHORT, 4 LONG, 16 LONG8) and values.
struct Field {
  std::uint16_t Type = 3;
  // Held at 64 bits whatever the type says. TiffOf narrows each value to the type's width as it
  // writes, so changing only Type still gives a well-formed entry.
  std::vector<std::uint64_t> Values;
};
using Fields = std::map<std::uint16_t, Field>;

// The fields of an empty tiled picture as the writer expects them.
Fields EmptyPicture(RasterSize size, int bands, RasterSize tile, bool big) {
  // Rounds up in both directions, so a cut tile at the edge counts as a whole one: 300 lines by
  // 520 columns in tiles of 256 gives 3 across times 2 down, 6 tiles. Both tables get that many
  // zeros, zero meaning not yet written.
  const std::uint64_t tiles = static_cast<std::uint64_t>((size.Columns + tile.Columns - 1) / tile.Columns) *
                              static_cast<std::uint64_t>((size.Lines + tile.Lines - 1) / tile.Lines);
  const std::uint16_t offsetType = big ? 16 : 4;
  return {{256, {3, {static_cast<std::uint64_t>(size.Columns)}}},
          {257, {3, {static_cast<std::uint64_t>(size.Lines)}}},
          {258, {3, std::vector<std::uint64_t>(static_cast<std::size_t>(bands), 8)}},
          {259, {3, {8}}},
          {262, {3, {bands == 1 ? 1u : 2u}}},
          {277, {3, {static_cast<std::uint64_t>(bands)}}},
          {284, {3, {1}}},
          {317, {3, {2}}},
          {322, {3, {static_cast<std::uint64_t>(tile.Columns)}}},
          {323, {3, {static_cast<std::uint64_t>(tile.Lines)}}},
          {324, {offsetType, std::vector<std::uint64_t>(tiles, 0)}},
          {325, {4, std::vector<std::uint64_t>(tiles, 0)}}};
}

// Stores the lowest byte first, whatever the byte order of the machine. Writing past the end grows
// the buffer with zeros, so parts may be laid down out of order and gaps read as zero.
void Put(std::vector<std::uint8_t>& bytes, std::size_t at, int width, std::uint64_t value) {
  if (bytes.size() < at + static_cast<std::size_t>(width)) bytes.resize(at + static_cast<std::size_t>(width));
  for (int i = 0; i < width; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The inverse of Put: starting at the highest byte, each step shifts the earlier ones up. It
// checks no bounds, so the caller must know that the bytes are there.
std::uint64_t Get(const std::vector<std::uint8_t>& bytes, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

int Width(std::uint16_t type) { return type == 3 ? 2 : type == 4 ? 4 : 8; }

// A little-endian TIFF of one directory (two with `second`) holding the fields; values that
// do not fit in their entry follow the directory.
std::vector<std::uint8_t> TiffOf(const Fields& fields, bool big, bool second = false) {
  const int offset = big ? 8 : 4;
  // An entry is tag (2), type (2), count and value slot, the last two as wide as an offset:
  // 2+2+4+4 = 12 or 2+2+8+8 = 20.
  const std::size_t entry = big ? 20 : 12;
  std::vector<std::uint8_t> bytes = {'I', 'I'};
  Put(bytes, 2, 2, big ? 43 : 42);
  if (big) {
    // BigTIFF states its offset size, 8, and a zero word before the directory offset, which puts
    // that offset at byte 8 rather than 4.
    Put(bytes, 4, 2, 8);
    Put(bytes, 6, 2, 0);
  }
  const std::size_t directory = big ? 16 : 8;
  Put(bytes, big ? 8 : 4, offset, directory);
  Put(bytes, directory, big ? 8 : 2, fields.size());
  const std::size_t entries = directory + (big ? 8 : 2);
  // First free byte after the entries and the pointer to the next directory. With 12 fields in
  // classic TIFF that is 8 + 2 + 144 + 4 = 158.
  std::size_t values = entries + fields.size() * entry + static_cast<std::size_t>(offset);
  // Zero ends the chain of directories; anything else announces another one.
  Put(bytes, values - static_cast<std::size_t>(offset), offset, second ? values : 0);
  if (second) values += 64;  // room for the second directory, which is never read
  std::size_t at = entries;
  // The map yields tags in ascending order, which TIFF asks of a directory's entries.
  for (const auto& [tag, field] : fields) {
    Put(bytes, at, 2, tag);
    Put(bytes, at + 2, 2, field.Type);
    Put(bytes, at + 4, offset, field.Values.size());
    const int width = Width(field.Type);
    std::size_t into = at + 4 + static_cast<std::size_t>(offset);
    // The slot holds the values themselves if they fit, else the offset to them. Three SHORTs take
    // 6 bytes, so the bits per sample of three bands lie outside the entry in classic TIFF but
    // inside it in BigTIFF.
    if (field.Values.size() * static_cast<std::size_t>(width) > static_cast<std::size_t>(offset)) {
      Put(bytes, into, offset, values);
      into = values;
      values += field.Values.size() * static_cast<std::size_t>(width);
    } else {
      // Clears the whole slot first, since a single SHORT fills just part of it.
      Put(bytes, into, offset, 0);
    }
    for (std::size_t i = 0; i < field.Values.size(); ++i)
      Put(bytes, into + i * static_cast<std::size_t>(width), width, field.Values[i]);
    at += entry;
  }
  // Keeps the space set aside for a second directory even when no values were placed after it.
  bytes.resize(std::max(bytes.size(), values));
  return bytes;
}

// Each case spoils one thing in a structure that is otherwise accepted, so a refusal can be put
// down to that change.
TEST(TiffTiles, TakeOnlyAnEmptyTiledPictureOfTheSizeAndBandsGiven) {
  const RasterSize size{300, 520};
  const RasterSize tile{256, 256};
  struct Case {
    const char* What;
    void (*Change)(Fields&);
    bool Second = false;
  };
  // The tables hold 6 tiles, so index 5 is the last byte count. A tile width of 100 is no multiple
  // of 16 and would also call for 12 tiles. Two-byte counts stop at 65535, while a tile of 256 x
  // 256 x 3 bytes takes 196608 before compression.
  const Case cases[] = {
      {"as made", [](Fields&) {}},
      {"another width", [](Fields& f) { f[256].Values = {521}; }},
      {"16-bit samples", [](Fields& f) { f[258].Values = {16, 16, 16}; }},
      {"LZW", [](Fields& f) { f[259].Values = {5}; }},
      {"no predictor", [](Fields& f) { f[317].Values = {1}; }},
      {"bands apart", [](Fields& f) { f[284].Values = {2}; }},
      {"tiles of 100", [](Fields& f) { f[322].Values = {100}; }},
      {"a tile written", [](Fields& f) { f[324].Values[2] = 4096; }},
      {"a byte count written", [](Fields& f) { f[325].Values[5] = 10; }},
      {"byte counts of 2 bytes", [](Fields& f) { f[325].Type = 3; }},
      {"a table too short", [](Fields& f) { f[324].Values.pop_back(); }},
      {"no offsets", [](Fields& f) { f.erase(324); }},
      {"two directories", [](Fields&) {}, true},
  };
  for (const bool big : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.What) + (big ? ", BigTIFF" : ""));
      Fields fields = EmptyPicture(size, 3, tile, big);
      c.Change(fields);
      EmptyTiledTiff tiff;
      const std::string problem = ReadEmptyTiledTiff(TiffOf(fields, big, c.Second), size, 3, tiff);
      // The name selects the expectation, so the text here must match the one in the table. For
      // the others a message is required, but not its wording.
      if (std::string(c.What) == "as made") {
        EXPECT_EQ(problem, "");
        EXPECT_EQ(tiff.Big, big);
        EXPECT_EQ(tiff.TilesAcross, 3);
        EXPECT_EQ(tiff.TilesDown, 2);
      } else {
        EXPECT_NE(problem, "");
      }
    }
  std::vector<std::uint8_t> bigEndian = TiffOf(EmptyPicture(size, 3, tile, false), false);
  // Changes the byte order mark alone; the numbers after it stay little-endian.
  bigEndian[0] = bigEndian[1] = 'M';
  EmptyTiledTiff tiff;
  EXPECT_NE(ReadEmptyTiledTiff(bigEndian, size, 3, tiff), "");
  std::vector<std::uint8_t> cut = TiffOf(EmptyPicture(size, 3, tile, false), false);
  // The byte counts, 6 LONGs or 24 bytes, come last, so the cut takes away the final two and
  // leaves the directory whole.
  cut.resize(cut.size() - 8);
  EXPECT_NE(ReadEmptyTiledTiff(cut, size, 3, tiff), "");
  // The structure is sound here, but has three bands where the caller asks for four.
  EXPECT_NE(ReadEmptyTiledTiff(TiffOf(EmptyPicture(size, 3, tile, false), false), size, 4, tiff), "");
}

// A stand-in for DEFLATE that keeps the bytes, so that each tile can be found in the file.
std::size_t Copy(const std::uint8_t* data, std::size_t bytes, std::uint8_t* out, std::size_t room) {
  // Zero is how a compressor reports failure to the writer.
  if (bytes > room) return 0;
  std::memcpy(out, data, bytes);
  return bytes;
}

TEST(TiffTiles, GoAfterTheStructureInOrderWithTheirTablesFilledIn) {
  const ScratchFolder folder;
  const RasterSize size{40, 50};  // tiles of 16: 4 across, 3 down, the last ones cut
  const RasterSize tile{16, 16};
  const int bands = 2;
  // The bands of a pixel lie side by side, so a line holds 50 * 2 = 100 bytes.
  ByteGrid picture = NewByteGrid({size.Lines, size.Columns * bands});
  // The square makes the difference between neighbours depend on the column, so a wrong left
  // neighbour shows up. Values wrap at 256.
  for (int line = 0; line < size.Lines; ++line)
    for (int column = 0; column < size.Columns * bands; ++column)
      picture[line][column] = static_cast<std::uint8_t>(line * 31 + column * column);
  // Tiles must land in the same order whether one worker or several compress them.
  for (const int workers : {1, 5})
    for (const bool big : {false, true}) {
      SCOPED_TRACE(std::to_string(workers) + (big ? " workers, BigTIFF" : " workers"));
      SetWorkerCount(workers);
      EmptyTiledTiff tiff;
      ASSERT_EQ(ReadEmptyTiledTiff(TiffOf(EmptyPicture(size, bands, tile, big), big), size, bands, tiff), "");
      const std::size_t structure = tiff.Structure.size();
      const std::string path = folder.File("tiles.tif");
      PendingFile pending(path);
      const FileResult written = WriteTiledTiff(pending, tiff, picture, size, bands, Copy);
      ASSERT_TRUE(written.Ok) << written.Error;
      std::string error;
      // The file is read back under its final name, so it has to be committed first.
      ASSERT_TRUE(pending.Commit(error)) << error;
      std::ifstream in(path, std::ios::binary);
      const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      // Cut tiles are stored at full size too, so all 12 take 512 bytes each and the file grows by
      // 6144.
      const std::size_t tileBytes = 16 * 16 * bands;
      ASSERT_EQ(file.size(), structure + 12 * tileBytes);
      for (int t = 0; t < 12; ++t) {
        SCOPED_TRACE("tile " + std::to_string(t));
        const std::uint64_t offset = Get(file, tiff.OffsetsAt + static_cast<std::size_t>(t * tiff.OffsetBytes), tiff.OffsetBytes);
        // Tiles run left to right, then down. This one must stop the test on failure, because the
        // offset indexes the file below.
        ASSERT_EQ(offset, structure + static_cast<std::size_t>(t) * tileBytes);
        EXPECT_EQ(Get(file, tiff.CountsAt + static_cast<std::size_t>(t * tiff.CountBytes), tiff.CountBytes), tileBytes);
        // Each line differenced pixel by pixel, band by band; beyond the picture the last
        // column and line repeat.
        for (int line = 0; line < 16; ++line)
          for (int column = 0; column < 16; ++column)
            for (int band = 0; band < bands; ++band) {
              // With 4 tiles across, t / 4 is the tile row and t % 4 the tile column. In tile 3,
              // column 1 is picture column 49; from column 2 on both x and left are held at 49, so
              // the expected difference is 0.
              const int y = std::min(size.Lines - 1, t / 4 * 16 + line);
              const int x = std::min(size.Columns - 1, t % 4 * 16 + column);
              const int left = std::min(size.Columns - 1, t % 4 * 16 + column - 1);
              // The first pixel of each tile line is stored as it is, with no reference to the
              // tile on its left.
              const int expected = column == 0 ? picture[y][x * bands + band]
                                               : picture[y][x * bands + band] - picture[y][left * bands + band];
              ASSERT_EQ(file[offset + static_cast<std::size_t>((line * 16 + column) * bands + band)],
                        static_cast<std::uint8_t>(expected))
                  << line << "," << column << "," << band;
            }
      }
    }
  // The worker count is not tied to a test, so it is set back for those that run after this one.
  SetWorkerCount(0);
}

TEST(TiffTiles, ATileThatCannotBeCompressedFailsTheSave) {
  const ScratchFolder folder;
  const RasterSize size{20, 20};
  EmptyTiledTiff tiff;
  ASSERT_EQ(ReadEmptyTiledTiff(TiffOf(EmptyPicture(size, 1, {16, 16}, false), false), size, 1, tiff), "");
  PendingFile pending(folder.File("refused.tif"));
  // The compressor returns 0 for every tile, which has to end the save with an error naming the
  // file.
  const FileResult written = WriteTiledTiff(pending, tiff, NewByteGrid(size), size, 1,
                                            [](const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t) {
                                              return std::size_t{0};
                                            });
  EXPECT_FALSE(written.Ok);
  EXPECT_NE(written.Error.find("refused.tif"), std::string::npos) << written.Error;
}

// A stop asked during the write ends it on every worker, with no error and nothing kept.
TEST(TiffTiles, AStopEndsTheWriteAsCancelled) {
  const ScratchFolder folder;
  // Tiles of 16 make this 19 across by 125 down, 2375 in all, enough to keep four workers busy.
  const RasterSize size{2000, 300};
  for (const int workers : {1, 4}) {
    SCOPED_TRACE(std::to_string(workers) + " workers");
    SetWorkerCount(workers);
    EmptyTiledTiff tiff;
    ASSERT_EQ(ReadEmptyTiledTiff(TiffOf(EmptyPicture(size, 1, {16, 16}, false), false), size, 1, tiff), "");
    {
      // The inner block destroys the pending file, never committed, before the folder is counted.
      // The progress callback returns true to go on, so it lets the report of 0 pass and stops at
      // the next.
      PendingFile pending(folder.File("stopped.tif"));
      // The first report after the start stops it: during the write, or at its end.
      const FileResult written =
          WriteTiledTiff(pending, tiff, NewByteGrid(size), size, 1, Copy, [](double done) { return done == 0; });
      EXPECT_FALSE(written.Ok);
      EXPECT_TRUE(written.Cancelled);
      // An empty error with Cancelled set tells a stop asked for from a failure.
      EXPECT_EQ(written.Error, "");
    }
    EXPECT_EQ(folder.Entries(), 0u);
  }
  SetWorkerCount(0);
}

}  // namespace
