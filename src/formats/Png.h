#pragma once
// PNG files of 8-bit pictures: gray (one band), RGB (three) or RGBA (four), bands interleaved
// in each line of the grid in that order. The pixels go unfiltered into a zlib stream of
// stored (uncompressed) deflate blocks, so any PNG reader takes them back byte for byte.

#include <cstdint>

#include "formats/OutputFile.h"
#include "formats/RasterFormats.h"
#include "raster/RasterSize.h"
#include "raster/RowGrid.h"

// Writes `size` pixels of the grid (line 0 the top line) with `bands` bytes a pixel. Not Ok,
// with an error text naming the file, when the arguments are bad (bands other than 1, 3 or
// 4, a grid smaller than the picture, an empty picture: no file is then created), when the
// file cannot be created, or when any write fails.
FileResult WritePngFile(OutputFile file, const ByteGrid& grid, RasterSize size, int bands,
                        const ProgressFn& progress = {});
