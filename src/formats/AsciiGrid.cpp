#include "formats/AsciiGrid.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "formats/OutputFile.h"
#include "formats/TextNumbers.h"
#include "platform/File.h"

namespace {

constexpr std::size_t ReadChunkBytes = 4 << 20;
// A word longer than this is cut, as if white space stood there.
constexpr std::size_t LongestWordBytes = 64 << 20;
// A word longer than this in the header is not worth quoting whole in a message.
constexpr std::size_t QuotedWordChars = 40;
constexpr std::size_t KeywordChars = 16;

// The file's text, read in large chunks. After NextWord, Text() from Pos() holds the whole
// next word: a word cut by the end of a chunk is completed before it is looked at.
class WordReader {
 public:
  bool Open(const std::string& path) {
    file_ = platform::OpenForReading(path);
    if (!file_) {
      openError_ = errno;
      return false;
    }
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    buffer_.resize(ReadChunkBytes);
    return true;
  }
  int OpenError() const { return openError_; }
  int ReadError() const { return readError_; }
  bool Failed() const { return failed_; }

  // Skips white space; false at the end of the file.
  bool NextWord() {
    for (;;) {
      while (pos_ < end_ && text::IsSpace(buffer_[pos_])) ++pos_;
      if (pos_ < complete_) return true;
      if (eof_) return false;
      Refill();
    }
  }
  std::string_view Text() const { return {buffer_.data(), end_}; }
  std::size_t Pos() const { return pos_; }
  void SetPos(std::size_t pos) { pos_ = pos; }
  // One past the last character of the word at Pos().
  std::size_t WordEnd() const {
    std::size_t end = pos_;
    while (end < end_ && !text::IsSpace(buffer_[end])) ++end;
    return end;
  }
  std::string_view Word() const { return Text().substr(pos_, WordEnd() - pos_); }

 private:
  // Keeps the unread text, reads behind it, and finds up to where the words are whole.
  void Refill() {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    if (end_ == buffer_.size()) {  // one very long word
      if (buffer_.size() >= LongestWordBytes) {
        complete_ = end_;
        return;
      }
      buffer_.resize(buffer_.size() * 2);
    }
    errno = 0;
    const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_.get());
    end_ += got;
    if (std::ferror(file_.get())) {
      failed_ = true;
      readError_ = errno;
    }
    eof_ = failed_ || std::feof(file_.get());
    if (eof_) {
      complete_ = end_;
      return;
    }
    // A word is whole when white space follows it in the buffer.
    complete_ = end_;
    while (complete_ > 0 && !text::IsSpace(buffer_[complete_ - 1])) --complete_;
    if (complete_ > 0) --complete_;
  }

  platform::UniqueFile file_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::size_t complete_ = 0;  // a word starting before this index is whole
  bool eof_ = false;
  bool failed_ = false;
  int openError_ = 0;
  int readError_ = 0;
};

std::string Quoted(std::string_view word) {
  std::string quoted = "\"";
  if (word.size() > QuotedWordChars) {
    quoted += word.substr(0, QuotedWordChars);
    quoted += "...";
  } else {
    quoted += word;
  }
  return quoted + "\"";
}


bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (text::LowerAscii(a[i]) != text::LowerAscii(b[i])) return false;
  return true;
}

// The header, entry by entry; the first problem is kept in Error.
class HeaderReader {
 public:
  HeaderReader(WordReader& reader, const std::string& path) : reader_(reader), path_(path) {}
  const std::string& Error() const { return error_; }

  // The keyword of an entry, or "" (with Error) when the file ends first.
  std::string Keyword(const char* entry) {
    if (!error_.empty()) return {};
    if (!reader_.NextWord()) {
      Fail(std::string("the header ends before the ") + entry + " entry");
      return {};
    }
    // enough of it to be compared with a keyword
    std::string word(reader_.Word().substr(0, KeywordChars));
    reader_.SetPos(reader_.WordEnd());
    return word;
  }

  std::int32_t Integer(const char* entry) {
    if (!ValueWord(entry)) return 0;
    const text::ParsedInt number = text::ParseInt(reader_.Text(), reader_.Pos());
    if (!IsWholeWord(number.Ok, number.End)) {
      NotANumber(entry);
      return 0;
    }
    if (number.Overflow || number.Value > std::numeric_limits<std::int32_t>::max() ||
        number.Value < std::numeric_limits<std::int32_t>::min()) {
      Fail(std::string("the value of ") + entry + ", " + Quoted(reader_.Word()) + ", is too large");
      return 0;
    }
    reader_.SetPos(number.End);
    return static_cast<std::int32_t>(number.Value);
  }

