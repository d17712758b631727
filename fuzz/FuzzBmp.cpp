// ReadBmpFile on arbitrary bytes.

#include "FuzzInput.h"
#include "formats/Bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("input.bmp");
  const std::string& path = file.Path();
  fuzz::WriteFile(path, data, size);
  const BmpReadResult read = ReadBmpFile(path);
  // A grid read is as large as the header said.
  if (read.Grid && (read.Grid.Lines() != read.Size.Lines ||
                    read.Grid.Columns() != read.Size.Columns * (read.BitsPerPixel / 8)))
    std::abort();
  return 0;
}
