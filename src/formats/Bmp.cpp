#include "formats/Bmp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>
#include <vector>

#include "formats/OutputFile.h"
#include "formats/TextNumbers.h"
#include "platform/File.h"

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t HeaderSize = FileHeaderSize + InfoHeaderSize;  // 54
constexpr std::size_t PaletteSize = 256 * 4;
constexpr std::uint32_t Offset8Bit = HeaderSize + PaletteSize;  // 1078
constexpr std::uint32_t Offset24Bit = HeaderSize;               // 54
constexpr std::int32_t PixelsPerMeter = 10000;

using File = platform::UniqueFile;

// Rows are read through a large stream buffer: one system call per megabyte, not one per row.
constexpr std::size_t StreamBufferSize = std::size_t{1} << 20;

// The file opened for reading with `buffer` as its stream buffer when it can be had; `buffer`
// must outlive the file.
File OpenForReading(const std::string& path, std::vector<char>& buffer) {
  File file = platform::OpenForReading(path);
  if (!file) return file;
  try {
    buffer.resize(StreamBufferSize);
  } catch (const std::bad_alloc&) {
    return file;
  }
  std::setvbuf(file.get(), buffer.data(), _IOFBF, buffer.size());
  return file;
}

// The fields of the file header and of the information header, as stored. The 12-byte core
// header holds 16-bit sizes and no compression nor palette size; the 40-byte header and the
// longer ones that extend it (52, 56, 108 and 124 bytes) begin alike.
struct BmpHeader {
  char Signature[2] = {};
  std::uint32_t FileSize = 0;
  std::uint32_t PixelOffset = 0;
  std::uint32_t InfoSize = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::uint16_t Planes = 0;
  std::uint16_t BitsPerPixel = 0;
  std::uint32_t Compression = 0;
  std::uint32_t ImageSize = 0;
  std::uint32_t ColoursUsed = 0;  // 0: as many as the depth allows
};

constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t LongestInfoHeaderSize = 124;
constexpr std::uint32_t NoCompression = 0;
constexpr std::uint32_t Rle8Compression = 1;
constexpr std::uint32_t Rle4Compression = 2;

bool IsKnownInfoSize(std::uint32_t size) {
  for (const std::uint32_t known : {12u, 40u, 52u, 56u, 108u, 124u})
    if (size == known) return true;
  return false;
}

std::uint16_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void Put16(std::uint8_t* p, std::uint32_t value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
}
void Put32(std::uint8_t* p, std::uint32_t value) {
  Put16(p, value);
  Put16(p + 2, value >> 16);
}

// `bytes` holds the file header and an information header of a known size.
BmpHeader DecodeHeader(const std::uint8_t* bytes) {
  BmpHeader header;
  header.Signature[0] = static_cast<char>(bytes[0]);
  header.Signature[1] = static_cast<char>(bytes[1]);
  header.FileSize = Get32(bytes + 2);
  header.PixelOffset = Get32(bytes + 10);
  header.InfoSize = Get32(bytes + 14);
  if (header.InfoSize == CoreHeaderSize) {
    header.Width = Get16(bytes + 18);
    header.Height = Get16(bytes + 20);
    header.Planes = Get16(bytes + 22);
    header.BitsPerPixel = Get16(bytes + 24);
    return header;
  }
  header.Width = static_cast<std::int32_t>(Get32(bytes + 18));
  header.Height = static_cast<std::int32_t>(Get32(bytes + 22));
  header.Planes = Get16(bytes + 26);
  header.BitsPerPixel = Get16(bytes + 28);
  header.Compression = Get32(bytes + 30);
  header.ImageSize = Get32(bytes + 34);
  header.ColoursUsed = Get32(bytes + 46);
  return header;
}

// A row holds width × bytes-per-pixel bytes, padded with zeros to a multiple of 4.
std::uint64_t RowSize(std::uint64_t width, std::uint64_t bytesPerPixel) {
  return (width * bytesPerPixel + 3) / 4 * 4;
}

