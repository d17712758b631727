/*
 * Answers how much memory can still be taken, and hands out zeroed blocks by one of two routes
 * chosen by size. The figure is the smaller of physical memory and address space left; a source
 * that fails gives Unknown, the largest number, and so does not lower the result. A figure set for
 * tests goes before both. Blocks under MappedBlockBytes come from calloc and go back to free,
 * larger ones are mapped and unmapped. The size alone tells FreeZeroed which route a block took,
 * so it must be the size asked for.
 */
#include "platform/Memory.h"

#include <atomic>
#include <cstdlib>
#include <limits>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#endif

namespace platform {

namespace {

constexpr std::uint64_t Unknown = std::numeric_limits<std::uint64_t>::max();

std::atomic<std::uint64_t> figureForTests{0};
std::atomic<bool> figureForTestsSet{false};

#ifdef _WIN32

std::uint64_t SystemAvailableBytes() {
  MEMORYSTATUSEX status{};
  // The call fails unless this field holds the structure's size beforehand.
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return Unknown;
  // A 32-bit process runs out of addresses long before it runs out of memory.
  const auto physical = static_cast<std::uint64_t>(status.ullAvailPhys);
  const auto addresses = static_cast<std::uint64_t>(status.ullAvailVirtual);
  return physical < addresses ? physical : addresses;
}

#else

// The "MemAvailable:" line of /proc/meminfo, in bytes; Unknown without one (kernels before
// 3.14, systems without /proc).
std::uint64_t MemAvailableBytes() {
  std::FILE* file = std::fopen("/proc/meminfo", "r");
  if (!file) return Unknown;
  std::uint64_t bytes = Unknown;
  char line[256];
  while (std::fgets(line, sizeof line, file)) {
    unsigned long long kilobytes = 0;
    if (std::strncmp(line, "MemAvailable:", 13) == 0 &&
        std::sscanf(line + 13, "%llu", &kilobytes) == 1) {
      bytes = static_cast<std::uint64_t>(kilobytes) * 1024;
      break;
    }
  }
  std::fclose(file);
  return bytes;
}

// What is left of the address space that the process may take (ulimit -v), from its size
// in /proc/self/statm; Unknown without a limit.
std::uint64_t AddressSpaceLeft() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return Unknown;
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (!file) return Unknown;
  unsigned long long pages = 0;
  // The first number is the whole virtual size in pages: 25600 pages of 4096 bytes make 104857600
  // bytes in use.
  const bool read = std::fscanf(file, "%llu", &pages) == 1;
  std::fclose(file);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (!read || pageSize <= 0) return Unknown;
  const std::uint64_t used = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
  const auto allowed = static_cast<std::uint64_t>(limit.rlim_cur);
  // At or over the limit nothing is left; the unsigned subtraction would wrap to a huge number.
  return used < allowed ? allowed - used : 0;
}

std::uint64_t PhysicalBytesAvailable() {
  const std::uint64_t bytes = MemAvailableBytes();
  if (bytes != Unknown) return bytes;
#ifdef _SC_AVPHYS_PAGES
  const long pages = sysconf(_SC_AVPHYS_PAGES);  // free pages only: less than can be had
#else
  const long pages = sysconf(_SC_PHYS_PAGES);
#endif
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return Unknown;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::uint64_t SystemAvailableBytes() {
  const std::uint64_t physical = PhysicalBytesAvailable();
  const std::uint64_t addresses = AddressSpaceLeft();
  return physical < addresses ? physical : addresses;
}

#endif

#ifdef _WIN32

void* MapZeroed(std::size_t bytes) {
  return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

// MEM_RELEASE demands a size of 0 and gives back the whole reservation.
void UnmapZeroed(void* block, std::size_t) { VirtualFree(block, 0, MEM_RELEASE); }

#else

constexpr std::size_t HugePageBytes = std::size_t{2} << 20;

std::size_t MappedLength(std::size_t bytes) {
  // Rounds up to whole pages: 1048577 bytes become 257 pages, or 1052672 bytes.
  return (bytes + PageBytes - 1) / PageBytes * PageBytes;
}

// The mapping is made one huge page longer than the block, then trimmed at both ends to
// start on a huge page's boundary.
void* MapZeroed(std::size_t bytes) {
  const std::size_t length = MappedLength(bytes);
  const bool huge = length >= 2 * HugePageBytes;
  const std::size_t mapped = huge ? length + HugePageBytes : length;
  void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) return nullptr;
  if (!huge) return start;
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  // A 4 MiB block is mapped as 6 MiB. If that lands at 5 MiB, the block starts at 6 MiB, and 1 MiB
  // is cut from each end. Exactly `length` bytes stay mapped, which is what UnmapZeroed works out
  // again from the block's size.
  const std::uintptr_t aligned = (address + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
  const std::size_t head = aligned - address;
  if (head != 0) munmap(start, head);
  if (mapped - head > length) munmap(reinterpret_cast<void*>(aligned + length), mapped - head - length);
#ifdef MADV_HUGEPAGE
  // Only a hint: its result is ignored, since the block works with ordinary pages too.
  madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void UnmapZeroed(void* block, std::size_t bytes) { munmap(block, MappedLength(bytes)); }

#endif

}  // namespace

void* AllocateZeroed(std::size_t bytes) {
  // calloc may answer a size of zero with null, which callers would take for a failure. FreeZeroed
  // makes the same change.
  if (bytes == 0) bytes = 1;
  if (bytes < MappedBlockBytes) return std::calloc(bytes, 1);
  return MapZeroed(bytes);
}

void FreeZeroed(void* block, std::size_t bytes) {
  if (!block) return;
  if (bytes == 0) bytes = 1;
  if (bytes < MappedBlockBytes)
    std::free(block);
  else
    UnmapZeroed(block, bytes);
}

std::uint64_t AvailableMemoryBytes() {
  if (figureForTestsSet.load()) return figureForTests.load();
  return SystemAvailableBytes();
}

void SetAvailableMemoryForTests(std::optional<std::uint64_t> bytes) {
  // The figure goes in before the flag, so that a reader who finds the override just switched on
  // finds its figure too.
  figureForTests.store(bytes.value_or(0));
  figureForTestsSet.store(bytes.has_value());
}

}  // namespace platform
