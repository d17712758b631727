// Speed of the raster store and of the shaded relief on a large raster.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "formats/AltitudeRows.h"
#include "formats/Bmp.h"
#include "raster/Image.h"
#include "terrain/ColourRamp.h"
#include "terrain/ShadeRelief.h"

namespace {

// Cases that use it work on Side × Side = 16,000,000 cells, which still fits an int; the totals
// multiply in 64 bits because they also grow with the iteration count.
constexpr int Side = 4000;

ByteGrid PatternGrid(int columns, int lines) {
  ByteGrid grid = NewByteGrid({lines, columns});
  for (int line = 0; line < lines; ++line)
    for (int column = 0; column < columns; ++column)
      grid[line][column] = static_cast<std::uint8_t>(line * 7 + column * 13);
  return grid;
}

// BmpWrite and BmpRead share this one path, so each writes the file itself and removes it after
// its loop; neither relies on the other having run.
std::string ScratchPath() {
  return (std::filesystem::temp_directory_path() / "quarrix-bench-raster.bmp").string();
}

void BmpWrite(benchmark::State& state) {
  const ByteGrid grid = PatternGrid(Side, Side);
  const std::string path = ScratchPath();
  for (auto _ : state)
    if (!WriteBmpFile(path, grid, {Side, Side}, ImageKind::Gray).Ok) state.SkipWithError("write failed");
  // One byte a cell plus 1078 makes 16,001,078 bytes a pass. BMP rows are padded to a multiple of
  // four bytes, so a Side that is not one would need the padding added here and in BmpRead.
  state.SetBytesProcessed(state.iterations() * (1078 + std::int64_t{Side} * Side));
  std::filesystem::remove(path);
}
BENCHMARK(BmpWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BmpRead(benchmark::State& state) {
  const std::string path = ScratchPath();
  // Written before the loop, so that only the reading is timed.
  WriteBmpFile(path, PatternGrid(Side, Side), {Side, Side}, ImageKind::Gray);
  for (auto _ : state) {
    const BmpReadResult read = ReadBmpFile(path);
    if (!read) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read.Grid[0][0]);
  }
  state.SetBytesProcessed(state.iterations() * (1078 + std::int64_t{Side} * Side));
  std::filesystem::remove(path);
}
BENCHMARK(BmpRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void ShadeReliefCells(benchmark::State& state) {
  DoubleGrid dem = NewDoubleGrid({Side, Side});
  for (int line = 0; line < Side; ++line)
    for (int column = 0; column < Side; ++column)
      dem[line][column] = 100 * std::sin(line * 0.01) * std::cos(column * 0.013);
  // Allocated once and overwritten by each pass, so the time is that of the shading without the
  // allocation of its result. ShadeStoredReliefCells gets a new result grid in each pass instead.
  ByteGrid gray = NewByteGrid({Side, Side});
  for (auto _ : state) {
    ShadeRelief(dem, 25, {Side, Side}, gray);
    benchmark::DoNotOptimize(gray[0][0]);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t{Side} * Side);
}
BENCHMARK(ShadeReliefCells)->Unit(benchmark::kMillisecond)->UseRealTime();

// The relief as a window open and a cut shade it: from 32-bit centimeters, brought to meters a
// row at a time.
void ShadeStoredReliefCells(benchmark::State& state) {
  Int32Grid stored = Int32Grid::Allocate({Side, Side});
  for (int line = 0; line < Side; ++line)
    for (int column = 0; column < Side; ++column)
      stored[line][column] =
          static_cast<std::int32_t>(10000 * std::sin(line * 0.01) * std::cos(column * 0.013));
  // The divisor 100 brings the stored ±10000 back to ±100, the same surface as in ShadeReliefCells
  // but for the fraction cut off by the cast. The grid is moved in, so `stored` must not be used
  // after this.
  const AltitudeRows altitudes(std::move(stored), 100);
  for (auto _ : state) {
    ByteGrid noData;
    const ByteGrid gray = ShadeZoneRelief(altitudes, StandardShading(25), {0, Side - 1, 0, Side - 1}, noData);
    benchmark::DoNotOptimize(gray[0][0]);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t{Side} * Side);
}
BENCHMARK(ShadeStoredReliefCells)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tint of a large grid on one processor, row by row, in nanoseconds a cell: the colour file
// of bench/whole_run.sh (seven percentages) over hills with a ripple of a few centimeters from
// cell to cell, each way of matching the entries (0 blended, 1 nearest, 2 exact), as RGB, and
// darkened by a relief (the second argument 1).
void TintCells(benchmark::State& state) {
  const auto match = static_cast<ColourMatch>(state.range(0));
  const bool overRelief = state.range(1) != 0;
  constexpr int Channels = 3;
  DoubleGrid dem = NewDoubleGrid({Side, Side});
  ByteGrid shades = NewByteGrid({Side, Side});
  for (int line = 0; line < Side; ++line)
    for (int column = 0; column < Side; ++column) {
      // The hills span 800 ± 600, the 200 to 1400 given to the ramp below; the ripple adds 0 to
      // 0.5. One column further moves the remainder by 2 of 11, so the ripple rises by 0.10 or
      // falls by 0.45.
      dem[line][column] = 800 + 600 * std::sin(line * 0.002) * std::cos(column * 0.0027) +
                          0.05 * ((line * 7 + column * 13) % 11);
      // The remainder is 0 to 254, so a shade is 1 to 255 and never 0.
      shades[line][column] = static_cast<std::uint8_t>(1 + (line * 3 + column * 5) % 255);
    }
  std::vector<ColourEntry> entries;
  const double shares[] = {0, 15, 35, 55, 75, 90, 100};
  const Rgba colours[] = {{0, 97, 71, 255},    {16, 122, 47, 255},   {232, 215, 125, 255},
                          {161, 67, 0, 255},   {130, 30, 30, 255},   {110, 110, 110, 255},
                          {255, 255, 255, 255}};
  // Shares and colours are paired by index, so both arrays and this count of 7 must change
  // together.
  for (int i = 0; i < 7; ++i) entries.push_back({ColourEntryKind::Percent, shares[i], colours[i]});
  const ColourRamp ramp(entries, match, 200, 1400, {});
  std::vector<std::uint8_t> row(static_cast<std::size_t>(Side) * Channels);
  for (auto _ : state) {
    for (int line = 0; line < Side; ++line) {
      TintRow(ramp, dem[line], Side, Channels, row.data());
      // This works on the tint already in `row`, so it must follow TintRow. The next line
      // overwrites the same buffer.
      if (overRelief) ShadeTintRow(shades[line], nullptr, Side, Channels, row.data());
      benchmark::DoNotOptimize(row.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t{Side} * Side);
  // The rate is cells a second and its inverse seconds a cell: a pass of 0.08 s over 16,000,000
  // cells gives 5e-9, that is 5 ns.
  state.counters["ns/cell"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * Side * Side,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TintCells)
    ->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({0, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void ImageToBitmapOfKind(benchmark::State& state) {
  IMAGE picture = GrayImageOf(PatternGrid(Side, Side), {Side, Side});
  // Only the label changes, so both kinds convert the same bytes.
  picture.Kind = static_cast<ImageKind>(state.range(0));
  for (auto _ : state) {
    auto bitmap = ImageToBitmap(picture);
    benchmark::DoNotOptimize(bitmap.get());
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t{Side} * Side);
}
// Without UseRealTime, the rate here is taken over CPU time, unlike the other cases in this file,
// which use wall time.
BENCHMARK(ImageToBitmapOfKind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A grid allocated, a cell written in every page of it, and freed: what the grid itself costs,
// for 16,000,000 cells of one byte and of a double as 4000 x 4000, as 16,000,000 lines of one
// cell and as one line of 16,000,000 cells.
template <typename Grid>
void GridAllocate(benchmark::State& state) {
  const RasterSize size{static_cast<std::int32_t>(state.range(0)),
                        static_cast<std::int32_t>(state.range(1))};
  using Cell = std::remove_reference_t<decltype(Grid{}[0][0])>;
  // 4096 bytes counted in cells: 4096 for bytes, 512 for doubles. Writing makes the system supply
  // the pages, which a bare allocation may put off.
  const std::int64_t step = 4096 / sizeof(Cell);
  for (auto _ : state) {
    Grid grid = Grid::Allocate(size);
    if (!grid) state.SkipWithError("no grid");
    for (std::int64_t cell = 0; cell < size.Cells(); cell += step)
      grid[cell / size.Columns][cell % size.Columns] = 1;
    benchmark::DoNotOptimize(grid[size.Lines - 1][size.Columns - 1]);
  }
  state.SetItemsProcessed(state.iterations() * size.Cells());
  // Calculated from the size, not measured, so it does not vary between runs.
  state.counters["bytes/cell"] =
      static_cast<double>(RowGridBytes(size, sizeof(Cell))) / static_cast<double>(size.Cells());
}
BENCHMARK(GridAllocate<ByteGrid>)
    ->Args({4000, 4000})->Args({16000000, 1})->Args({1, 16000000})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(GridAllocate<DoubleGrid>)
    ->Args({4000, 4000})->Args({16000000, 1})->Args({1, 16000000})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The source grid is built once, outside the timing; each picture is destroyed at the end of its
// pass, so that is timed too.
void GrayPicture(benchmark::State& state) {
  const ByteGrid grid = PatternGrid(Side, Side);
  for (auto _ : state) {
    IMAGE picture = GrayImageOf(grid, {Side, Side});
    benchmark::DoNotOptimize(picture.Rows[0][0]);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t{Side} * Side);
}
BENCHMARK(GrayPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