// Gray and indexed pictures have 8 bits per pixel and a palette, colour ones 24 bits.
std::uint32_t PixelOffsetOf(ImageKind kind) {
  return kind == ImageKind::Colour ? Offset24Bit : Offset8Bit;
}

// The size of the file of a picture of the kind; it fits in 64 bits for any int sizes.
std::uint64_t FileSizeOf(RasterSize size, ImageKind kind) {
  return PixelOffsetOf(kind) +
         RowSize(static_cast<std::uint64_t>(size.Columns), BytesPerPixelOf(kind)) *
             static_cast<std::uint64_t>(size.Lines);
}

FileResult NotWritten(const std::string& path, const std::string& reason) {
  return {false, "cannot write " + path + ": " + reason};
}

std::string Size(std::int64_t width, std::int64_t height) {
  return text::FormatInt(width) + " x " + text::FormatInt(height);
}

// The reason the reader does not take a file with this header, or empty when it does.
std::string RefusalOf(const BmpHeader& header) {
  if (header.Signature[0] != 'B' || header.Signature[1] != 'M') return "not a BMP file";
  if (header.BitsPerPixel != 8 && header.BitsPerPixel != 24)
    return "unsupported depth: " + text::FormatInt(header.BitsPerPixel) + " bits per pixel";
  if (header.Planes != 1)
    return "the header gives " + text::FormatInt(header.Planes) + " planes instead of 1";
  if (header.Compression == Rle8Compression && header.BitsPerPixel != 8)
    return "RLE8 compression of " + text::FormatInt(header.BitsPerPixel) +
           "-bit pixels is not supported";
  if (header.Compression == Rle4Compression) return "RLE4 compression is not supported";
  if (header.Compression != NoCompression && header.Compression != Rle8Compression)
    return "compression " + text::FormatInt(header.Compression) + " is not supported";
  if (header.Width < 0)
    return "the header gives a negative width: " + text::FormatInt(header.Width);
  if (header.Width == 0 || header.Height == 0)
    return "the header gives an empty picture of " + Size(header.Width, header.Height) + " pixels";
  // RLE8 lines are always stored bottom-up.
  if (header.Compression == Rle8Compression && header.Height < 0)
    return "the header gives a negative height, which RLE8 pictures cannot have";
  return {};
}

// The number of palette entries an 8-bit picture has (none for 24-bit ones, whose palette,
// if any, means nothing to the pixels), or 0 when the header gives an impossible number.
std::uint32_t PaletteEntriesOf(const BmpHeader& header) {
  if (header.BitsPerPixel != 8) return 0;
  return header.ColoursUsed == 0 ? 256 : header.ColoursUsed;
}

// The palette lies between the headers and the pixels, 3 bytes an entry after the core
// header, 4 after the others. "" when it fits there.
std::string PaletteProblem(const BmpHeader& header) {
  const std::uint64_t headersEnd = FileHeaderSize + std::uint64_t{header.InfoSize};
  if (header.PixelOffset < headersEnd)
    return "the pixels at offset " + text::FormatInt(header.PixelOffset) +
           " lie inside the headers, which end at " + text::FormatInt(headersEnd);
  const std::uint32_t entries = PaletteEntriesOf(header);
  if (header.BitsPerPixel == 8 && entries > 256)
    return "the palette has " + text::FormatInt(entries) + " entries, more than 256";
  const std::uint64_t paletteEnd =
      headersEnd + std::uint64_t{entries} * (header.InfoSize == CoreHeaderSize ? 3 : 4);
  if (header.PixelOffset < paletteEnd)
    return "the pixels at offset " + text::FormatInt(header.PixelOffset) +
           " lie inside the palette of " + text::FormatInt(entries) + " entries, which ends at " +
           text::FormatInt(paletteEnd);
  return {};
}

// "" when every pixel of an 8-bit picture names an entry of its palette.
std::string IndexBeyondPalette(const ByteGrid& grid, std::uint32_t entries) {
  if (entries == 0 || entries >= 256) return {};
  for (int line = 0; line < grid.Lines(); ++line) {
    const std::uint8_t* row = grid[static_cast<std::size_t>(line)];
    for (int column = 0; column < grid.Columns(); ++column)
      if (row[column] >= entries)
        return "the pixel of line " + text::FormatInt(line + 1) + " and column " +
               text::FormatInt(column + 1) + " has the index " + text::FormatInt(row[column]) +
               ", beyond the palette of " + text::FormatInt(entries) + " entries";
  }
  return {};
}

