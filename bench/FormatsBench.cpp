// Reading and writing a 4000 × 4000 raster in the raw and ASCII layouts. The figures that
// count are bytes_per_second: file bytes read or written per second.

#include <cstring>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "formats/AsciiGrid.h"
#include "formats/Bmp.h"
#include "formats/DemUnits.h"
#include "formats/RawRows.h"
#include "formats/SafeOutput.h"
#include "formats/TextNumbers.h"

namespace {

// A side of 4000 gives 16,000,000 cells, so one DoubleGrid of this size takes 128,000,000 bytes.
constexpr int Side = 4000;

// The grids and files shared by every benchmark, made once and removed at exit.
class Fixture {
 public:
  // The first call builds the fixture, which fills the grids and writes the input files. Each
  // benchmark therefore calls Get before its timed loop, so that this cost stays out of the
  // figures.
  static Fixture& Get() {
    static Fixture fixture;
    return fixture;
  }
  ~Fixture() {
    // The overload with an error code does not throw when the folder can't be removed; an
    // exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Only joins the path. The outputs of the write benchmarks are named through it too, so they are
  // removed along with the folder.
  std::string File(const char* name) const { return (folder_ / name).string(); }
  ByteGrid Image = NewByteGrid({Side, Side});
  DoubleGrid Dem = NewDoubleGrid({Side, Side});
  AltitudeRows Altitudes;  // Dem's cells, as the writers take them

 private:
  Fixture() {
    // The clock's tick count in the name keeps separate runs out of each other's folder. It must
    // be set before the first call of File below.
    folder_ = std::filesystem::temp_directory_path() /
              ("quarrix-bench-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder_);
    // The fixed seed gives the same cells on every run, so figures can be compared. Image and Dem
    // draw from it in turn, so changing the order of the draws changes both grids.
    std::mt19937 random(1);
    // a relief of centimeters: smooth enough to be plausible, varied enough to be honest
    for (int line = 0; line < Side; ++line)
      for (int column = 0; column < Side; ++column) {
        Image[line][column] = static_cast<std::uint8_t>(random());
        // Runs from 100000 / 100.0 = 1000.00 m to at most (100000 + 27993 + 11997 + 499) / 100.0 =
        // 1404.89 m. Dividing by 100.0 rather than 100 keeps the centimeters.
        Dem[line][column] = (100000 + line * 7 + column * 3 + static_cast<int>(random() % 500)) / 100.0;
      }
    // AltitudeRows takes over the grid moved into it, so it gets a copy and Dem stays usable. The
    // single memcpy from row 0 relies on the rows lying one after another without gaps.
    DoubleGrid copy = NewDoubleGrid({Side, Side});
    std::memcpy(copy[0], Dem[0], sizeof(double) * Side * Side);
    Altitudes = AltitudeRows(std::move(copy));
    // The inputs of the read benchmarks. The write benchmarks use other names, so these files stay
    // as written here whatever the order of the cases.
    WriteRawRows(File("image.raw"), Image);
    WriteDemRawRows(File("dem_m4.raw"), Altitudes, 100, 4);
    WriteDemRawRows(File("dem_m2.raw"), Altitudes, 10, 2);
    WriteAsciiImage(File("image.asc"), Image, 0, 0, 1);
    WriteAsciiDem(File("dem.asc"), Altitudes, 0, 0, 1);
  }
  std::filesystem::path folder_;
};

// A failure does not throw: file_size then returns the largest unsigned value, which becomes -1
// here.
std::int64_t FileBytes(const std::string& path) {
  std::error_code ignored;
  return static_cast<std::int64_t>(std::filesystem::file_size(path, ignored));
}

// Call it after the timed loop, when the iteration count is final and a written file exists to be
// measured. Ten iterations over a 16,000,000-byte file count as 160,000,000 bytes.
void Finish(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileBytes(path));
}

void RawRead8(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  // Allocated once outside the loop, so that the timing covers the reading alone.
  ByteGrid grid = NewByteGrid({Side, Side});
  for (auto _ : state) benchmark::DoNotOptimize(ReadRawRows(f.File("image.raw"), grid));
  Finish(state, f.File("image.raw"));
}

void RawRead32(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  Int32Grid grid = Int32Grid::Allocate({Side, Side});
  for (auto _ : state) benchmark::DoNotOptimize(ReadRawRows(f.File("dem_m4.raw"), grid));
  Finish(state, f.File("dem_m4.raw"));
}

void RawWrite8(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  for (auto _ : state) benchmark::DoNotOptimize(WriteRawRows(f.File("out.raw"), f.Image));
  Finish(state, f.File("out.raw"));
}

void BmpWriteGray(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteBmpFile(f.File("out.bmp"), f.Image, {Side, Side}, ImageKind::Gray));
  Finish(state, f.File("out.bmp"));
}

// `write(pending)` timed as the program saves: into a temporary file flushed to the disk
// before it takes the name `target`.
template <typename Write>
void TimeSaves(benchmark::State& state, const std::string& target, Write write) {
  for (auto _ : state) {
    // A new PendingFile for each iteration, so its creation and its destruction are timed with the
    // write and the commit. Commit runs only if the write succeeded.
    PendingFile pending(target);
    std::string error;
    if (!write(pending).Ok || !pending.Commit(error)) state.SkipWithError("the save failed");
  }
  Finish(state, target);
}

// The same picture saved as the program saves it.
void BmpSaveGray(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  TimeSaves(state, f.File("saved.bmp"), [&](PendingFile& pending) {
    return WriteBmpFile(pending, f.Image, {Side, Side}, ImageKind::Gray);
  });
}

// At scale 10 the highest altitude is about 14049, which fits 2 bytes; at scale 100 it would be
// 140489, which needs the 4 bytes of RawWriteDem32.
void RawWriteDem16(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteDemRawRows(f.File("out_m2.raw"), f.Altitudes, 10, 2));
  Finish(state, f.File("out_m2.raw"));
}

