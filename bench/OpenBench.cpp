// The whole opening of a large DEM, as the user starts it: read, conversion to meters, shaded
// relief and the window's bitmap. Each opening starts from a fresh main window, so the peak
// memory is that of one opening (see the "peak_MB" counter, or run under /usr/bin/time -v
// with a --benchmark_filter of one case).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchUi.h"
#include "app/MainForm.h"
#include "commands/Commands.h"
#include "formats/AsciiGrid.h"
#include "formats/DescriptiveFile.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace {

// A folder of the benchmark's own, removed with its files at the end of the case.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("quarrix-bench-open-" + name)) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Hills and valleys, in meters.
double Terrain(int line, int column) {
  return 800 + 300 * std::sin(line * 0.004) * std::cos(column * 0.003) +
         20 * std::sin(line * 0.05 + column * 0.07);
}

// A raw DEM of 32-bit values in centimeters with its descriptive file; false if it cannot be
// written.
bool WriteCentimeterDem(const std::string& path, const std::string& description, int side) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  if (!file) return false;
  std::vector<std::int32_t> row(static_cast<std::size_t>(side));
  for (int line = 0; line < side; ++line) {
    for (int column = 0; column < side; ++column)
      row[column] = static_cast<std::int32_t>(Terrain(line, column) * 100);
    if (std::fwrite(row.data(), sizeof(std::int32_t), row.size(), file.get()) != row.size())
      return false;
  }
  return WriteMinimalDescriptiveFile(description, {side, side}).Ok;
}

bool WriteAsciiDemFile(const std::string& path, int side) {
  DoubleGrid dem = NewDoubleGrid({side, side});
  if (!dem) return false;
  for (int line = 0; line < side; ++line)
    for (int column = 0; column < side; ++column)
      dem[line][column] = std::round(Terrain(line, column) * 100) / 100;
  return WriteAsciiDem(path, AltitudeRows(std::move(dem)), 500000, 4100000, 25).Ok;
}

double PeakMegabytes() {
#if defined(__unix__) || defined(__APPLE__)
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
#if defined(__APPLE__)
  return static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0);
#else
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
#else
  return 0;
#endif
}

void RunOpenings(benchmark::State& state, const std::string& path, int filterIndex,
                 bool centimeters, std::int64_t cells) {
  for (auto _ : state) {
    BenchUi ui;
    ui.Path = path;
    ui.FilterIndex = filterIndex;
    ui.Centimeters = centimeters;
    auto main = std::make_unique<TMainForm>(ui);
    OpenDem(*main);
    if (ui.Messages != 0 || !main->ImageForm.Bitmap()) {
      state.SkipWithError("the DEM did not open");
      break;
    }
    benchmark::DoNotOptimize(main->GrayRows[0][0]);
  }
  state.SetItemsProcessed(state.iterations() * cells);
  state.counters["peak_MB"] = PeakMegabytes();
}

void OpenDemInteger4(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  ScratchFolder folder("m4");
  const std::string path = folder.File("big_m4.raw");
  if (!WriteCentimeterDem(path, folder.File("big_m4.txt"), side)) {
    state.SkipWithError("cannot write the DEM");
    return;
  }
  RunOpenings(state, path, 2, true, std::int64_t{side} * side);
}
BENCHMARK(OpenDemInteger4)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void OpenDemAscii(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  ScratchFolder folder("asc");
  const std::string path = folder.File("big.asc");
  if (!WriteAsciiDemFile(path, side)) {
    state.SkipWithError("cannot write the DEM");
    return;
  }
  RunOpenings(state, path, 4, false, std::int64_t{side} * side);
}
BENCHMARK(OpenDemAscii)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