// The bytes of a file from where it stands, in blocks.
class ByteStream {
 public:
  explicit ByteStream(std::FILE* file) : file_(file), block_(StreamBufferSize) {}

  // The next `count` bytes, or false when the file ends first.
  bool Read(std::uint8_t* bytes, std::size_t count) {
    while (count > 0) {
      if (at_ == end_ && !Refill()) return false;
      const std::size_t part = std::min(count, end_ - at_);
      std::memcpy(bytes, block_.data() + at_, part);
      at_ += part;
      bytes += part;
      count -= part;
    }
    return true;
  }

 private:
  bool Refill() {
    at_ = 0;
    end_ = std::fread(block_.data(), 1, block_.size(), file_);
    return end_ > 0;
  }

  std::FILE* file_;
  std::vector<std::uint8_t> block_;
  std::size_t at_ = 0, end_ = 0;
};

// Decodes RLE8 pixels into the zero-filled grid, whose line 0 is the top line. The data is a
// sequence of two-byte codes: a count of 1 to 255 and the index it repeats; or 0 and an
// escape: 0 ends the line, 1 ends the picture, 2 moves right and up by the two bytes that
// follow, 3 to 255 are that many indices stored as they are, padded to an even count.
// Pixels that the codes skip keep the index 0. A code that reaches outside the picture, or
// data without its end of picture, is refused.
// Progress goes by lines; once the user stops the read, the decoding ends there without error.
std::string ReadRle8Pixels(std::FILE* file, ByteGrid& grid, ProgressStep& step) {
  const std::int64_t width = grid.Columns();
  const std::int64_t lines = grid.Lines();
  ByteStream stream(file);
  std::int64_t column = 0;
  std::int64_t row = 0;  // counted from the bottom line
  std::uint8_t code[2];
  std::uint8_t literal[256];
  for (;;) {
    if (!stream.Read(code, 2)) return "the file ends inside its RLE8 pixels";
    if (code[0] > 0 || code[1] >= 3) {
      const bool repeated = code[0] > 0;
      const std::int64_t count = repeated ? code[0] : code[1];
      if (row >= lines) return "RLE8 pixels lie above the top line";
      if (column + count > width) return "RLE8 pixels go past the end of a line";
      std::uint8_t* pixels = grid[static_cast<std::size_t>(lines - 1 - row)] + column;
      if (repeated) {
        std::memset(pixels, code[1], static_cast<std::size_t>(count));
      } else {
        const auto stored = static_cast<std::size_t>(count + (count & 1));
        if (!stream.Read(literal, stored)) return "the file ends inside its RLE8 pixels";
        std::memcpy(pixels, literal, static_cast<std::size_t>(count));
      }
      column += count;
      continue;
    }
    if (code[1] == 1) return {};
    if (code[1] == 0) {
      column = 0;
      ++row;
      if (!step.Done(row)) return {};
      continue;
    }
    std::uint8_t move[2];
    if (!stream.Read(move, 2)) return "the file ends inside its RLE8 pixels";
    column += move[0];
    row += move[1];
    if (column > width || row > lines) return "an RLE8 move goes outside the picture";
  }
}

// Keeps the grid read when its indices fit the palette, unless the user stopped the read.
void KeepGrid(BmpReadResult& result, ByteGrid grid, std::uint32_t paletteEntries,
              ProgressStep& step) {
  result.Cancelled = !step.Finish();
  if (result.Cancelled) return;
  result.Error = IndexBeyondPalette(grid, paletteEntries);
  if (result.Error.empty()) result.Grid = std::move(grid);
}

}  // namespace

