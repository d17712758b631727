// quarrix_make_terrain: writes a square fractal terrain as a raw "_m4" DEM, for the
// benchmarks of rasters too large to make otherwise.
//
//   quarrix_make_terrain N BASE [--pixel-size METERS] [--xmin X] [--ymin Y]
//
// BASE.raw  N lines of N signed 32-bit little-endian altitudes in centimeters, row after row
// BASE.txt  its descriptive file: the lines, then the columns
// BASE.hdr  an ENVI header for GDAL, with the frame: cells of METERS (10 by default) whose
//           lower-left corner is (X, Y) (500000, 4100000 by default)
//
// The terrain is the sum of octaves of smooth noise around 1000 m: each octave's random
// values sit on a square lattice half as wide as the one before and are smoothed between the
// lattice points by cubic B-splines; the coarser octaves are stronger, up to 600 m. The same N
// gives the same file on any machine and with any number of workers. Rows are made in bands
// on all the processors while the previous block of rows is written.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "formats/DescriptiveFile.h"
#include "formats/OutputFile.h"
#include "formats/SafeOutput.h"
#include "raster/Parallel.h"

namespace {

constexpr double BaseAltitudeCentimeters = 100000;
constexpr std::uint64_t TerrainSeed = 20240607;

struct Octave {
  double Spacing;    // cells between two lattice points
  double Amplitude;  // centimeters
  std::uint64_t Seed;
};

std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// The random value of a lattice point, in [-1, 1).
double LatticeValue(std::uint64_t seed, std::int64_t i, std::int64_t j) {
  const std::uint64_t point = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(i)) << 32) |
                              static_cast<std::uint32_t>(j);
  return static_cast<double>(Mix(seed ^ Mix(point)) >> 11) * 0x1p-52 - 1;
}

// The weights of the four lattice points around a place at `t` (0 ≤ t < 1) past the second.
void CubicBSplineWeights(double t, double weights[4]) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double s = 1 - t;
  weights[0] = s * s * s / 6;
  weights[1] = (3 * t3 - 6 * t2 + 4) / 6;
  weights[2] = (-3 * t3 + 3 * t2 + 3 * t + 1) / 6;
  weights[3] = t3 / 6;
}

// Lattices of N/2, N/4, ... cells down to 4, each at most 600 m strong and rougher than
// smooth hills: 300 m at 500 cells (5 km at 10 m).
std::vector<Octave> TerrainOctaves(int side) {
  std::vector<Octave> octaves;
  std::uint64_t seed = TerrainSeed;
  for (double spacing = side / 2.0; spacing >= 4; spacing /= 2) {
    const double amplitude = 100 * std::min(600.0, 300.0 * std::pow(spacing / 500.0, 0.6));
    seed = Mix(seed);
    octaves.push_back({spacing, amplitude, seed});
  }
  return octaves;
}

// One row of the terrain as little-endian 32-bit centimeters. `sum` and `lattice` are the
// caller's scratch, reused from row to row.
void TerrainRow(const std::vector<Octave>& octaves, int line, int columns, std::vector<double>& sum,
                std::vector<double>& lattice, std::uint8_t* out) {
  sum.assign(static_cast<std::size_t>(columns), BaseAltitudeCentimeters);
  for (const Octave& octave : octaves) {
    const double inverse = 1 / octave.Spacing;
    const double v = (line + 0.5) * inverse;
    const std::int64_t j = static_cast<std::int64_t>(std::floor(v));
    double wy[4];
    CubicBSplineWeights(v - static_cast<double>(j), wy);
    // The lattice columns from one before the first cell to two after the last, brought to
    // this line.
    const std::size_t points = static_cast<std::size_t>(std::floor((columns - 0.5) * inverse)) + 4;
    lattice.resize(points);
    for (std::size_t k = 0; k < points; ++k) {
      const std::int64_t i = static_cast<std::int64_t>(k) - 1;
      double value = 0;
      for (int d = 0; d < 4; ++d) value += wy[d] * LatticeValue(octave.Seed, i, j - 1 + d);
      lattice[k] = octave.Amplitude * value;
    }
    for (int column = 0; column < columns; ++column) {
      const double u = (column + 0.5) * inverse;
      const double cell = std::floor(u);
      double wx[4];
      CubicBSplineWeights(u - cell, wx);
      const double* near = &lattice[static_cast<std::size_t>(cell)];
      sum[column] += wx[0] * near[0] + wx[1] * near[1] + wx[2] * near[2] + wx[3] * near[3];
    }
  }
  for (int column = 0; column < columns; ++column) {
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(sum[column])));
    for (int byte = 0; byte < 4; ++byte) out[4 * column + byte] = static_cast<std::uint8_t>(bits >> (8 * byte));
  }
}

