// 8-bit pictures of 1, 3 and 4 bands written as PNG and GeoTIFF, read back by GDAL's tools:
// the same bytes, band by band; the GeoTIFF with its corner, cell size, CRS and no-data 0.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/GdalRaster.h"
#include "formats/Png.h"
#include "formats/SafeOutput.h"
#include "support/GdalTools.h"
#include "support/ScratchFolder.h"

namespace {

// A picture whose bytes differ from pixel to pixel and band to band.
ByteGrid PictureOf(RasterSize size, int bands) {
  ByteGrid grid = NewByteGrid({size.Lines, size.Columns * bands});
  for (int line = 0; line < size.Lines; ++line)
    for (int column = 0; column < size.Columns * bands; ++column)
      grid[line][column] = static_cast<std::uint8_t>(line * 7 + column * 13 + (column % bands) * 50);
  return grid;
}

#ifndef _WIN32
// The bytes of the picture band after band, as an ENVI file of GDAL's lays them out.
std::vector<std::uint8_t> BandsOf(const ByteGrid& grid, RasterSize size, int bands) {
  std::vector<std::uint8_t> cells;
  for (int band = 0; band < bands; ++band)
    for (int line = 0; line < size.Lines; ++line)
      for (int column = 0; column < size.Columns; ++column) cells.push_back(grid[line][column * bands + band]);
  return cells;
}

std::vector<std::uint8_t> ReadByGdal(const std::string& path, const ScratchFolder& folder) {
  const std::string raw = folder.File("back.raw");
  gdal_tools::OutputOf("gdal_translate -q -of ENVI -co INTERLEAVE=BSQ '" + path + "' '" + raw + "'");
  std::ifstream in(raw, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Shape {
  RasterSize Size;
  int Bands;
};
// The largest spans several stored blocks and IDAT chunks, one ends on a block's end exactly.
const Shape Shapes[] = {{{3, 5}, 1}, {{1100, 1000}, 1}, {{300, 300}, 3}, {{1, 65534}, 1}, {{40, 70}, 4}};

TEST(PictureFiles, PngsReadBackAsWritten) {
  if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  const ScratchFolder folder;
  for (const Shape& shape : Shapes) {
    SCOPED_TRACE(std::to_string(shape.Size.Lines) + "x" + std::to_string(shape.Size.Columns) + "x" +
                 std::to_string(shape.Bands));
    const ByteGrid picture = PictureOf(shape.Size, shape.Bands);
    const std::string path = folder.File("picture.png");
    const FileResult written = WritePngFile(path, picture, shape.Size, shape.Bands);
    ASSERT_TRUE(written.Ok) << written.Error;
    EXPECT_EQ(ReadByGdal(path, folder), BandsOf(picture, shape.Size, shape.Bands));
  }
}

TEST(PictureFiles, GeoTiffsReadBackAsWrittenWithTheirPlace) {
  if (!GdalBuiltIn()) GTEST_SKIP() << "this build does not write GeoTIFF";
  if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  const ScratchFolder folder;
  GeoTiffPlace place;
  place.XMin = 500000;
  place.YMin = 4100000;
  place.PixelSize = 25;
  place.Crs = "EPSG:32631";
  for (const Shape& shape : Shapes) {
    SCOPED_TRACE(std::to_string(shape.Size.Lines) + "x" + std::to_string(shape.Bands));
    const ByteGrid picture = PictureOf(shape.Size, shape.Bands);
    const std::string path = folder.File("picture.tif");
    PendingFile pending(path);
    const FileResult written = WriteGeoTiffPicture(pending, picture, shape.Size, shape.Bands, place, true);
    ASSERT_TRUE(written.Ok) << written.Error;
    std::string error;
    ASSERT_TRUE(pending.Commit(error)) << error;
    EXPECT_EQ(ReadByGdal(path, folder), BandsOf(picture, shape.Size, shape.Bands));
    const std::string info = gdal_tools::OutputOf("gdalinfo -json '" + path + "'");
    EXPECT_EQ(gdal_tools::JsonNumbers(info, "geoTransform"),
              (std::vector<double>{500000, 25, 0, 4100000 + 25.0 * shape.Size.Lines, 0, -25}));
    EXPECT_EQ(gdal_tools::JsonNumber(info, "noDataValue"), std::vector<double>{0});
    EXPECT_NE(info.find("\"UTM zone 31N\""), std::string::npos) << info.substr(0, 400);
    // GDAL finds nothing amiss in the file, and the bands are what they hold.
    const std::string checked = gdal_tools::OutputOf("gdalinfo -checksum '" + path + "' 2>&1");
    EXPECT_EQ(checked.find("Warning"), std::string::npos) << checked;
    EXPECT_EQ(checked.find("ERROR"), std::string::npos) << checked;
    EXPECT_EQ(checked.find("ColorInterp=Alpha") != std::string::npos, shape.Bands == 4) << checked;
  }
}
#endif

TEST(PictureFiles, APngOfTwoBandsOrNoPixelIsRefusedAndNotCreated) {
  const ScratchFolder folder;
  const std::string path = folder.File("refused.png");
  EXPECT_FALSE(WritePngFile(path, PictureOf({2, 2}, 2), {2, 2}, 2).Ok);
  EXPECT_FALSE(WritePngFile(path, PictureOf({2, 2}, 1), {0, 2}, 1).Ok);
  EXPECT_FALSE(WritePngFile(path, PictureOf({2, 2}, 1), {2, 3}, 1).Ok);
  EXPECT_EQ(folder.Entries(), 0u);
}

}  // namespace