BmpReadResult ReadBmpFile(const std::string& path, const ProgressFn& progress) {
  BmpReadResult result;
  std::vector<char> streamBuffer;
  File file = OpenForReading(path, streamBuffer);
  if (!file) {
    result.Error = "the file cannot be opened";
    return result;
  }
  std::uint8_t bytes[FileHeaderSize + LongestInfoHeaderSize] = {};
  const std::size_t got = std::fread(bytes, 1, sizeof bytes, file.get());
  if (got < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
    result.Error = "not a BMP file";
    return result;
  }
  const std::uint32_t infoSize = Get32(bytes + 14);
  if (got < FileHeaderSize + 4 || (IsKnownInfoSize(infoSize) && got < FileHeaderSize + infoSize)) {
    result.Error = "the file ends inside its header";
    return result;
  }
  if (!IsKnownInfoSize(infoSize)) {
    result.Error = "unsupported information header of " + text::FormatInt(infoSize) + " bytes";
    return result;
  }
  const BmpHeader header = DecodeHeader(bytes);
  result.Error = RefusalOf(header);
  if (result.Error.empty()) result.Error = PaletteProblem(header);
  if (!result.Error.empty()) return result;
  const bool rle8 = header.Compression == Rle8Compression;

  // Rows are stored bottom-up unless the height is negative.
  const bool topDown = header.Height < 0;
  const std::int64_t width = header.Width;
  const std::int64_t lines = topDown ? -static_cast<std::int64_t>(header.Height) : header.Height;
  const std::int64_t bytesPerPixel = header.BitsPerPixel / 8;
  const std::int64_t lineBytes = width * bytesPerPixel;

  // The file must hold every row before anything is allocated.
  const std::uint64_t rowSize = RowSize(static_cast<std::uint64_t>(width), bytesPerPixel);
  const std::uint64_t pixelBytes = rowSize * static_cast<std::uint64_t>(lines);
  // The header is accepted: its size is given back even when the rows cannot be read.
  if (lines <= std::numeric_limits<int>::max()) {
    result.Size = {static_cast<std::int32_t>(lines), static_cast<std::int32_t>(width)};
    result.BitsPerPixel = header.BitsPerPixel;
    result.TopDown = topDown;
  }
  std::uint64_t fileSize = 0;
  int failure = 0;
  if (!platform::FileLength(path, fileSize, failure)) {
    result.Error = "the file size cannot be found";
    return result;
  }
  // The 8-bit palette lies between the headers and the pixels.
  if (fileSize < header.PixelOffset) {
    result.Error = "the file ends inside its palette";
    return result;
  }
  // RLE8 data says nothing of its length before it is decoded.
  const std::uint64_t available = fileSize - header.PixelOffset;
  if (!rle8 && pixelBytes > available) {
    // A file that lacks most of its rows has a header that lies rather than a lost end.
    result.Error = available < pixelBytes / 2 ? "the header claims " + Size(width, lines) +
                                                    " pixels, more than the file holds"
                                              : "the file ends inside its pixel rows";
    return result;
  }
  if (lines > std::numeric_limits<int>::max() || lineBytes > std::numeric_limits<int>::max()) {
    result.Error = "the picture is too large: " + Size(width, lines) + " pixels";
    return result;
  }

  ByteGrid grid =
      NewByteGrid({static_cast<std::int32_t>(lines), static_cast<std::int32_t>(lineBytes)});
  std::vector<std::uint8_t> row;
  try {
    row.resize(static_cast<std::size_t>(rowSize));
  } catch (const std::bad_alloc&) {
    grid = ByteGrid();
  }
  if (!grid) {
    result.Error = "not enough memory for " + Size(width, lines) + " pixels";
    return result;
  }
  // The 8-bit palette is not applied: the pixels stay palette indices.
  if (std::fseek(file.get(), static_cast<long>(header.PixelOffset), SEEK_SET) != 0) {
    result.Error = "the file cannot be read";
    return result;
  }
  ProgressStep step(progress, lines);
  if (rle8) {
    result.Error = ReadRle8Pixels(file.get(), grid, step);
    if (result.Error.empty()) KeepGrid(result, std::move(grid), PaletteEntriesOf(header), step);
    return result;
  }
  for (std::int64_t i = 0; i < lines && !step.Stopped(); ++i) {
    if (std::fread(row.data(), 1, row.size(), file.get()) != row.size()) {
      result.Error = "the file ends inside its pixel rows";
      return result;
    }
    const std::int64_t line = topDown ? i : lines - 1 - i;
    std::memcpy(grid[static_cast<std::size_t>(line)], row.data(),
                static_cast<std::size_t>(lineBytes));
    step.Done(i + 1);
  }
  KeepGrid(result, std::move(grid), PaletteEntriesOf(header), step);
  return result;
}

