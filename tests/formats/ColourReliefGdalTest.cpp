// The tints of real DEMs against gdaldem color-relief, band by band, in each way of matching
// the colour table's entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "formats/ColourFile.h"
#include "support/GdalTools.h"
#include "support/ScratchFolder.h"
#include "terrain/ColourRamp.h"

#ifndef _WIN32

namespace {

struct RealDem {
  const char* File;
  NoData NoDataValue;
  const char* Ramp;
};

// Percentages, no-data, a repeated altitude (a sharp step), entries out of order, altitudes
// that the DEMs hold (for exact matching) and some beyond them.
const RealDem Dems[] = {
    {"real-dem/elev_lux.asc", {true, -32768},
     "# Luxembourg\n0% 0 90 0\nnv 20 20 20 0\n300 120 200 80 200\n300 200 180 90\n"
     "288 255 0 0\n50% 230 220 150\n400,180,120,60\n100%\t255\t255\t255\n600 white\n"},
    {"real-dem/olinda_dem_utm25s.tif", {},
     "nv 1 2 3 4\n-1 0 0 128\n0 0 60 200\n0 40 140 40\n25% 120 170 60\n10 200 200 100 50\n"
     "88 250 250 250\n"},
};

// The cells of a raster, their bands one after the other (ENVI, interleaved by pixel), as
// bytes, or as doubles with -ot Float64.
std::string RawBands(const ScratchFolder& folder, const std::string& source, const char* type) {
  const std::string raw = folder.File("bands.raw");
  gdal_tools::OutputOf("gdal_translate -q -of ENVI -co INTERLEAVE=BIP " + std::string(type) + " '" + source + "' '" +
                       raw + "'");
  return ReadAll(raw);
}

TEST(ColourReliefGdal, RealDemsAreTintedAsGdaldemTintsThem) {
  if (!gdal_tools::Installed()) GTEST_SKIP() << "GDAL's tools are not installed";
  ScratchFolder folder;
  for (const RealDem& dem : Dems) {
    const std::string source = TestData(dem.File);
    const std::string ramp = folder.File("ramp.txt");
    WriteAll(ramp, dem.Ramp);
    const ColourFileRead entries = ReadColourFile(ramp);
    ASSERT_EQ(entries.Error, "");
    const std::string cells = RawBands(folder, source, "-ot Float64");
    std::vector<double> altitudes(cells.size() / sizeof(double));
    ASSERT_FALSE(altitudes.empty()) << dem.File;
    std::memcpy(altitudes.data(), cells.data(), cells.size());
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    for (double altitude : altitudes)
      if (!dem.NoDataValue.Holds(altitude)) {
        lowest = std::min(lowest, altitude);
        highest = std::max(highest, altitude);
      }
    const struct {
      ColourMatch Match;
      const char* Option;
    } modes[] = {{ColourMatch::Interpolated, ""},
                 {ColourMatch::Nearest, "-nearest_color_entry"},
                 {ColourMatch::Exact, "-exact_color_entry"}};
    for (const auto& mode : modes) {
      const std::string tint = folder.File("tint.tif");
      gdal_tools::OutputOf("gdaldem color-relief -q -alpha " + std::string(mode.Option) + " '" +
                           source + "' '" + ramp + "' '" + tint + "' 2>&1");
      const std::string bands = RawBands(folder, tint, "");
      ASSERT_EQ(bands.size(), altitudes.size() * 4) << dem.File;
      const ColourRamp colours(entries.Entries, mode.Match, lowest, highest, dem.NoDataValue);
      std::vector<std::uint8_t> ours(altitudes.size() * 4);
      TintRow(colours, altitudes.data(), static_cast<int>(altitudes.size()), 4, ours.data());
      // gdaldem 3.6 matches exactly the lowest entry alone (later versions match each): an
      // altitude that is an entry may have its colour here where gdaldem has none.
      std::vector<double> entryAltitudes;
      for (const ColourRamp::Stop& stop : colours.Legend()) entryAltitudes.push_back(stop.Altitude);
      auto isEntry = [&](double altitude) {
        return std::find(entryAltitudes.begin(), entryAltitudes.end(),
                         static_cast<double>(static_cast<float>(altitude))) != entryAltitudes.end();
      };
      const int tolerance = mode.Match == ColourMatch::Interpolated ? 1 : 0;
      int largest = 0;
      std::size_t differ = 0;
      for (std::size_t cell = 0; cell < altitudes.size(); ++cell) {
        const char* theirs = &bands[cell * 4];
        const bool theirsNone = std::all_of(theirs, theirs + 4, [](char b) { return b == 0; });
        if (mode.Match == ColourMatch::Exact && theirsNone && isEntry(altitudes[cell])) continue;
        for (std::size_t band = 0; band < 4; ++band) {
          const int difference = std::abs(ours[cell * 4 + band] - static_cast<std::uint8_t>(theirs[band]));
          largest = std::max(largest, difference);
          differ += difference != 0;
        }
      }
      EXPECT_LE(largest, tolerance) << dem.File << " " << mode.Option << ": " << differ << " bytes differ";
    }
  }
}

}  // namespace

#endif
