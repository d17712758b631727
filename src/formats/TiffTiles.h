#pragma once
// The tiles of an 8-bit picture written into a tiled, DEFLATE-compressed TIFF whose structure
// (header, directory, tags) was made by another writer with no tile in it: the tiles are
// compressed on the workers, appended after the structure in their order, and their places
// and lengths are then written into the structure's two tables. Classic TIFF and BigTIFF.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/RasterFormats.h"
#include "raster/RasterSize.h"
#include "raster/RowGrid.h"

class PendingFile;

// A TIFF with one directory of one picture, none of whose tiles is written yet.
struct EmptyTiledTiff {
  std::vector<std::uint8_t> Structure;  // the file's first bytes, as made
  bool Big = false;                     // BigTIFF: offsets of 8 bytes
  RasterSize TileSize;
  int TilesAcross = 0;
  int TilesDown = 0;
  // Where in Structure the tables of the tiles' offsets and byte counts lie, and the width
  // of their values (4 or 8 bytes).
  std::uint64_t OffsetsAt = 0;
  std::uint64_t CountsAt = 0;
  int OffsetBytes = 0;
  int CountBytes = 0;
};

// Takes `structure` as the start of a TIFF of `size` pixels of `bands` bytes each: little
// endian, one directory, 8-bit samples interleaved in tiles, DEFLATE with the horizontal
// predictor, every tile's offset and byte count 0. "" when it is, otherwise what differs
// (the structure is then of no use here).
std::string ReadEmptyTiledTiff(std::vector<std::uint8_t> structure, RasterSize size, int bands,
                               EmptyTiledTiff& tiff);

// Compresses `bytes` bytes at `data` into the zlib stream of a TIFF DEFLATE tile, at `out`,
// which has room for `room` bytes; the length made, or 0 when it could not be compressed.
// Called on several workers at once.
using TileCompressor =
    std::function<std::size_t(const std::uint8_t* data, std::size_t bytes, std::uint8_t* out, std::size_t room)>;

// Writes the structure and then the tiles of the picture (line 0 the top line, `bands`
// bytes a pixel interleaved), into the save's temporary file; a row of tiles goes out as
// soon as it and those before are compressed, so that only a few rows of compressed tiles
// are ever held. Pixels of the edge tiles beyond the picture repeat its last column and line.
FileResult WriteTiledTiff(PendingFile& file, const EmptyTiledTiff& tiff, const ByteGrid& grid, RasterSize size,
                          int bands, const TileCompressor& compress, const ProgressFn& progress = {});
