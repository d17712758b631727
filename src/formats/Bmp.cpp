#include "formats/Bmp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <vector>

#include "formats/OutputFile.h"
#include "formats/TextNumbers.h"
#include "platform/File.h"
#include "raster/Parallel.h"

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

// The fields of the file header and of the 40-byte information header, as stored.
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
};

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

BmpHeader DecodeHeader(const std::uint8_t* bytes) {
  BmpHeader header;
  header.Signature[0] = static_cast<char>(bytes[0]);
  header.Signature[1] = static_cast<char>(bytes[1]);
  header.FileSize = Get32(bytes + 2);
  header.PixelOffset = Get32(bytes + 10);
  header.InfoSize = Get32(bytes + 14);
  header.Width = static_cast<std::int32_t>(Get32(bytes + 18));
  header.Height = static_cast<std::int32_t>(Get32(bytes + 22));
  header.Planes = Get16(bytes + 26);
  header.BitsPerPixel = Get16(bytes + 28);
  header.Compression = Get32(bytes + 30);
  header.ImageSize = Get32(bytes + 34);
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
  // The smaller OS/2 headers hold the fields elsewhere.
  if (header.InfoSize < InfoHeaderSize)
    return "unsupported information header of " + text::FormatInt(header.InfoSize) + " bytes";
  if (header.BitsPerPixel != 8 && header.BitsPerPixel != 24)
    return "unsupported depth: " + text::FormatInt(header.BitsPerPixel) + " bits per pixel";
  if (header.Compression == 1 || header.Compression == 2) return "RLE compression is not supported";
  if (header.Compression != 0)
    return "compression " + text::FormatInt(header.Compression) + " is not supported";
  const std::uint32_t offset = header.BitsPerPixel == 8 ? Offset8Bit : Offset24Bit;
  if (header.PixelOffset != offset)
    return "unsupported " + text::FormatInt(header.BitsPerPixel) +
           "-bit layout: pixels at offset " + text::FormatInt(header.PixelOffset) + " instead of " +
           text::FormatInt(offset);
  if (header.Width < 0)
    return "the header gives a negative width: " + text::FormatInt(header.Width);
  if (header.Width == 0 || header.Height == 0)
    return "the header gives an empty picture of " + Size(header.Width, header.Height) + " pixels";
  return {};
}

}  // namespace

BmpReadResult ReadBmpFile(const std::string& path) {
  BmpReadResult result;
  std::vector<char> streamBuffer;
  File file = OpenForReading(path, streamBuffer);
  if (!file) {
    result.Error = "the file cannot be opened";
    return result;
  }
  std::uint8_t bytes[HeaderSize] = {};
  const std::size_t got = std::fread(bytes, 1, HeaderSize, file.get());
  if (got < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
    result.Error = "not a BMP file";
    return result;
  }
  if (got < HeaderSize) {
    result.Error = "the file ends inside its header";
    return result;
  }
  const BmpHeader header = DecodeHeader(bytes);
  result.Error = RefusalOf(header);
  if (!result.Error.empty()) return result;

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
  const std::uint64_t available = fileSize - header.PixelOffset;
  if (pixelBytes > available) {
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
  for (std::int64_t i = 0; i < lines; ++i) {
    if (std::fread(row.data(), 1, row.size(), file.get()) != row.size()) {
      result.Error = "the file ends inside its pixel rows";
      return result;
    }
    const std::int64_t line = topDown ? i : lines - 1 - i;
    std::memcpy(grid[static_cast<std::size_t>(line)], row.data(),
                static_cast<std::size_t>(lineBytes));
  }
  result.Grid = std::move(grid);
  return result;
}

std::string BmpSizeProblem(RasterSize size, ImageKind kind) {
  if (FileSizeOf(size, kind) <= std::numeric_limits<std::uint32_t>::max()) return {};
  return "a zone of " + text::FormatInt(size.Lines) + " lines and " +
         text::FormatInt(size.Columns) + " columns is too large for a BMP file (4 GB at most)";
}

FileResult WriteBmpFile(OutputFile file, const ByteGrid& grid, RasterSize size,
                        ImageKind kind, const std::uint8_t (*palette)[4]) {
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
  // Bottom-up: the last line first, each padded with zeros to its row size. Blocks of rows
  // are laid out on the workers in a buffer whose padding stays zero, then written at once.
  const auto rowBytes = static_cast<std::size_t>(rowSize);
  const int blockLines = std::min(LinesPerBlock(rowBytes), std::max(height, 1));
  std::unique_ptr<std::uint8_t[]> block(new (std::nothrow)
                                            std::uint8_t[rowBytes * static_cast<std::size_t>(blockLines) + 1]());
  if (!block) return NotWritten(file.Name(), "out of memory");
  for (int done = 0; done < height && !file.Failed(); done += blockLines) {
    const int lines = std::min(blockLines, height - done);
    ForEachRowBand(lines, [&](int first, int end) {
      for (int i = first; i < end; ++i)
        std::memcpy(block.get() + rowBytes * static_cast<std::size_t>(i),
                    grid[static_cast<std::size_t>(height - 1 - done - i)],
                    static_cast<std::size_t>(lineBytes));
    });
    file.Write(block.get(), rowBytes * static_cast<std::size_t>(lines));
  }
  return file.Close();
}
