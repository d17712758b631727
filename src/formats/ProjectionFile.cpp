/*
 * Finds, reads and writes the text file that holds a raster's coordinate reference system. Reading
 * goes through the shared small-file reader and trims the result; writing evens out the line ends
 * first and takes over the output file, which it closes.
 */
#include "formats/ProjectionFile.h"

#include <utility>

#include "formats/TextNumbers.h"
#include "platform/File.h"

namespace {

// Far more than any coordinate reference system takes: a longer file is something else.
constexpr std::size_t LongestProjectionFile = 1 << 20;

// For a text of white space alone `first` reaches the end, and the result is "".
std::string Trimmed(const std::string& text) {
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && text::IsSpace(text[first])) ++first;
  while (end > first && text::IsSpace(text[end - 1])) --end;
  return text.substr(first, end - first);
}

}  // namespace

std::string ProjectionFilePath(const std::string& rasterPath) {
  return WithExtension(rasterPath, ".prj");
}

std::string FoundProjectionFilePath(const std::string& rasterPath) {
  const std::string path = ProjectionFilePath(rasterPath);
  const std::string found = platform::NameIgnoringCase(path);
  return found.empty() ? path : found;
}

ProjectionFileRead ReadProjectionFile(const std::string& path) {
  ProjectionFileRead read;
  // Tested first because the reader below reports a file that it cannot open as an error, while
  // here absence is a normal outcome.
  if (!platform::NameExists(path)) return read;
  TextFileRead file = ReadSmallTextFile(path, LongestProjectionFile, "a projection file");
  read.Error = std::move(file.Error);
  if (read.Error.empty()) read.Crs = Trimmed(file.Text);
  return read;
}

FileResult WriteProjectionFile(OutputFile file, const std::string& crs) {
  std::string lines;
  // Room for the text and the final line end; "A\r\nB" becomes "A\nB\n".
  lines.reserve(crs.size() + 1);
  // A CR LF already in the text stays one line end.
  for (std::size_t i = 0; i < crs.size(); ++i)
    if (!(crs[i] == '\r' && i + 1 < crs.size() && crs[i + 1] == '\n')) lines += crs[i];
  lines += '\n';
  file.WriteText(lines);
  return file.Close();
}
