#include "raster/Parallel.h"

#include "platform/CommandLine.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace {

#if defined(_OPENMP) && defined(__GNUC__) && !defined(__clang__)
// GCC's OpenMP workers spin for milliseconds after each loop, waiting for the next one.
// Between our loops the program reads, writes and flushes files, and the spinning only takes
// processors from that work: a 1000 x 1000 zone cut took twice as long with fifteen spinning
// workers as with sleeping ones. The runtime reads its policy from the environment once, as it
// starts; it is linked into the program, so this constructor, which runs first, can choose.
// A policy the user sets stays.
[[gnu::constructor(101)]] void WorkersSleepWhileWaiting() {
  platform::SetEnvironmentDefault("OMP_WAIT_POLICY", "PASSIVE");
}
#endif

std::atomic<int> chosenWorkers{0};

int WorkersFromEnvironment() {
  const char* text = std::getenv("QUARRIX_THREADS");
  if (!text) return 0;
  int workers = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, failure] = std::from_chars(text, end, workers);
  return failure == std::errc() && stop == end && workers >= 1 ? workers : 0;
}

int MachineWorkers() {
#ifdef _OPENMP
  return std::max(1, omp_get_num_procs());
#else
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

}  // namespace

int WorkerCount() {
  if (const int chosen = chosenWorkers.load(); chosen >= 1) return chosen;
  static const int fromEnvironment = WorkersFromEnvironment();
  if (fromEnvironment >= 1) return fromEnvironment;
  static const int machine = MachineWorkers();
  return machine;
}

void SetWorkerCount(int workers) { chosenWorkers.store(std::max(0, workers)); }

void ForEachRowBand(int lines, const std::function<void(int first, int end)>& work,
                    int minimumLines) {
  if (lines <= 0) return;
  const int workers = WorkerCount();
  minimumLines = std::max(1, minimumLines);
  // A few bands for each worker, so that one slow band does not hold the others up.
  const int wanted = workers == 1 ? 1 : workers * 4;
  const int bands = std::max(1, std::min(wanted, lines / minimumLines));
  if (bands == 1) {
    work(0, lines);
    return;
  }
  const auto bandStart = [&](int band) {
    return static_cast<int>(static_cast<long long>(lines) * band / bands);
  };
#ifdef _OPENMP
#pragma omp parallel for schedule(dynamic, 1) num_threads(std::min(workers, bands))
  for (int band = 0; band < bands; ++band) work(bandStart(band), bandStart(band + 1));
#else
  for (int band = 0; band < bands; ++band) work(bandStart(band), bandStart(band + 1));
#endif
}

bool ForEachRowBandInOrder(int lines, const std::function<void(int first, int end)>& work,
                           const std::function<bool(int first, int end)>& inOrder) {
  if (lines <= 0) return true;
  const int workers = WorkerCount();
  // A few bands for each worker, of 16 to 64 lines.
  const int bandLines = std::clamp(lines / (workers * 4), 16, 64);
  const int bands = (lines + bandLines - 1) / bandLines;
  const auto bandStart = [&](int band) { return std::min(lines, band * bandLines); };
  const auto oneAfterAnother = [&] {
    for (int band = 0; band < bands; ++band) {
      work(bandStart(band), bandStart(band + 1));
      if (!inOrder(bandStart(band), bandStart(band + 1))) return false;
    }
    return true;
  };
#ifdef _OPENMP
  if (workers > 1 && bands > 1) {
    std::mutex lock;
    std::condition_variable bandDone;
    std::vector<char> done(static_cast<std::size_t>(bands), 0);
    int next = 0;  // the first band not started
    bool stop = false;
    // The calling thread hands the bands over (it is the team's thread 0); the others work.
#pragma omp parallel num_threads(std::min(workers, bands) + 1)
    {
      if (omp_get_num_threads() == 1) {
        stop = !oneAfterAnother();  // no other thread was given
      } else if (omp_get_thread_num() == 0) {
        for (int band = 0; band < bands && !stop; ++band) {
          {
            std::unique_lock<std::mutex> held(lock);
            bandDone.wait(held, [&] { return done[static_cast<std::size_t>(band)] != 0; });
          }
          if (!inOrder(bandStart(band), bandStart(band + 1))) {
            const std::lock_guard<std::mutex> held(lock);
            stop = true;
          }
        }
      } else {
        for (;;) {
          int band = 0;
          {
            const std::lock_guard<std::mutex> held(lock);
            if (stop || next == bands) break;
            band = next++;
          }
          work(bandStart(band), bandStart(band + 1));
          {
            const std::lock_guard<std::mutex> held(lock);
            done[static_cast<std::size_t>(band)] = 1;
          }
          bandDone.notify_one();
        }
      }
    }
    return !stop;
  }
#endif
  return oneAfterAnother();
}

bool InStepsOfLines(int lines, int firstLines, const std::function<void(int first, int end)>& work,
                    const std::function<bool(int first, int end)>& stepDone) {
  const int step = std::max(WorkerCount() * 32, lines / 32);
  if (!stepDone(0, 0)) return false;
  for (int first = 0; first < lines;) {
    const int end = std::min(lines, first == 0 && firstLines > 0 ? firstLines : first + step);
    work(first, end);
    if (!stepDone(first, end)) return false;
    first = end;
  }
  return true;
}
