/*
 * Builds the CSV text of a profile in one string that is handed on and emptied whenever it reaches
 * 64 KB, so the text held does not grow with the number of samples. The file writer is the same
 * formatter with the output file as its receiver, and a failed write shows only in the result of
 * closing that file.
 */
#include "formats/ProfileCsv.h"

#include <string>

#include "formats/OutputFile.h"
#include "formats/TextNumbers.h"

namespace {

constexpr std::size_t PieceBytes = 64 << 10;

void AppendSample(std::string& text, const ProfileSample& sample) {
  char number[text::MaxFixedChars(6)];
  auto fixed = [&](double value) {
    text.append(number, text::FormatFixedTo(number, number + sizeof number, value, 6));
  };
  auto whole = [&](std::int64_t value) {
    text.append(number, text::FormatIntTo(number, number + sizeof number, value));
  };
  fixed(sample.Distance);
  text += ',';
  fixed(sample.Point.X);
  text += ',';
  fixed(sample.Point.Y);
  text += ',';
  whole(sample.Cell.Line);
  text += ',';
  whole(sample.Cell.Column);
  text += ',';
  // The comma before it is already written, so a sample without altitude still has six fields.
  if (sample.HasValue) fixed(sample.Value);
  text += '\n';
}

}  // namespace

void FormatProfileCsv(const std::vector<ProfileSample>& samples, const std::function<void(std::string_view)>& write) {
  std::string piece = "distance,x,y,line,column,altitude\n";
  for (const ProfileSample& sample : samples) {
    AppendSample(piece, sample);
    // Tested only after a whole sample, so a piece ends at a line end and may run slightly past 64
    // KB.
    if (piece.size() >= PieceBytes) {
      write(piece);
      piece.clear();
    }
  }
  // Without samples this hands on the header alone.
  write(piece);
}

FileResult WriteProfileCsv(OutputFile& file, const std::vector<ProfileSample>& samples) {
  FormatProfileCsv(samples, [&](std::string_view piece) { file.WriteText(piece); });
  return file.Close();
}
