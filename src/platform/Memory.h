#pragma once
// The memory the system can give the program now, and large zero-filled blocks of it.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

// Blocks of this size and more are mapped from the system on their own: its pages come
// zero-filled as they are first touched, and nothing clears them beforehand. Smaller ones
// come from the C library's heap (calloc).
constexpr std::size_t MappedBlockBytes = std::size_t{1} << 20;

// The system's pages of a mapped block.
constexpr std::uint64_t PageBytes = 4096;

// A block of `bytes` zero bytes (at least one), or null when memory runs out. A mapped block
// of several huge pages (2 MiB) is laid on their boundaries and asks the system for them
// (Linux's transparent huge pages), so that it takes few page faults. Never throws.
void* AllocateZeroed(std::size_t bytes);

// Gives back a block of AllocateZeroed; `bytes` is the size it was asked with.
void FreeZeroed(void* block, std::size_t bytes);

// Bytes of memory that can be allocated and used now without swapping: on Linux the kernel's
// MemAvailable estimate (free memory and the caches it can reclaim), on Windows the physical
// memory available; and no more than the address space the process may still take. Asked
// afresh at every call; the largest 64-bit number when the system does not say.
std::uint64_t AvailableMemoryBytes();

// Makes AvailableMemoryBytes give `bytes` instead of the system's figure, or the system's
// figure again with std::nullopt, so that a test does not depend on the machine it runs on.
void SetAvailableMemoryForTests(std::optional<std::uint64_t> bytes);

}  // namespace platform
