#pragma once
// What the machine has, where the systems differ.

#include <cstdint>

namespace platform {

// Bytes of memory the machine has; the largest number when it cannot be told.
std::uint64_t PhysicalMemoryBytes();

}  // namespace platform