std::string BmpSizeProblem(RasterSize size, ImageKind kind) {
  if (FileSizeOf(size, kind) <= std::numeric_limits<std::uint32_t>::max()) return {};
  return "a zone of " + text::FormatInt(size.Lines) + " lines and " +
         text::FormatInt(size.Columns) + " columns is too large for a BMP file (4 GB at most)";
}

FileResult WriteBmpFile(OutputFile file, const ByteGrid& grid, RasterSize size,
                        ImageKind kind, const std::uint8_t (*palette)[4],
                        const ProgressFn& progress) {
  const int width = size.Columns;
  const int height = size.Lines;
  const int bytesPerPixel = BytesPerPixelOf(kind);
  if (bytesPerPixel == 0)
    return NotWritten(file.Name(), "there is no BMP kind " + text::FormatInt(static_cast<int>(kind)));
  const std::int64_t lineBytes = static_cast<std::int64_t>(width) * bytesPerPixel;
  if (width < 0 || height < 0 || !grid || grid.Lines() < height || grid.Columns() < lineBytes)
    return NotWritten(file.Name(), "the grid does not hold " + Size(width, height) + " pixels of " +
                                text::FormatInt(bytesPerPixel * 8) + " bits");
  if (const std::string problem = BmpSizeProblem(size, kind); !problem.empty())
    return NotWritten(file.Name(), problem);
  const std::uint64_t rowSize = RowSize(static_cast<std::uint64_t>(width), bytesPerPixel);
  const std::uint64_t fileSize = FileSizeOf(size, kind);
  const std::uint32_t pixelOffset = PixelOffsetOf(kind);

  std::uint8_t header[HeaderSize] = {};
  header[0] = 'B';
  header[1] = 'M';
  Put32(header + 2, static_cast<std::uint32_t>(fileSize));
  Put32(header + 10, pixelOffset);
  Put32(header + 14, InfoHeaderSize);
  Put32(header + 18, static_cast<std::uint32_t>(width));
  Put32(header + 22, static_cast<std::uint32_t>(height));
  Put16(header + 26, 1);
  Put16(header + 28, static_cast<std::uint32_t>(bytesPerPixel * 8));
  Put32(header + 34, static_cast<std::uint32_t>(fileSize - pixelOffset));  // the rows
  Put32(header + 38, PixelsPerMeter);
  Put32(header + 42, PixelsPerMeter);

  file.Write(header, HeaderSize);
  if (kind != ImageKind::Colour) {
    std::uint8_t entries[256][4];
    for (int i = 0; i < 256; ++i) {
      const auto gray = static_cast<std::uint8_t>(i);
      entries[i][0] = palette ? palette[i][0] : gray;
      entries[i][1] = palette ? palette[i][1] : gray;
      entries[i][2] = palette ? palette[i][2] : gray;
      entries[i][3] = palette ? palette[i][3] : 0;
    }
    file.Write(entries, sizeof entries);
  }
  // Bottom-up: the last line first, each padded with zeros to its row size. The rows go
  // straight from the grid through the file's buffer: copying them on the workers first made
  // the workers fight over the page tables of the grid and of the copy.
  const auto padding = static_cast<std::size_t>(rowSize) - static_cast<std::size_t>(lineBytes);
  const std::uint8_t zeros[3] = {};
  ProgressStep step(progress, height);
  for (int done = 0; done < height && !file.Failed() && step.Done(done); ++done) {
    file.Write(grid[static_cast<std::size_t>(height - 1 - done)], static_cast<std::size_t>(lineBytes));
    file.Write(zeros, padding);
  }
  if (!step.Finish()) return file.Cancel();
  return file.Close();
}
