/*
 * Reads the two counts at the head of a raster's text companion and writes the variants of that
 * text. Reading takes one bounded block, parses both numbers from it, and reports through a state
 * and an error text. The writers build their lines from the shared helpers in the anonymous
 * namespace and return the result of Close, which is where a failure in an earlier write comes
 * out.
 */
#include "formats/DescriptiveFile.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <string_view>

#include "formats/OutputFile.h"
#include "formats/TextNumbers.h"
#include "platform/File.h"

namespace {

// More than any descriptive file holds before its two numbers.
constexpr std::size_t DescriptiveReadBytes = 64 * 1024;

// Keeps the narrowing casts in ReadDescriptiveFile lossless: 2147483647 passes, 2147483648 does
// not.
bool FitsInt32(const text::ParsedInt& number) {
  return !number.Overflow && number.Value >= std::numeric_limits<std::int32_t>::min() &&
         number.Value <= std::numeric_limits<std::int32_t>::max();
}

void WriteSizeLines(OutputFile& file, RasterSize size) {
  file.WriteInt(size.Lines);
  file.WriteText("\n");
  file.WriteInt(size.Columns);
  file.WriteText("\n");
}

void WriteDemLines(OutputFile& file, RasterSize size, int bytesPerValue, double minAltitude,
                   double maxAltitude, double pixelSize) {
  WriteSizeLines(file, size);
  file.WriteInt(bytesPerValue);
  file.WriteText("\n");
  file.WriteFixed(minAltitude);
  file.WriteText("\n");
  file.WriteFixed(maxAltitude);
  file.WriteText("\n");
  file.WriteFixed(pixelSize);
  file.WriteText("\n");
}

// The lines before it already end with a line end, so the two leading ones leave two empty lines
// above the title.
void WriteZoneReport(OutputFile& file, const ZoneFrame& zone) {
  file.WriteText("\n\nExtracted Zone:");
  file.WriteText("\n\tFirst Line : ");
  file.WriteInt(zone.FirstLine);
  file.WriteText(" First Column : ");
  file.WriteInt(zone.FirstColumn);
  file.WriteText(" ");
  file.WriteText("\n\tLast Line  : ");
  file.WriteInt(zone.LastLine);
  file.WriteText(" Last Column  : ");
  file.WriteInt(zone.LastColumn);
  file.WriteText("\n");
}

}  // namespace

DescriptiveFileRead ReadDescriptiveFile(const std::string& path) {
  DescriptiveFileRead result;
  const platform::UniqueFile file = platform::OpenForReading(path);
  if (!file) return result;
  std::string content(DescriptiveReadBytes, '\0');
  // Cleared so that a failed read cannot pick up a code left by an earlier call.
  errno = 0;
  // A count below the buffer size is the usual case; the resize cuts the zero padding so that the
  // parser sees only bytes of the file.
  content.resize(std::fread(content.data(), 1, content.size(), file.get()));
  const bool readFailed = std::ferror(file.get()) != 0;
  // Copied at once, before building strings or other calls can change errno.
  const int readError = errno;

  // The file did open, so Absent no longer applies; every return before the final one reports Bad.
  result.State = DescriptiveFileRead::Status::Bad;
  if (readFailed) {
    result.Error = FileErrorText("read", path, readError);
    return result;
  }
  const text::ParsedInt lines = text::ParseInt(content);
  // The second number is looked for from where the first ended. Without a first number there is no
  // such place, and the check below fails on it anyway.
  const text::ParsedInt columns = lines.Ok ? text::ParseInt(content, lines.End) : text::ParsedInt{};
  if (!lines.Ok || !columns.Ok) {
    result.Error = path + " does not begin with two integers (the number of lines and the number of columns)";
    return result;
  }
  if (!FitsInt32(lines) || !FitsInt32(columns)) {
    result.Error = path + ": the number of lines or of columns is too large";
    return result;
  }
  result.State = DescriptiveFileRead::Status::Ok;
  result.Size = {static_cast<std::int32_t>(lines.Value), static_cast<std::int32_t>(columns.Value)};
  return result;
}

std::string DescriptiveFilePath(const std::string& rawPath) {
  return WithExtension(rawPath, ".txt");
}

FileResult WriteMinimalDescriptiveFile(OutputFile file, RasterSize size) {
  WriteSizeLines(file, size);
  return file.Close();
}

FileResult WriteImageDescriptiveFile(OutputFile file, RasterSize size,
                                     const ZoneFrame& zone) {
  WriteSizeLines(file, size);
  // WriteText turns each line end into CR LF, so this one string makes three complete lines.
  file.WriteText("1\n0\n255\n");
  WriteZoneReport(file, zone);
  return file.Close();
}

FileResult WriteDem16DescriptiveFile(OutputFile file, RasterSize size,
                                     double minAltitude, double maxAltitude, double pixelSize,
                                     const ZoneFrame& zone) {
  WriteDemLines(file, size, 2, minAltitude, maxAltitude, pixelSize);
  WriteZoneReport(file, zone);
  return file.Close();
}

FileResult WriteDem32DescriptiveFile(OutputFile file, RasterSize size,
                                     double minAltitude, double maxAltitude, double pixelSize) {
  WriteDemLines(file, size, 4, minAltitude, maxAltitude, pixelSize);
  return file.Close();
}