void RawWriteDem32(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteDemRawRows(f.File("out_m4.raw"), f.Altitudes, 100, 4));
  Finish(state, f.File("out_m4.raw"));
}

void AsciiReadImage(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  // Only the path is passed, so the grid that holds the result is made inside the timed call,
  // unlike in the raw reads.
  for (auto _ : state) benchmark::DoNotOptimize(ReadAsciiImage(f.File("image.asc")));
  Finish(state, f.File("image.asc"));
}

void AsciiReadDem(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  for (auto _ : state) benchmark::DoNotOptimize(ReadAsciiDem(f.File("dem.asc")));
  Finish(state, f.File("dem.asc"));
}

void AsciiWriteImage(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteAsciiImage(f.File("out.asc"), f.Image, 0, 0, 1));
  Finish(state, f.File("out.asc"));
}

void AsciiWriteDem(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteAsciiDem(f.File("out_dem.asc"), f.Altitudes, 0, 0, 1));
  Finish(state, f.File("out_dem.asc"));
}

// The same grid saved as the program saves it.
void AsciiSaveDem(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  TimeSaves(state, f.File("saved_dem.asc"),
            [&](PendingFile& pending) { return WriteAsciiDem(pending, f.Altitudes, 0, 0, 1); });
}

// The inner loops of the ASCII DEM on one worker: the altitudes of the first line written as
// "%lf", and read back.
void FormatAltitudes(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  std::string text(Side * text::MaxFixedChars(6), '\0');
  std::int64_t bytes = 0;
  for (auto _ : state) {
    char* out = text.data();
    for (int column = 0; column < Side; ++column) {
      // Each call returns the place after its last character, where the tab and then the next
      // number go.
      out = text::FormatFixedTo(out, text.data() + text.size(), f.Dem[0][column]);
      *out++ = '\t';
    }
    benchmark::DoNotOptimize(out);
    // Counts the characters produced, not the capacity of the buffer.
    bytes += out - text.data();
  }
  state.SetBytesProcessed(bytes);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * Side);
}

void ParseAltitudes(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  std::string text;
  for (int column = 0; column < Side; ++column) text += text::FormatFixed(f.Dem[0][column]) + '\t';
  for (auto _ : state) {
    double sum = 0;
    // Each parse starts where the previous one ended. There is no count of numbers: the loop ends
    // at the first parse that is not Ok, once the text is used up.
    for (std::size_t pos = 0;;) {
      const text::ParsedReal number = text::ParseReal(text, pos);
      if (!number.Ok) break;
      sum += number.Value;
      pos = number.End;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * Side);
}

// The conversions of a whole DEM between stored centimeters and meters.
void StoredToMetersCells(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  Int32Grid stored = Int32Grid::Allocate({Side, Side});
  // Prepared before the timing: 1000.00 m at scale 100 is stored as 100000.
  for (int line = 0; line < Side; ++line)
    MetersToStoredRow(f.Dem[line], Side, 100, stored[line]);
  DoubleGrid meters = NewDoubleGrid({Side, Side});
  for (auto _ : state) {
    StoredToMeters(stored, 100, meters);
    benchmark::DoNotOptimize(meters[0][0]);
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t{Side} * Side);
}

void CountOutsideCells(benchmark::State& state) {
  Fixture& f = Fixture::Get();
  // At scale 100 even the lowest altitude is 100000, more than 2 bytes can hold, so this measures
  // a grid whose cells are all out of range.
  for (auto _ : state) benchmark::DoNotOptimize(CountOutsideStoredRange(f.Altitudes, 100, 2));
  state.SetItemsProcessed(state.iterations() * std::int64_t{Side} * Side);
}

}  // namespace

// Cases run in the order of registration, so in a full run this one builds the fixture. These two
// loops stay on one thread and keep the default CPU time.
BENCHMARK(FormatAltitudes);
BENCHMARK(ParseAltitudes);
// Real time, here and below, because the CPU time of the calling thread leaves out work done on
// other threads and waits for the disk.
BENCHMARK(StoredToMetersCells)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CountOutsideCells)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawRead8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawRead32)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawWrite8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BmpWriteGray)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BmpSaveGray)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawWriteDem16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawWriteDem32)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AsciiReadImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AsciiReadDem)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AsciiWriteImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AsciiWriteDem)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AsciiSaveDem)->Unit(benchmark::kMillisecond)->UseRealTime();