FileResult WriteTerrainRaw(const std::string& path, int side) {
  PendingFile pending(path);
  if (!pending.Ok()) return {false, pending.Error()};
  OutputFile raw(pending);
  const std::vector<Octave> octaves = TerrainOctaves(side);
  const std::size_t rowBytes = 4 * static_cast<std::size_t>(side);
  // Blocks of about 64 MB: one is written while the next is made.
  const int blockLines = static_cast<int>(std::clamp<std::size_t>((64u << 20) / rowBytes, 1, side));
  std::vector<std::uint8_t> blocks[2];
  std::future<void> writing;
  for (int first = 0, block = 0; first < side; first += blockLines, block ^= 1) {
    const int lines = std::min(blockLines, side - first);
    std::vector<std::uint8_t>& bytes = blocks[block];
    bytes.resize(rowBytes * static_cast<std::size_t>(lines));
    ForEachRowBand(lines, [&](int begin, int end) {
      std::vector<double> sum, lattice;
      for (int line = begin; line < end; ++line)
        TerrainRow(octaves, first + line, side, sum, lattice, bytes.data() + rowBytes * line);
    });
    if (writing.valid()) writing.get();
    writing = std::async(std::launch::async, [&raw, &bytes] { raw.Write(bytes.data(), bytes.size()); });
  }
  if (writing.valid()) writing.get();
  FileResult written = raw.Close();
  if (!written.Ok) return written;
  if (!pending.Commit(written.Error)) return written;
  written.Ok = true;
  return written;
}

// The header GDAL reads beside the raw file, with the upper-left corner of the frame.
FileResult WriteEnviHeader(const std::string& path, int side, long long pixelSize, long long xMin,
                           long long yMin) {
  OutputFile header(path);
  const std::string sideText = std::to_string(side);
  header.WriteText("ENVI\nsamples = " + sideText + "\nlines = " + sideText +
                   "\nbands = 1\nheader offset = 0\nfile type = ENVI Standard\ndata type = 3\n"
                   "interleave = bsq\nbyte order = 0\n");
  const long long yTop = yMin + side * pixelSize;
  header.WriteText("map info = {Arbitrary, 1, 1, " + std::to_string(xMin) + ", " +
                   std::to_string(yTop) + ", " + std::to_string(pixelSize) + ", " +
                   std::to_string(pixelSize) + "}\n");
  return header.Close();
}

// A whole number from `from` up, or false.
bool ReadWholeNumber(const char* text, long long from, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0' && value >= from;
}

int Usage() {
  std::fprintf(stderr,
               "usage: quarrix_make_terrain N BASE [--pixel-size METERS] [--xmin X] [--ymin Y]\n"
               "  writes BASE.raw (N x N, 32-bit centimeters), BASE.txt and BASE.hdr\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long long side = 0, pixelSize = 10, xMin = 500000, yMin = 4100000;
  if (argc < 3 || argc % 2 == 0 || !ReadWholeNumber(argv[1], 1, side) || side > 1000000)
    return Usage();
  const std::string base = argv[2];
  for (int at = 3; at + 1 < argc; at += 2) {
    const std::string option = argv[at];
    long long* value = option == "--pixel-size" ? &pixelSize
                  : option == "--xmin"     ? &xMin
                  : option == "--ymin"     ? &yMin
                                           : nullptr;
    if (!value || !ReadWholeNumber(argv[at + 1], option == "--pixel-size" ? 1 : 0, *value))
      return Usage();
  }
  const int n = static_cast<int>(side);
  FileResult written = WriteTerrainRaw(base + ".raw", n);
  if (written.Ok) written = WriteMinimalDescriptiveFile(base + ".txt", {n, n});
  if (written.Ok) written = WriteEnviHeader(base + ".hdr", n, pixelSize, xMin, yMin);
  if (!written.Ok) std::fprintf(stderr, "quarrix_make_terrain: %s\n", written.Error.c_str());
  return written.Ok ? 0 : 1;
}
