#pragma once
// BMP files. 8-bit pictures, uncompressed or RLE8, and uncompressed 24-bit pictures are read
// into byte grids, from files with the 14-byte file header and an information header of 12
// (OS/2 core), 40, 52, 56, 108 or 124 bytes. Byte grids are written as 8-bit pictures with a
// 256-entry palette or as 24-bit pictures, with the 40-byte header. In memory line 0 is the
// top line of the picture; a 24-bit row holds three bytes per pixel, blue, green, red.

#include <cstdint>
#include <string>

#include "formats/OutputFile.h"
#include "formats/RasterFormats.h"
#include "raster/ImageKind.h"
#include "raster/RasterSize.h"
#include "raster/RowGrid.h"

struct BmpReadResult {
  // Line 0 is the top line. 8-bit: one byte per pixel, the palette index as stored (the
  // palette is not applied). 24-bit: width × 3 bytes per line, blue, green, red.
  // No grid when the file is refused or cannot be read.
  ByteGrid Grid;
  // Given back as soon as the header is accepted, even when reading fails afterwards: the
  // height in lines (a top-down file's negative height comes back positive), the width in
  // columns.
  RasterSize Size;
  int BitsPerPixel = 0;
  bool TopDown = false;
  // What is wrong, in a few words; empty when the grid was read.
  std::string Error;
  // The user stopped the read: no grid and no Error.
  bool Cancelled = false;

  explicit operator bool() const { return static_cast<bool>(Grid); }
};

// Reads an 8-bit BMP (a palette of 1 to 256 entries, rows uncompressed or RLE8) or an
// uncompressed 24-bit BMP, bottom-up or top-down, whose pixels start where the file header
// says, after the headers and the palette. A file whose header the reader does not take is
// refused with a reason before anything is allocated; so is one that does not hold its rows,
// except RLE8 data, whose length shows only as it is decoded. An 8-bit pixel whose index lies
// beyond its palette, and RLE8 codes that reach outside the picture, are refused too.
BmpReadResult ReadBmpFile(const std::string& path, const ProgressFn& progress = {});

// "" when a picture of `size` pixels (the height in lines, the width in columns) of the kind
// fits in a BMP file, whose header describes 4 GB at most; otherwise "a zone of <lines> lines
// and <columns> columns is too large for a BMP file (4 GB at most)".
std::string BmpSizeProblem(RasterSize size, ImageKind kind);

// Writes `size` pixels of the grid (the height in lines, the width in columns), bottom-up.
// Gray and indexed: 8 bits per pixel with `palette` (256 entries of blue, green, red, 0), or
// the gray ramp when there is none. Colour: 24 bits per pixel, three bytes per pixel in the
// grid. Not Ok, with an error text naming the file, when the arguments are bad (an unknown
// kind, a grid smaller than the picture, a picture too large for the format: no file is then
// created), when the file cannot be created, or when any write fails.
FileResult WriteBmpFile(OutputFile file, const ByteGrid& grid, RasterSize size,
                        ImageKind kind, const std::uint8_t (*palette)[4] = nullptr,
                        const ProgressFn& progress = {});
