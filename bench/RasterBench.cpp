// Speed of the raster store and of the shaded relief on a large raster.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "formats/Bmp.h"
#include "raster/Image.h"
#include "raster/ShadeRelief.h"

namespace {

constexpr int Side = 4000;

ByteGrid PatternGrid(int columns, int lines) {
  ByteGrid grid = NewByteGrid({lines, columns});
  for (int line = 0; line < lines; ++line)
    for (int column = 0; column < columns; ++column)
      grid[line][column] = static_cast<std::uint8_t>(line * 7 + column * 13);
  return grid;
}

std::string ScratchPath() {
  return (std::filesystem::temp_directory_path() / "quarrix-bench-raster.bmp").string();
}

void BmpWrite(benchmark::State& state) {
  const ByteGrid grid = PatternGrid(Side, Side);
  const std::string path = ScratchPath();
  for (auto _ : state)
    if (!WriteBmpFile(path, grid, {Side, Side}, ImageKind::Gray).Ok) state.SkipWithError("write failed");
  state.SetBytesProcessed(state.iterations() * (1078 + std::int64_t{Side} * Side));
  std::filesystem::remove(path);
}
BENCHMARK(BmpWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BmpRead(benchmark::State& state) {
  const std::string path = ScratchPath();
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
  ByteGrid gray = NewByteGrid({Side, Side});
  for (auto _ : state) {
    ShadeRelief(dem, 25, {Side, Side}, gray);
    benchmark::DoNotOptimize(gray[0][0]);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t{Side} * Side);
}
BENCHMARK(ShadeReliefCells)->Unit(benchmark::kMillisecond);

void ImageToBitmapOfKind(benchmark::State& state) {
  IMAGE picture = GrayImageOf(PatternGrid(Side, Side), {Side, Side});
  picture.Kind = static_cast<ImageKind>(state.range(0));
  for (auto _ : state) {
    auto bitmap = ImageToBitmap(picture);
    benchmark::DoNotOptimize(bitmap.get());
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t{Side} * Side);
}
BENCHMARK(ImageToBitmapOfKind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