  double Real(const char* entry) {
    if (!ValueWord(entry)) return 0;
    const text::ParsedReal number = text::ParseReal(reader_.Text(), reader_.Pos());
    if (!IsWholeWord(number.Ok, number.End)) {
      NotANumber(entry);
      return 0;
    }
    reader_.SetPos(number.End);
    return number.Value;
  }

  // Whether the next word is a number as a whole (then it is not a keyword). The word is
  // not consumed.
  bool NextWordIsNumber() {
    if (!error_.empty() || !reader_.NextWord()) return false;
    const text::ParsedReal number = text::ParseReal(reader_.Text(), reader_.Pos());
    return IsWholeWord(number.Ok, number.End);
  }
  bool AtEnd() { return error_.empty() && !reader_.NextWord(); }

 private:
  bool ValueWord(const char* entry) {
    if (!error_.empty()) return false;
    if (!reader_.NextWord()) {
      Fail(std::string("the header ends before the value of ") + entry);
      return false;
    }
    return true;
  }
  bool IsWholeWord(bool ok, std::size_t end) const { return ok && end == reader_.WordEnd(); }
  void NotANumber(const char* entry) {
    Fail(std::string("the value of ") + entry + ", " + Quoted(reader_.Word()) + ", is not a number");
  }
  void Fail(const std::string& what) {
    error_ = path_ + " is not a readable ASCII grid: " + what;
  }

  WordReader& reader_;
  const std::string& path_;
  std::string error_;
};

bool ReadHeader(WordReader& reader, const std::string& path, AsciiGridHeader& header,
                std::string& error) {
  HeaderReader entries(reader, path);
  entries.Keyword("ncols");
  header.Size.Columns = entries.Integer("ncols");
  entries.Keyword("nrows");
  header.Size.Lines = entries.Integer("nrows");
  const bool xCentre = SameNoCase(entries.Keyword("xllcorner"), "xllcenter");
  header.XMin = entries.Real("xllcorner");
  const bool yCentre = SameNoCase(entries.Keyword("yllcorner"), "yllcenter");
  header.YMin = entries.Real("yllcorner");
  entries.Keyword("cellsize");
  header.PixelSize = entries.Real("cellsize");
  if (entries.NextWordIsNumber() || entries.AtEnd()) {
    header.FiveEntries = true;
  } else {
    entries.Keyword("nodata_value");
    header.NoDataValue = entries.Real("nodata_value");
  }
  if (!entries.Error().empty()) {
    error = entries.Error();
    return false;
  }
  if (xCentre) header.XMin -= header.PixelSize / 2;
  if (yCentre) header.YMin -= header.PixelSize / 2;
  return true;
}

struct ImageValue {
  using Cell = std::uint8_t;
  static bool Read(WordReader& reader, Cell& cell) {
    const text::ParsedInt number = text::ParseInt(reader.Text(), reader.Pos());
    if (!number.Ok) return false;
    reader.SetPos(number.End);
    cell = number.Value < 0 ? std::uint8_t{255} : static_cast<std::uint8_t>(number.Value & 0xFF);
    return true;
  }
};

struct DemValue {
  using Cell = double;
  static bool Read(WordReader& reader, Cell& cell) {
    const text::ParsedReal number = text::ParseReal(reader.Text(), reader.Pos());
    if (!number.Ok) return false;
    reader.SetPos(number.End);
    cell = number.Value;
    return true;
  }
};

