#pragma once
// A test's own figure for the memory available, so that what fits does not depend on the
// machine: the system's figure comes back when it goes.

#include <cstdint>
#include <optional>

#include "platform/Memory.h"

class AvailableMemory {
 public:
  explicit AvailableMemory(std::uint64_t bytes) { platform::SetAvailableMemoryForTests(bytes); }
  ~AvailableMemory() { platform::SetAvailableMemoryForTests(std::nullopt); }
  AvailableMemory(const AvailableMemory&) = delete;
  AvailableMemory& operator=(const AvailableMemory&) = delete;
};

constexpr std::uint64_t GiB = std::uint64_t{1} << 30;
