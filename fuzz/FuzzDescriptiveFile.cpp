// ReadDescriptiveFile on arbitrary text, then, when it gives a size that can be opened, the
// same bytes read as the raw rows of that size, as an opening reads them.

#include "FuzzInput.h"
#include "formats/DescriptiveFile.h"
#include "formats/RawRows.h"

namespace {

// The grid of an opening is as large as the descriptive file says, up to the machine's memory,
// and a short raw file leaves the rest at 0: that is the design, not a fault. Larger sizes are
// left out so that the fuzzer spends its time on the readers rather than on filling memory.
constexpr std::int64_t MostCells = std::int64_t{1} << 20;

template <typename Grid>
void ReadRows(const std::string& path, RasterSize size) {
  Grid grid = Grid::Allocate(size);
  if (!grid) return;
  const RawReadResult read = ReadRawRows(path, grid);
  const std::int64_t cells = size.Cells();
  if (!read.Opened || read.MissingValues < 0 || read.MissingValues > cells) std::abort();
  (void)ShortRawText(path, read, cells);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("input.txt");
  const std::string& path = file.Path();
  fuzz::WriteFile(path, data, size);
  const DescriptiveFileRead read = ReadDescriptiveFile(path);
  if (read.State == DescriptiveFileRead::Status::Absent) std::abort();
  if (read.State != DescriptiveFileRead::Status::Ok) return 0;
  if (!CheckRasterSize(read.Size).empty()) return 0;
  if (read.Size.Cells() > MostCells) return 0;
  ReadRows<ByteGrid>(path, read.Size);
  ReadRows<Int16Grid>(path, read.Size);
  ReadRows<Int32Grid>(path, read.Size);
  return 0;
}
