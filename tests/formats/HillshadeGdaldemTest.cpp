// The hillshades of real DEMs against gdaldem's, method by method, where GDAL's tools are
// installed. gdaldem reads real-valued cells as 32-bit reals and takes a quick inverse square
// root: a shade may differ by 1 on a few cells, never by more.

#ifndef _WIN32

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "formats/GdalRaster.h"
#include "support/GdalTools.h"
#include "support/ScratchFolder.h"
#include "support/ShadeGrid.h"

namespace {

// The altitudes as a grid of their meters.
DoubleGrid Meters(const AltitudeRows& altitudes) {
  DoubleGrid meters = NewDoubleGrid(altitudes.Size());
  for (int line = 0; line < altitudes.Lines(); ++line)
    altitudes.ReadRow(line, 0, altitudes.Columns(), meters[static_cast<std::size_t>(line)]);
  return meters;
}

struct Method {
  const char* GdaldemOptions;
  ReliefOptions Options;
};

std::vector<Method> Methods() {
  auto options = [](ReliefMethod method, double azimuth, double altitude, double z, bool edges) {
    ReliefOptions o;
    o.Method = method;
    o.AzimuthDegrees = azimuth;
    o.AltitudeDegrees = altitude;
    o.ZFactor = z;
    o.ComputeEdges = edges;
    return o;
  };
  using M = ReliefMethod;
  return {
      {"", options(M::Horn, 315, 45, 1, false)},
      {"-compute_edges", options(M::Horn, 315, 45, 1, true)},
      {"-az 130 -alt 25 -z 3 -compute_edges", options(M::Horn, 130, 25, 3, true)},
      {"-alg ZevenbergenThorne", options(M::ZevenbergenThorne, 315, 45, 1, false)},
      {"-alg ZevenbergenThorne -az 200 -compute_edges", options(M::ZevenbergenThorne, 200, 45, 1, true)},
      {"-multidirectional", options(M::Multidirectional, 315, 45, 1, false)},
      {"-multidirectional -alt 30 -z 2 -compute_edges", options(M::Multidirectional, 315, 30, 2, true)},
      {"-combined", options(M::Combined, 315, 45, 1, false)},
      {"-combined -az 60 -alt 35 -compute_edges", options(M::Combined, 60, 35, 1, true)},
      {"-igor", options(M::Igor, 315, 45, 1, false)},
      {"-igor -az 20 -z 2 -compute_edges", options(M::Igor, 20, 45, 2, true)},
  };
}

struct RealDem {
  std::string Path;
  double Scale;  // given to gdaldem as -s, and multiplied into the cell size here; 0: none
};

TEST(HillshadeAgainstGdaldem, RealDemsShadeAsGdaldemShadesThem) {
  if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  const ScratchFolder folder;
  const std::string realDem = std::string(QUARRIX_TESTDATA_DIR) + "/real-dem/";
  // The volcano with cells 10 m wide and 20 m high.
  const std::string tall = folder.File("tall.tif");
  gdal_tools::OutputOf("gdal_translate -q -a_ullr 0 1740 610 0 '" + realDem + "volcano.asc' '" + tall + "'");
  const RealDem dems[] = {{realDem + "olinda_dem_utm25s.tif", 0},
                          {realDem + "volcano.asc", 0},
                          {realDem + "elev_lux.asc", 111120},
                          {tall, 0}};
  for (const RealDem& dem : dems) {
    const std::string& path = dem.Path;
    const GdalRead<AltitudeRows> read = ReadGdalDem(path);
    ASSERT_TRUE(read) << read.Error;
    const double scale = dem.Scale > 0 ? dem.Scale : 1;
    const double width = read.Info.PixelSize * scale;
    const double height = read.Info.PixelSizeY * scale;
    const NoData noData{read.Info.HasNoData, read.Info.NoDataValue};
    for (const Method& method : Methods()) {
      // gdaldem's igor takes the aspect from the differences of the altitudes alone, as though
      // the cells were square; the relief takes the aspect of the slope on the ground.
      if (width != height && method.Options.Method == ReliefMethod::Igor) continue;
      SCOPED_TRACE(path + " " + method.GdaldemOptions);
      const std::string shaded = folder.File("gdaldem.tif");
      std::string command = "gdaldem hillshade -q " + std::string(method.GdaldemOptions) + " '" + path +
                            "' '" + shaded + "'";
      if (dem.Scale > 0) command += " -s " + std::to_string(dem.Scale);
      ASSERT_EQ(std::system(command.c_str()), 0) << command;
      const GdalRead<ByteGrid> expected = ReadGdalImage(shaded);
      ASSERT_TRUE(expected) << expected.Error;
      const ByteGrid gray = ShadeGrid(Meters(read.Grid), method.Options, width, height, noData);
      int equal = 0;
      int cells = 0;
      for (int line = 0; line < gray.Lines(); ++line)
        for (int column = 0; column < gray.Columns(); ++column) {
          const int ours = gray[line][column];
          const int theirs = expected.Grid[line][column];
          ASSERT_LE(std::abs(ours - theirs), 1) << "line " << line << " column " << column;
          ASSERT_EQ(ours == 0, theirs == 0) << "line " << line << " column " << column;
          equal += ours == theirs;
          ++cells;
        }
      EXPECT_GE(equal, cells * 0.999) << equal << " of " << cells << " cells equal";
    }
  }
}

}  // namespace

#endif