template <typename Value, typename Result>
Result ReadAsciiGrid(const std::string& path, const ProgressFn& progress) {
  using Cell = typename Value::Cell;
  Result result;
  WordReader reader;
  if (!reader.Open(path)) {
    result.Error = FileErrorText("open", path, reader.OpenError());
    return result;
  }
  AsciiGridHeader& header = result.Header;
  if (!ReadHeader(reader, path, header, result.Error)) {
    if (reader.Failed()) result.Error = FileErrorText("read", path, reader.ReadError());
    return result;
  }
  const RasterSize size = header.Size;
  const std::string sizeError = CheckRasterSize(size);
  if (!sizeError.empty()) {
    result.Error = path + ": " + sizeError;
    return result;
  }
  result.Grid = RowGrid<Cell>::Allocate(size);
  if (!result.Grid) {
    result.Error = path + ": " + NoMemoryText(size, sizeof(Cell));
    return result;
  }
  result.Ok = true;

  const auto columns = static_cast<std::size_t>(size.Columns);
  ProgressStep step(progress, size.Lines);
  int line = 0;
  std::size_t column = 0;
  for (; line < size.Lines; ++line) {
    Cell* row = result.Grid[line];
    for (column = 0; column < columns; ++column) {
      if (!reader.NextWord()) break;
      if (!Value::Read(reader, row[column])) {
        result.NonNumber = true;
        break;
      }
    }
    if (column < columns) break;
    step.Done(line + 1);
  }
  if (line < size.Lines) {
    // The body stopped at [line][column]: the rest takes the last value read.
    const std::int64_t done = static_cast<std::int64_t>(line) * size.Columns +
                              static_cast<std::int64_t>(column);
    result.MissingValues = size.Cells() - done;
    if (done > 0) {
      const Cell last =
          column > 0 ? result.Grid[line][column - 1] : result.Grid[line - 1][columns - 1];
      std::fill(result.Grid[line] + column, result.Grid[line] + columns, last);
      for (int rest = line + 1; rest < size.Lines; ++rest)
        std::fill(result.Grid[rest], result.Grid[rest] + columns, last);
    }
  }
  if (reader.Failed()) {
    result = Result();
    result.Error = FileErrorText("read", path, reader.ReadError());
  }
  if (progress) progress(1.0);
  return result;
}

template <typename Grid, typename WriteValue>
FileResult WriteAsciiGrid(OutputFile& file, const Grid& grid, double xllCorner,
                          double yllCorner, double cellSize, const ProgressFn& progress,
                          WriteValue writeValue) {
  file.WriteText("ncols ");
  file.WriteInt(grid.Columns());
  file.WriteText("\nnrows ");
  file.WriteInt(grid.Lines());
  file.WriteText("\nxllcorner ");
  file.WriteFixed(xllCorner);
  file.WriteText("\nyllcorner ");
  file.WriteFixed(yllCorner);
  file.WriteText("\ncellsize ");
  file.WriteFixed(cellSize);
  file.WriteText("\nnodata_value -9999.9999\n");
  ProgressStep step(progress, grid.Lines());
  for (int line = 0; line < grid.Lines() && !file.Failed(); ++line) {
    const auto* row = grid[line];
    for (int column = 0; column < grid.Columns(); ++column) {
      writeValue(file, row[column]);
      file.WriteChar('\t');
    }
    step.Done(line + 1);
  }
  if (progress) progress(1.0);
  return file.Close();
}

}  // namespace

AsciiImageRead ReadAsciiImage(const std::string& path, const ProgressFn& progress) {
  return ReadAsciiGrid<ImageValue, AsciiImageRead>(path, progress);
}

AsciiDemRead ReadAsciiDem(const std::string& path, const ProgressFn& progress) {
  return ReadAsciiGrid<DemValue, AsciiDemRead>(path, progress);
}

std::string ShortBodyText(const std::string& path, const AsciiGridRead& read) {
  if (!read.Ok || read.MissingValues == 0) return {};
  const std::int64_t total = read.Header.Size.Cells();
  std::string message = path + ": " + text::FormatInt(total - read.MissingValues) + " of " +
                        text::FormatInt(total) + " values read; the body ";
  message += read.NonNumber ? "holds a word that is not a number" : "ends early";
  message += total == read.MissingValues ? ", and the missing cells are 0"
                                         : ", and the missing cells take the last value read";
  return message;
}

FileResult WriteAsciiImage(OutputFile file, const ByteGrid& grid, double xllCorner,
                           double yllCorner, double cellSize, const ProgressFn& progress) {
  return WriteAsciiGrid(file, grid, xllCorner, yllCorner, cellSize, progress,
                        [](OutputFile& file, std::uint8_t value) { file.WriteInt(value); });
}

FileResult WriteAsciiDem(OutputFile file, const DoubleGrid& grid, double xllCorner,
                         double yllCorner, double cellSize, const ProgressFn& progress) {
  return WriteAsciiGrid(file, grid, xllCorner, yllCorner, cellSize, progress,
                        [](OutputFile& file, double value) { file.WriteFixed(value); });
}
