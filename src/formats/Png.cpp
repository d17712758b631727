#include "formats/Png.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "formats/TextNumbers.h"

namespace {

// A stored deflate block holds at most 65535 bytes.
constexpr std::size_t StoredBlockBytes = 65535;
// The pixel data goes into IDAT chunks of about 1 MB.
constexpr std::size_t ChunkBytes = 16 * StoredBlockBytes;

constexpr std::array<std::uint32_t, 256> CrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// The CRC-32 of PNG chunks, continued from `crc` (0 to begin).
std::uint32_t Crc32(std::uint32_t crc, const std::uint8_t* data, std::size_t size) {
  static constexpr std::array<std::uint32_t, 256> table = CrcTable();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// The Adler-32 sum of the zlib stream's uncompressed bytes.
class Adler32 {
 public:
  void Add(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint32_t modulus = 65521;
    // 5552 bytes are the most that can be summed before the sums may overflow 32 bits
    while (size > 0) {
      const std::size_t run = std::min<std::size_t>(size, 5552);
      for (std::size_t i = 0; i < run; ++i) {
        a_ += data[i];
        b_ += a_;
      }
      a_ %= modulus;
      b_ %= modulus;
      data += run;
      size -= run;
    }
  }
  std::uint32_t Value() const { return (b_ << 16) | a_; }

 private:
  std::uint32_t a_ = 1;
  std::uint32_t b_ = 0;
};

void PutBigEndian32(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value >> 24);
  at[1] = static_cast<std::uint8_t>(value >> 16);
  at[2] = static_cast<std::uint8_t>(value >> 8);
  at[3] = static_cast<std::uint8_t>(value);
}

void WriteChunk(OutputFile& file, const char type[4], const std::uint8_t* data, std::size_t size) {
  std::uint8_t head[8];
  PutBigEndian32(head, static_cast<std::uint32_t>(size));
  std::copy(type, type + 4, head + 4);
  file.Write(head, sizeof head);
  if (size > 0) file.Write(data, size);
  std::uint8_t crc[4];
  PutBigEndian32(crc, Crc32(Crc32(0, head + 4, 4), data, size));
  file.Write(crc, sizeof crc);
}

// The zlib stream of the pixels, in stored deflate blocks, cut into IDAT chunks.
class PixelStream {
 public:
  explicit PixelStream(OutputFile& file) : file_(file) {
    chunk_.reserve(ChunkBytes + 64);
    // deflate with a 32 KB window, no preset dictionary; the check bits make 0x7801 a
    // multiple of 31
    chunk_.push_back(0x78);
    chunk_.push_back(0x01);
  }
  void Add(const std::uint8_t* data, std::size_t size) {
    adler_.Add(data, size);
    while (size > 0) {
      const std::size_t room = StoredBlockBytes - block_.size();
      const std::size_t taken = std::min(room, size);
      block_.insert(block_.end(), data, data + taken);
      data += taken;
      size -= taken;
      if (block_.size() == StoredBlockBytes) EndBlock(false);
    }
  }
  // The last block (empty when the data ended on a block's end) and the sum.
  void Finish() {
    EndBlock(true);
    std::uint8_t sum[4];
    PutBigEndian32(sum, adler_.Value());
    chunk_.insert(chunk_.end(), sum, sum + 4);
    Flush();
  }

 private:
  void EndBlock(bool last) {
    const auto length = static_cast<std::uint16_t>(block_.size());
    const std::uint8_t head[5] = {static_cast<std::uint8_t>(last ? 1 : 0), static_cast<std::uint8_t>(length),
                                  static_cast<std::uint8_t>(length >> 8),
                                  static_cast<std::uint8_t>(~length), static_cast<std::uint8_t>(~length >> 8)};
    chunk_.insert(chunk_.end(), head, head + 5);
    chunk_.insert(chunk_.end(), block_.begin(), block_.end());
    block_.clear();
    if (chunk_.size() >= ChunkBytes) Flush();
  }
  void Flush() {
    if (!chunk_.empty()) WriteChunk(file_, "IDAT", chunk_.data(), chunk_.size());
    chunk_.clear();
  }

  OutputFile& file_;
  std::vector<std::uint8_t> chunk_;
  std::vector<std::uint8_t> block_;
  Adler32 adler_;
};

std::uint8_t ColourTypeOf(int bands) {
  if (bands == 3) return 2;  // RGB
  if (bands == 4) return 6;  // RGBA
  return 0;                  // gray
}

}  // namespace

FileResult WritePngFile(OutputFile file, const ByteGrid& grid, RasterSize size, int bands,
                        const ProgressFn& progress) {
  auto refused = [&](const std::string& reason) {
    return FileResult{false, "cannot write " + file.Name() + ": " + reason};
  };
  if (bands != 1 && bands != 3 && bands != 4)
    return refused("a PNG picture has 1, 3 or 4 bands, not " + text::FormatInt(bands));
  if (size.Lines <= 0 || size.Columns <= 0) return refused("a PNG picture holds at least one pixel");
  const auto lineBytes = static_cast<std::size_t>(size.Columns) * static_cast<std::size_t>(bands);
  if (!grid || grid.Lines() < size.Lines || static_cast<std::size_t>(grid.Columns()) < lineBytes)
    return refused("the grid does not hold the picture's " + text::FormatInt(size.Lines) + " lines of " +
                   text::FormatInt(static_cast<std::int64_t>(lineBytes)) + " bytes");

  static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  file.Write(signature, sizeof signature);
  std::uint8_t header[13] = {};
  PutBigEndian32(header, static_cast<std::uint32_t>(size.Columns));
  PutBigEndian32(header + 4, static_cast<std::uint32_t>(size.Lines));
  header[8] = 8;  // bits a band
  header[9] = ColourTypeOf(bands);
  // deflate, the adaptive filters, no interlace: all 0
  WriteChunk(file, "IHDR", header, sizeof header);

  PixelStream stream(file);
  const std::uint8_t noFilter = 0;
  ProgressStep step(progress, size.Lines);
  for (int line = 0; line < size.Lines && !file.Failed() && step.Done(line); ++line) {
    stream.Add(&noFilter, 1);
    stream.Add(grid[static_cast<std::size_t>(line)], lineBytes);
  }
  if (!step.Finish()) return file.Cancel();
  stream.Finish();
  WriteChunk(file, "IEND", nullptr, 0);
  return file.Close();
}
