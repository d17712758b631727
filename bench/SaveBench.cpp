// Saving a large DEM zone as the user does it, through Save DEM: an 8000 × 8000 zone as
// "_m4" integers with its descriptive file, and as an ASCII grid in meters. Bytes per second
// are those of the files written.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "BenchUi.h"
#include "app/MainForm.h"
#include "commands/Commands.h"

namespace {

constexpr int ZoneSide = 8000;

// One main window for every case, holding the zone of a DEM read from raw integers in
// centimeters: altitudes from 100 m to 1100 m with two decimals.
struct Session {
  BenchUi Ui;
  TMainForm Main{Ui};
  std::filesystem::path Folder =
      std::filesystem::temp_directory_path() / "quarrix-bench-save";

  Session() {
    std::filesystem::create_directories(Folder);
    DoubleGrid altitudes = NewDoubleGrid({ZoneSide, ZoneSide});
    Main.ExtractRows = NewByteGrid({ZoneSide, ZoneSide});
    if (!altitudes || !Main.ExtractRows) return;
    for (int line = 0; line < ZoneSide; ++line) {
      double* row = altitudes[line];
      for (int column = 0; column < ZoneSide; ++column)
        row[column] = 100.0 + static_cast<double>((line * 7919 + column * 104729) % 100000) / 100.0;
    }
    Main.ExtractDemRows = AltitudeRows(std::move(altitudes));
    Main.ExtractSize = {ZoneSide, ZoneSide};
    Main.ExtractIsDem = true;
    Main.ExtractFrame = {0, ZoneSide - 1, 0, ZoneSide - 1};
    Main.Size = {ZoneSide, ZoneSide};
    Main.ZoneRange = AltitudeRange{100, 1099.99};
    Main.PixelSize = 5;
    Main.UnitDivisor = 100;
    Main.DemFileType = DemFileKind::Integer4;
  }
  ~Session() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
  }
  bool Ready() const { return static_cast<bool>(Main.ExtractDemRows); }
};

Session& TheSession() {
  static Session session;
  return session;
}

std::int64_t SizeOf(const std::filesystem::path& path) {
  std::error_code code;
  const auto size = std::filesystem::file_size(path, code);
  return code ? 0 : static_cast<std::int64_t>(size);
}

void SaveZone(benchmark::State& state, int filterIndex, const char* suffix) {
  Session& session = TheSession();
  if (!session.Ready()) {
    state.SkipWithError("no memory for an 8000 x 8000 zone");
    return;
  }
  session.Ui.Path = (session.Folder / "zone").string();
  session.Ui.FilterIndex = filterIndex;
  const std::filesystem::path written = session.Folder / (std::string("zone") + suffix);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    SaveDem(session.Main);
    state.PauseTiming();
    bytes += SizeOf(written);
    std::error_code ignored;
    std::filesystem::remove(written, ignored);
    state.ResumeTiming();
  }
  if (session.Ui.Messages != 0) state.SkipWithError("the save showed a message");
  state.SetBytesProcessed(bytes);
  state.counters["file_MB"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations()) / (1024.0 * 1024.0);
}

void BM_SaveDemInteger4(benchmark::State& state) { SaveZone(state, 2, "_m4.raw"); }
void BM_SaveDemAscii(benchmark::State& state) { SaveZone(state, 3, ".asc"); }

BENCHMARK(BM_SaveDemInteger4)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SaveDemAscii)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(2);

}  // namespace
