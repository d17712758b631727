#pragma once
// The memory the system can give the program now.

#include <cstdint>
#include <optional>

namespace platform {

// Bytes of memory that can be allocated and used now without swapping: on Linux the kernel's
// MemAvailable estimate (free memory and the caches it can reclaim), on Windows the physical
// memory available; and no more than the address space the process may still take. Asked
// afresh at every call; the largest 64-bit number when the system does not say.
std::uint64_t AvailableMemoryBytes();

// Makes AvailableMemoryBytes give `bytes` instead of the system's figure, or the system's
// figure again with std::nullopt, so that a test does not depend on the machine it runs on.
void SetAvailableMemoryForTests(std::optional<std::uint64_t> bytes);

}  // namespace platform
