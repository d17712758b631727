#include "formats/TiffTiles.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>

#include "formats/OutputFile.h"
#include "formats/SafeOutput.h"
#include "formats/TextNumbers.h"
#include "raster/Parallel.h"

namespace {

// TIFF's tags and field types that the directory is checked for.
enum Tag : std::uint16_t {
  ImageWidth = 256,
  ImageLength = 257,
  BitsPerSample = 258,
  Compression = 259,
  SamplesPerPixel = 277,
  PlanarConfiguration = 284,
  Predictor = 317,
  TileWidth = 322,
  TileLength = 323,
  TileOffsets = 324,
  TileByteCounts = 325,
  SampleFormat = 339,
};
enum FieldType : std::uint16_t { Short = 3, Long = 4, Long8 = 16 };
constexpr std::uint64_t AdobeDeflate = 8;
constexpr std::uint64_t HorizontalPredictor = 2;

std::uint64_t ReadLittle(const std::uint8_t* bytes, int width) {
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

void WriteLittle(std::uint8_t* bytes, int width, std::uint64_t value) {
  for (int i = 0; i < width; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

int FieldBytes(std::uint16_t type) {
  switch (type) {
    case Short: return 2;
    case Long: return 4;
    case Long8: return 8;
    default: return 0;
  }
}

// One entry of the directory: its values of SHORT, LONG or LONG8, where they lie.
struct Entry {
  std::uint16_t Type = 0;
  std::uint64_t Count = 0;
  std::uint64_t ValuesAt = 0;  // in the structure
};

class Directory {
 public:
  // "" once the header and the one directory are read from the structure; otherwise why not.
  std::string Read(const std::vector<std::uint8_t>& structure) {
    bytes_ = &structure;
    if (structure.size() < 8 || structure[0] != 'I' || structure[1] != 'I') return "it is not little-endian";
    const std::uint64_t version = ReadLittle(structure.data() + 2, 2);
    if (version == 43) {
      if (structure.size() < 16 || ReadLittle(structure.data() + 4, 2) != 8 || ReadLittle(structure.data() + 6, 2) != 0)
        return "its BigTIFF header is not of 8-byte offsets";
      big_ = true;
    } else if (version != 42) {
      return "it is not a TIFF";
    }
    const int offsetBytes = big_ ? 8 : 4;
    const std::uint64_t first = ReadLittle(structure.data() + (big_ ? 8 : 4), offsetBytes);
    const int countBytes = big_ ? 8 : 2;
    const int entryBytes = big_ ? 20 : 12;
    if (!Holds(first, static_cast<std::uint64_t>(countBytes))) return "its directory lies beyond its end";
    const std::uint64_t entries = ReadLittle(structure.data() + first, countBytes);
    const std::uint64_t entriesAt = first + static_cast<std::uint64_t>(countBytes);
    if (entries > structure.size() / static_cast<std::uint64_t>(entryBytes) ||
        !Holds(entriesAt, entries * static_cast<std::uint64_t>(entryBytes) + static_cast<std::uint64_t>(offsetBytes)))
      return "its directory lies beyond its end";
    const std::uint64_t nextAt = entriesAt + entries * static_cast<std::uint64_t>(entryBytes);
    if (ReadLittle(structure.data() + nextAt, offsetBytes) != 0) return "it has more than one directory";
    for (std::uint64_t i = 0; i < entries; ++i) {
      const std::uint8_t* entry = structure.data() + entriesAt + i * static_cast<std::uint64_t>(entryBytes);
      Entry read;
      read.Type = static_cast<std::uint16_t>(ReadLittle(entry + 2, 2));
      read.Count = ReadLittle(entry + 4, offsetBytes);
      const std::uint64_t valueAt = static_cast<std::uint64_t>(entry + 4 + offsetBytes - structure.data());
      const int width = FieldBytes(read.Type);
      // Values that fit in the entry's last field are held there; others where it points.
      const bool inEntry = width != 0 && read.Count <= static_cast<std::uint64_t>(offsetBytes / width);
      read.ValuesAt = inEntry ? valueAt : ReadLittle(structure.data() + valueAt, offsetBytes);
      if (width != 0 && (read.Count > structure.size() || !Holds(read.ValuesAt, read.Count * static_cast<std::uint64_t>(width))))
        return "the values of its tag " + text::FormatInt(ReadLittle(entry, 2)) + " lie beyond its end";
      entries_.emplace_back(static_cast<std::uint16_t>(ReadLittle(entry, 2)), read);
    }
    return {};
  }

  bool Big() const { return big_; }

  const Entry* Find(std::uint16_t tag) const {
    for (const auto& [number, entry] : entries_)
      if (number == tag) return &entry;
    return nullptr;
  }

  // Value `index` of the tag, which must be there with that many values of SHORT, LONG or
  // LONG8; `otherwise` when it is not.
  std::uint64_t Value(std::uint16_t tag, std::uint64_t index, std::uint64_t otherwise) const {
    const Entry* entry = Find(tag);
    const int width = entry ? FieldBytes(entry->Type) : 0;
    if (width == 0 || index >= entry->Count) return otherwise;
    return ReadLittle(bytes_->data() + entry->ValuesAt + index * static_cast<std::uint64_t>(width), width);
  }

 private:
  bool Holds(std::uint64_t at, std::uint64_t length) const {
    return at <= bytes_->size() && length <= bytes_->size() - at;
  }
  const std::vector<std::uint8_t>* bytes_ = nullptr;
  bool big_ = false;
  std::vector<std::pair<std::uint16_t, Entry>> entries_;
};

constexpr std::uint64_t Absent = std::numeric_limits<std::uint64_t>::max();

// "" when the table of a value for each tile is there, of `tiles` zeros of LONG or LONG8.
std::string CheckEmptyTable(const Directory& directory, std::uint16_t tag, std::uint64_t tiles, const char* what) {
  const Entry* entry = directory.Find(tag);
  if (!entry) return std::string("it has no table of the tiles' ") + what;
  if (entry->Type != Long && entry->Type != Long8)
    return std::string("the tiles' ") + what + " are not of 4 or 8 bytes";
  if (entry->Count != tiles) return std::string("it has not one of the tiles' ") + what + " for each tile";
  for (std::uint64_t i = 0; i < tiles; ++i)
    if (directory.Value(tag, i, Absent) != 0) return std::string("some of its tiles' ") + what + " are written";
  return {};
}

// The bound of a tile's zlib stream: DEFLATE's stored blocks and the stream's frame around
// bytes that do not compress.
std::size_t CompressedRoom(std::size_t bytes) { return bytes + bytes / 8 + 1024; }

// The bytes of the tile as the file holds them before compression: each line's pixels after
// the first less the pixel before them, sample by sample (the horizontal predictor); pixels
// beyond the picture repeat its last column (a difference of 0) and its last line.
void PrepareTile(const ByteGrid& grid, RasterSize size, int bands, RasterSize tileSize, int tileLine, int tileColumn,
                 std::uint8_t* tile) {
  const int firstLine = tileLine * tileSize.Lines;
  const int firstColumn = tileColumn * tileSize.Columns;
  const int lines = std::min(tileSize.Lines, size.Lines - firstLine);
  const std::size_t lineBytes = static_cast<std::size_t>(tileSize.Columns) * static_cast<std::size_t>(bands);
  const std::size_t shownBytes =
      static_cast<std::size_t>(std::min(tileSize.Columns, size.Columns - firstColumn)) * static_cast<std::size_t>(bands);
  const auto step = static_cast<std::size_t>(bands);
  for (int line = 0; line < lines; ++line) {
    const std::uint8_t* from = grid[static_cast<std::size_t>(firstLine + line)] + static_cast<std::size_t>(firstColumn) * step;
    std::uint8_t* to = tile + static_cast<std::size_t>(line) * lineBytes;
    std::memcpy(to, from, step);
    VECTOR_LOOP
    for (std::size_t i = step; i < shownBytes; ++i) to[i] = static_cast<std::uint8_t>(from[i] - from[i - step]);
    std::memset(to + shownBytes, 0, lineBytes - shownBytes);
  }
  for (int line = lines; line < tileSize.Lines; ++line)
    std::memcpy(tile + static_cast<std::size_t>(line) * lineBytes, tile + static_cast<std::size_t>(lines - 1) * lineBytes,
                lineBytes);
}

// The table of a value for each tile in the little-endian values of the file.
std::vector<std::uint8_t> TableBytes(const std::vector<std::uint64_t>& values, int width) {
  std::vector<std::uint8_t> bytes(values.size() * static_cast<std::size_t>(width));
  for (std::size_t i = 0; i < values.size(); ++i) WriteLittle(bytes.data() + i * static_cast<std::size_t>(width), width, values[i]);
  return bytes;
}

}  // namespace

std::string ReadEmptyTiledTiff(std::vector<std::uint8_t> structure, RasterSize size, int bands, EmptyTiledTiff& tiff) {
  Directory directory;
  if (std::string problem = directory.Read(structure); !problem.empty()) return problem;
  const auto samples = static_cast<std::uint64_t>(bands);
  if (directory.Value(ImageWidth, 0, Absent) != static_cast<std::uint64_t>(size.Columns) ||
      directory.Value(ImageLength, 0, Absent) != static_cast<std::uint64_t>(size.Lines))
    return "its size is not the picture's";
  if (directory.Value(SamplesPerPixel, 0, Absent) != samples) return "its pixels have not the picture's bands";
  for (std::uint64_t i = 0; i < samples; ++i)
    if (directory.Value(BitsPerSample, i, Absent) != 8 || directory.Value(SampleFormat, i, 1) != 1)
      return "its samples are not 8-bit unsigned integers";
  if (directory.Value(PlanarConfiguration, 0, 1) != 1) return "its bands are not interleaved";
  if (directory.Value(Compression, 0, Absent) != AdobeDeflate) return "it is not compressed with DEFLATE";
  if (directory.Value(Predictor, 0, Absent) != HorizontalPredictor) return "it has not the horizontal predictor";
  const std::uint64_t tileWidth = directory.Value(TileWidth, 0, Absent);
  const std::uint64_t tileLength = directory.Value(TileLength, 0, Absent);
  if (tileWidth == 0 || tileLength == 0 || tileWidth % 16 != 0 || tileLength % 16 != 0 || tileWidth > 4096 ||
      tileLength > 4096)
    return "it is not in tiles of a known size";
  tiff.TileSize = {static_cast<int>(tileLength), static_cast<int>(tileWidth)};
  tiff.TilesAcross = static_cast<int>((static_cast<std::uint64_t>(size.Columns) + tileWidth - 1) / tileWidth);
  tiff.TilesDown = static_cast<int>((static_cast<std::uint64_t>(size.Lines) + tileLength - 1) / tileLength);
  const auto tiles = static_cast<std::uint64_t>(tiff.TilesAcross) * static_cast<std::uint64_t>(tiff.TilesDown);
  if (std::string problem = CheckEmptyTable(directory, TileOffsets, tiles, "offsets"); !problem.empty()) return problem;
  if (std::string problem = CheckEmptyTable(directory, TileByteCounts, tiles, "byte counts"); !problem.empty())
    return problem;
  tiff.Big = directory.Big();
  tiff.OffsetsAt = directory.Find(TileOffsets)->ValuesAt;
  tiff.CountsAt = directory.Find(TileByteCounts)->ValuesAt;
  tiff.OffsetBytes = FieldBytes(directory.Find(TileOffsets)->Type);
  tiff.CountBytes = FieldBytes(directory.Find(TileByteCounts)->Type);
  // A classic TIFF's offsets count 4 GB; its tiles must fit even where they do not compress.
  const std::uint64_t tileBytes = tileWidth * tileLength * samples;
  const std::uint64_t largest = structure.size() + tiles * CompressedRoom(tileBytes);
  if (tiff.OffsetBytes == 4 && largest > std::numeric_limits<std::uint32_t>::max())
    return "its offsets of 4 bytes may not reach its last tiles";
  tiff.Structure = std::move(structure);
  return {};
}

FileResult WriteTiledTiff(PendingFile& file, const EmptyTiledTiff& tiff, const ByteGrid& grid, RasterSize size,
                          int bands, const TileCompressor& compress, const ProgressFn& progress) {
  const std::size_t tileBytes = static_cast<std::size_t>(tiff.TileSize.Lines) *
                                static_cast<std::size_t>(tiff.TileSize.Columns) * static_cast<std::size_t>(bands);
  const std::size_t room = CompressedRoom(tileBytes);
  const int across = tiff.TilesAcross;
  const int tiles = across * tiff.TilesDown;
  std::vector<std::uint64_t> offsets(static_cast<std::size_t>(tiles), 0);
  std::vector<std::uint64_t> counts(static_cast<std::size_t>(tiles), 0);
  // Each worker takes the next tile, compresses it and keeps it in a slot until it is
  // written; a few slots for each worker, used in turn, so that only that many compressed
  // tiles are held, however slow the file is, and enough that a worker held up by the system
  // does not stop the others at once. Whichever worker finds the next tile to write done
  // writes it and those done after it, while the others go on.
  const int slotCount = std::min(tiles, 8 * WorkerCount() + 2);
  std::vector<std::vector<std::uint8_t>> slots(static_cast<std::size_t>(slotCount));
  std::vector<char> compressed(static_cast<std::size_t>(slotCount), 0);
  std::mutex lock;
  std::condition_variable slotFreed;
  int nextTile = 0;                 // the first tile not begun
  std::atomic<int> nextWritten{0};  // the first tile not written
  bool writing = false;             // a worker is writing tiles
  bool stop = false;
  int failedTile = -1;
  OutputFile out(file);
  out.Write(tiff.Structure.data(), tiff.Structure.size());
  std::uint64_t at = tiff.Structure.size();
  ProgressStep step(progress, size.Lines);
  // The progress is told on the calling thread, between its tiles.
  const std::thread::id caller = std::this_thread::get_id();
  const auto work = [&](int, int) {
    std::vector<std::uint8_t> tileCells(tileBytes);
    std::vector<std::uint8_t> made(room);
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
      slotFreed.wait(held, [&] { return stop || nextTile == tiles || nextTile < nextWritten + slotCount; });
      if (stop || nextTile == tiles) return;
      const int tile = nextTile++;
      const auto slot = static_cast<std::size_t>(tile % slotCount);
      held.unlock();
      PrepareTile(grid, size, bands, tiff.TileSize, tile / across, tile % across, tileCells.data());
      const std::size_t length = compress(tileCells.data(), tileBytes, made.data(), room);
      slots[slot].assign(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(length));
      const bool goOn = std::this_thread::get_id() != caller ||
                        step.Done(std::min(size.Lines, nextWritten / across * tiff.TileSize.Lines));
      held.lock();
      compressed[slot] = 1;
      if (!goOn) {
        stop = true;
        slotFreed.notify_all();
      }
      if (writing) continue;
      writing = true;
      while (!stop && nextWritten < tiles && compressed[static_cast<std::size_t>(nextWritten % slotCount)]) {
        const int written = nextWritten;
        const auto from = static_cast<std::size_t>(written % slotCount);
        held.unlock();
        const std::size_t length = slots[from].size();
        if (length != 0) {
          out.Write(slots[from].data(), length);
          offsets[static_cast<std::size_t>(written)] = at;
          counts[static_cast<std::size_t>(written)] = length;
          at += length;
        }
        held.lock();
        if (length == 0) failedTile = written;
        stop = stop || length == 0 || out.Failed();
        compressed[from] = 0;
        ++nextWritten;
        slotFreed.notify_all();
      }
      writing = false;
    }
  };
  // One band for each worker, each taking tiles until there are none left.
  ForEachRowBand(WorkerCount(), work, 1);
  if (failedTile >= 0)
    return {false, "cannot save " + file.Target() + ": tile " + text::FormatInt(failedTile + 1) + " cannot be compressed"};
  if (step.Stopped() && !out.Failed()) return out.Cancel();
  std::string error;
  if (!out.Close(error)) return {false, error};
  if (!step.Finish()) return {.Ok = false, .Error = {}, .Cancelled = true};
  // The tiles' places and lengths into the tables of the structure written at the start.
  const std::vector<std::uint8_t> offsetTable = TableBytes(offsets, tiff.OffsetBytes);
  const std::vector<std::uint8_t> countTable = TableBytes(counts, tiff.CountBytes);
  int writeError = 0;
  if (!file.Handle().WriteAt(tiff.OffsetsAt, offsetTable.data(), offsetTable.size(), writeError) ||
      !file.Handle().WriteAt(tiff.CountsAt, countTable.data(), countTable.size(), writeError))
    return {false, FileErrorText("write", file.Target(), writeError)};
  return {true, {}};
}
