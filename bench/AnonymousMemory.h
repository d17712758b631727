#pragma once
// The anonymous memory of a running process on Linux: the resident pages that no file backs
// (its heap, stacks and private copies), RssAnon of /proc/PID/status. A file mapped and read
// is not counted, since the system may drop those pages and read them again.
//
// The system keeps no peak of it, so the peak is sampled: AnonymousMemoryPeak reads it every
// few milliseconds on a thread of its own.

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

// The resident anonymous kilobytes of the process `pid` ("self" for this one), read from
// /proc/PID/statm, which is quicker to read than status: its resident pages less its shared
// ones (those backed by a file or by shared memory) are RssAnon. -1 once the process is gone.
inline std::int64_t AnonymousKilobytes(const std::string& pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%s/statm", pid.c_str());
  std::FILE* file = std::fopen(path, "r");
  if (!file) return -1;
  long long size = 0, resident = 0, shared = 0;
  const int read = std::fscanf(file, "%lld %lld %lld", &size, &resident, &shared);
  std::fclose(file);
  if (read != 3) return -1;
  static const long pageKilobytes = sysconf(_SC_PAGESIZE) / 1024;
  return std::max(0LL, resident - shared) * pageKilobytes;
}

// Samples the anonymous memory of a process from its construction to Stop (or its end).
class AnonymousMemoryPeak {
 public:
  explicit AnonymousMemoryPeak(std::string pid = "self",
                               std::chrono::microseconds every = std::chrono::milliseconds(2))
      : pid_(std::move(pid)), every_(every), sampler_([this] { Sample(); }) {}
  ~AnonymousMemoryPeak() { Stop(); }
  AnonymousMemoryPeak(const AnonymousMemoryPeak&) = delete;
  AnonymousMemoryPeak& operator=(const AnonymousMemoryPeak&) = delete;

  // Ends the sampling (with one last sample) and gives the peak in kilobytes.
  std::int64_t Stop() {
    if (sampler_.joinable()) {
      stop_ = true;
      sampler_.join();
    }
    return peak_;
  }
  std::int64_t PeakKilobytes() const { return peak_; }

 private:
  void Sample() {
    for (;;) {
      const bool last = stop_;
      const std::int64_t now = AnonymousKilobytes(pid_);
      if (now < 0) return;
      if (now > peak_.load()) peak_ = now;
      if (last) return;
      std::this_thread::sleep_for(every_);
    }
  }

  std::string pid_;
  std::chrono::microseconds every_;
  std::atomic<bool> stop_{false};
  std::atomic<std::int64_t> peak_{0};
  std::thread sampler_;
};
