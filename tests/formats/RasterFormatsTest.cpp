/*
 * Checks which raster sizes are accepted, when a memory need is refused, and how file errors are
 * worded. The functions answer with text rather than a flag, so most tests compare whole messages.
 */
#include "formats/RasterFormats.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>

#include "support/AvailableMemory.h"

namespace {

TEST(RasterFormats, SizesAreCheckedAndExplained) {
  EXPECT_EQ(CheckRasterSize({1, 1}), "");
  EXPECT_EQ(CheckRasterSize({2147483647, 1}), "");
  EXPECT_EQ(CheckRasterSize({0, 640}), "a raster of 0 lines and 640 columns: both sizes must be at least 1");
  // A size beyond 2^31 − 1 cannot be held at all: the readers refuse such a number before it
  // becomes a size.
  static_assert(std::numeric_limits<decltype(RasterSize::Columns)>::max() == 2147483647);
  static_assert(std::numeric_limits<decltype(RasterSize::Lines)>::max() == 2147483647);
  // The real need is about 2^65 bytes, too large for a 64-bit count. The text therefore gives 2^64
  // bytes, which is 17179869184 GB, as a lower bound.
  EXPECT_EQ(NoMemoryText({2147483647, 2147483647}, 8),
            "a raster of 2147483647 lines and 2147483647 columns needs more than 17179869184.0 GB "
            "of memory, which cannot be allocated");
  EXPECT_EQ(NoMemoryText({1000, 1000}, 1), "a raster of 1000 lines and 1000 columns needs 1.0 MB of "
                                         "memory, which cannot be allocated");
}

TEST(RasterFormats, MemoryIsCheckedAgainstWhatIsAvailable) {
  const AvailableMemory memory(3 * GiB);
  // The need is an argument of its own, next to the size. A need equal to what is available passes
  // and one byte more is refused, although both print as 3.0 GB.
  EXPECT_EQ(CheckMemory({400000000, 1}, 3 * GiB), "");
  EXPECT_EQ(CheckMemory({400000000, 1}, 3 * GiB + 1),
            "a raster of 400000000 lines and 1 columns needs 3.0 GB of memory, more than the "
            "3.0 GB available");
  EXPECT_EQ(CheckMemory({100000, 100000}, 30 * GiB),
            "a raster of 100000 lines and 100000 columns needs 30.0 GB of memory, more than the "
            "3.0 GB available");
}

TEST(RasterFormats, FileErrorsNameTheFileAndTheReason) {
  EXPECT_EQ(FileErrorText("create", "/x/y.raw", EACCES).rfind("cannot create /x/y.raw: ", 0), 0u);
  // The reason's wording belongs to the system, so the test only asks that something follows the
  // prefix.
  EXPECT_GT(FileErrorText("write", "/x/y.raw", ENOSPC).size(), std::string("cannot write /x/y.raw: ").size());
}

}  // namespace
