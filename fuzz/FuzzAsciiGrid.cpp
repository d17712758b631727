// ReadAsciiImage and ReadAsciiDem on arbitrary text.

#include "FuzzInput.h"
#include "formats/AsciiGrid.h"

namespace {

template <typename Read>
void Check(const Read& read, const std::string& path) {
  // The success flag and the grid must agree: a failed read that still holds a grid aborts, as
  // does a success without one.
  if (read.Ok != static_cast<bool>(read.Grid)) std::abort();
  if (!read.Ok) return;
  const std::int64_t cells = read.Header.Size.Cells();
  if (read.MissingValues < 0 || read.MissingValues > cells) std::abort();
  (void)ShortBodyText(path, read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Created at the first input and kept until the process exits; each input replaces its contents.
  static const fuzz::ScratchFile file("input.asc");
  const std::string& path = file.Path();
  fuzz::WriteFile(path, data, size);
  Check(ReadAsciiImage(path), path);
  Check(ReadAsciiDem(path), path);
  return 0;
}
