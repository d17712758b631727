#include "formats/AsciiGrid.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "formats/DemUnits.h"
#include "formats/OutputFile.h"
#include "formats/TextNumbers.h"
#include "platform/File.h"
#include "raster/Parallel.h"

namespace {

constexpr std::size_t ReadChunkBytes = 4 << 20;
// The body is read in chunks this large, each parsed by every worker in pieces of at least
// MinimumPieceBytes.
constexpr std::size_t BodyChunkBytes = 32 << 20;
constexpr std::size_t MinimumPieceBytes = 64 << 10;
// A chunk is read in parts of at least this many bytes, each by one worker.
constexpr std::size_t ReadPartBytes = 1 << 20;
// A word longer than this is cut, as if white space stood there.
constexpr std::size_t LongestWordBytes = 64 << 20;
// A word longer than this in the header is not worth quoting whole in a message.
constexpr std::size_t QuotedWordChars = 40;

// Values made by one worker: a buffer that grows, never cleared, and that says when memory
// runs out rather than throwing.
template <typename T>
class GrowingBuffer {
 public:
  const T* Data() const { return data_.get(); }
  std::size_t Size() const { return used_; }
  T* Begin() { return data_.get(); }
  T* Limit() { return data_.get() + capacity_; }
  // Makes the buffer hold at least `capacity` values, keeping the first `used`; false when
  // there is no memory. It grows by half at least, so that a buffer asked for a little more
  // each time (a piece a little longer than the last) is seldom made anew.
  bool Grow(std::size_t used, std::size_t capacity) {
    if (capacity <= capacity_) return true;
    capacity = std::max(capacity, capacity_ + capacity_ / 2);
    std::unique_ptr<T[]> data(new (std::nothrow) T[capacity]);
    if (!data) return false;
    if (used != 0) std::memcpy(data.get(), data_.get(), used * sizeof(T));
    data_ = std::move(data);
    capacity_ = capacity;
    return true;
  }
  void SetSize(std::size_t used) { used_ = used; }

 private:
  std::unique_ptr<T[]> data_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
};

// The file's text, read in large chunks. After NextWord, Text() from Pos() holds the whole
// next word: a word cut by the end of a chunk is completed before it is looked at. A chunk
// is read by the workers at the same time, each a part of it.
class WordReader {
 public:
  bool Open(const std::string& path) {
    file_ = platform::OpenForReading(path);
    if (!file_) {
      openError_ = errno;
      return false;
    }
    if (!buffer_.Grow(0, ReadChunkBytes)) {
      openError_ = ENOMEM;
      return false;
    }
    return true;
  }
  int OpenError() const { return openError_; }
  int ReadError() const { return readError_; }
  bool Failed() const { return failed_; }

  // Skips white space; false at the end of the file.
  bool NextWord() {
    for (;;) {
      while (pos_ < end_ && text::IsSpace(Data()[pos_])) ++pos_;
      if (pos_ < complete_) return true;
      if (eof_) return false;
      Refill();
    }
  }
  std::string_view Text() const { return {Data(), end_}; }
  std::size_t Pos() const { return pos_; }
  void SetPos(std::size_t pos) { pos_ = pos; }
  // One past the last character of the word at Pos().
  std::size_t WordEnd() const {
    std::size_t end = pos_;
    while (end < end_ && !text::IsSpace(Data()[end])) ++end;
    return end;
  }
  std::string_view Word() const { return Text().substr(pos_, WordEnd() - pos_); }
  // After NextWord: the text from Pos() up to where its words stop being whole. It ends at
  // white space or at the end of the file.
  std::string_view WholeWords() const { return Text().substr(pos_, complete_ - pos_); }
  void SkipWholeWords() { pos_ = complete_; }
  // Reads at least `bytes` at a time from now on, unless the whole file is read already.
  void ReadInChunksOf(std::size_t bytes) {
    if (!eof_) Reserve(bytes);
  }

 private:
  const char* Data() const { return buffer_.Data(); }
  // Makes the buffer hold `bytes`, keeping its text; false, and the reading failed, when
  // there is no memory for that.
  bool Reserve(std::size_t bytes) {
    if (buffer_.Grow(end_, bytes)) return true;
    Fail(ENOMEM);
    return false;
  }
  void Fail(int error) {
    if (!failed_) readError_ = error;
    failed_ = eof_ = true;
    complete_ = end_;
  }
  std::size_t Capacity() { return static_cast<std::size_t>(buffer_.Limit() - buffer_.Begin()); }

  // Keeps the unread text, reads behind it, and finds up to where the words are whole.
  void Refill() {
    char* data = buffer_.Begin();
    std::memmove(data, data + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    if (end_ == Capacity()) {  // one very long word
      if (Capacity() >= LongestWordBytes) {
        complete_ = end_;
        return;
      }
      if (!Reserve(2 * Capacity())) return;
      data = buffer_.Begin();
    }
    const std::size_t got = ReadParts(data + end_, Capacity() - end_);
    if (failed_) return;
    eof_ = end_ + got < Capacity();
    end_ += got;
    fileOffset_ += got;
    complete_ = end_;
    if (eof_) return;
    // A word is whole when white space follows it in the buffer.
    while (complete_ > 0 && !text::IsSpace(data[complete_ - 1])) --complete_;
    if (complete_ > 0) --complete_;
  }

  // Reads the `size` bytes of the file from fileOffset_ on into `into`, in parts that the
  // workers read at the same time; gives what was read, up to the end of the file.
  std::size_t ReadParts(char* into, std::size_t size) {
    const int parts = static_cast<int>(
        std::clamp<std::size_t>(size / ReadPartBytes, 1, static_cast<std::size_t>(WorkerCount())));
    const std::size_t partBytes = (size + static_cast<std::size_t>(parts) - 1) / static_cast<std::size_t>(parts);
    std::vector<std::size_t> got(static_cast<std::size_t>(parts));
    std::vector<int> errors(static_cast<std::size_t>(parts));
    ForEachRowBand(parts, [&](int first, int end) {
      for (auto part = static_cast<std::size_t>(first); part < static_cast<std::size_t>(end); ++part) {
        const std::size_t from = part * partBytes;
        const std::size_t bytes = std::min(partBytes, size - std::min(size, from));
        if (!platform::ReadAt(file_.get(), fileOffset_ + from, into + from, bytes, got[part],
                              errors[part]) && errors[part] == 0)
          errors[part] = EIO;
      }
    }, 1);
    // the parts up to the first that the end of the file cut short
    std::size_t total = 0;
    for (std::size_t part = 0; part < got.size(); ++part) {
      if (errors[part] != 0) {
        Fail(errors[part]);
        return 0;
      }
      total += got[part];
      if (got[part] < std::min(partBytes, size - std::min(size, part * partBytes))) break;
    }
    return total;
  }

  platform::UniqueFile file_;
  GrowingBuffer<char> buffer_;
  std::uint64_t fileOffset_ = 0;  // of the byte after the buffer's text
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  std::size_t complete_ = 0;  // a word starting before this index is whole
  bool eof_ = false;
  bool failed_ = false;
  int openError_ = 0;
  int readError_ = 0;
};

// The word in double quotes, cut after QuotedWordChars characters. A byte that is not a
// printable ASCII character is shown as \xNN: a binary file read as a grid puts no control
// characters or broken text in a message.
std::string Quoted(std::string_view word) {
  constexpr char Hex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (const char c : word.substr(0, QuotedWordChars)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      quoted += c;
    } else {
      quoted += "\\x";
      quoted += Hex[byte >> 4];
      quoted += Hex[byte & 0xF];
    }
  }
  if (word.size() > QuotedWordChars) quoted += "...";
  return quoted + "\"";
}

// The entries of a header, in the order in which headers usually give them.
enum class Entry { Columns, Lines, XCorner, YCorner, CellSize, NoData };
constexpr std::size_t EntryCount = 6;
constexpr const char* EntryNames[EntryCount] = {"ncols",     "nrows",    "xllcorner",
                                                "yllcorner", "cellsize", "nodata_value"};

struct Keyword {
  const char* Name;
  Entry Of;
  bool Centre;  // gives the centre of the lower-left cell rather than its corner
};
constexpr Keyword Keywords[] = {
    {"ncols", Entry::Columns, false},     {"nrows", Entry::Lines, false},
    {"xllcorner", Entry::XCorner, false}, {"xllcenter", Entry::XCorner, true},
    {"yllcorner", Entry::YCorner, false}, {"yllcenter", Entry::YCorner, true},
    {"cellsize", Entry::CellSize, false}, {"nodata_value", Entry::NoData, false},
};

const Keyword* KeywordNamed(std::string_view word) {
  for (const Keyword& keyword : Keywords)
    if (text::SameIgnoringCase(word, keyword.Name)) return &keyword;
  return nullptr;
}

// What a real value of the header must be.
enum class RealRule { Any, Finite, FiniteAboveZero };

// The header, entry by entry; the first problem is kept in Error.
class HeaderReader {
 public:
  HeaderReader(WordReader& reader, const std::string& path) : reader_(reader), path_(path) {}
  const std::string& Error() const { return error_; }
  bool AtEnd() const { return atEnd_; }

  // The keyword of the next entry; none at the end of the file, at a number (where the body
  // begins), or, with Error, at a word that is neither.
  const Keyword* NextKeyword() {
    if (!error_.empty()) return nullptr;
    if (!reader_.NextWord()) {
      atEnd_ = true;
      return nullptr;
    }
    if (const Keyword* keyword = KeywordNamed(reader_.Word())) {
      reader_.SetPos(reader_.WordEnd());
      return keyword;
    }
    const text::ParsedReal number = text::ParseReal(reader_.Text(), reader_.Pos());
    if (!IsWholeWord(number.Ok, number.End))
      Fail(Quoted(reader_.Word()) + " is not a keyword of the header");
    return nullptr;
  }

  std::int32_t Integer(const char* entry) {
    if (!ValueWord(entry)) return 0;
    const text::ParsedInt number = text::ParseInt(reader_.Text(), reader_.Pos());
    if (!IsWholeWord(number.Ok, number.End)) {
      const text::ParsedReal real = text::ParseReal(reader_.Text(), reader_.Pos());
      NotA(entry, IsWholeWord(real.Ok, real.End) ? "a whole number" : "a number");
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

  double Real(const char* entry, RealRule rule) {
    if (!ValueWord(entry)) return 0;
    const text::ParsedReal number = text::ParseReal(reader_.Text(), reader_.Pos());
    if (!IsWholeWord(number.Ok, number.End)) {
      NotA(entry, "a number");
      return 0;
    }
    if (rule != RealRule::Any && !std::isfinite(number.Value)) {
      NotA(entry, rule == RealRule::Finite ? "a finite number" : "a finite number above 0");
      return 0;
    }
    if (rule == RealRule::FiniteAboveZero && !(number.Value > 0)) {
      NotA(entry, "a finite number above 0");
      return 0;
    }
    reader_.SetPos(number.End);
    return number.Value;
  }

  void Fail(const std::string& what) {
    if (error_.empty()) error_ = path_ + " is not a readable ASCII grid: " + what;
  }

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
  void NotA(const char* entry, const char* what) {
    Fail(std::string("the value of ") + entry + ", " + Quoted(reader_.Word()) + ", is not " + what);
  }

  WordReader& reader_;
  const std::string& path_;
  std::string error_;
  bool atEnd_ = false;
};

bool ReadHeader(WordReader& reader, const std::string& path, AsciiGridHeader& header,
                std::string& error) {
  HeaderReader entries(reader, path);
  bool given[EntryCount] = {};
  bool xCentre = false;
  bool yCentre = false;
  for (std::size_t count = 0; count < EntryCount; ++count) {
    const Keyword* keyword = entries.NextKeyword();
    if (!keyword) break;
    const auto entry = static_cast<std::size_t>(keyword->Of);
    if (given[entry]) {
      entries.Fail(std::string("the header gives ") + EntryNames[entry] + " twice");
      break;
    }
    given[entry] = true;
    switch (keyword->Of) {
      case Entry::Columns: header.Size.Columns = entries.Integer(keyword->Name); break;
      case Entry::Lines: header.Size.Lines = entries.Integer(keyword->Name); break;
      case Entry::XCorner:
        xCentre = keyword->Centre;
        header.XMin = entries.Real(keyword->Name, RealRule::Finite);
        break;
      case Entry::YCorner:
        yCentre = keyword->Centre;
        header.YMin = entries.Real(keyword->Name, RealRule::Finite);
        break;
      case Entry::CellSize:
        header.PixelSize = entries.Real(keyword->Name, RealRule::FiniteAboveZero);
        break;
      case Entry::NoData: header.NoDataValue = entries.Real(keyword->Name, RealRule::Any); break;
    }
  }
  // Every entry but nodata_value must be given.
  for (std::size_t entry = 0; entry < EntryCount; ++entry) {
    if (given[entry] || static_cast<Entry>(entry) == Entry::NoData) continue;
    entries.Fail(std::string(entries.AtEnd() ? "the header ends before the " : "the header has no ") +
                 EntryNames[entry] + " entry");
  }
  if (!entries.Error().empty()) {
    error = entries.Error();
    return false;
  }
  header.FiveEntries = !given[static_cast<std::size_t>(Entry::NoData)];
  if (xCentre) header.XMin -= header.PixelSize / 2;
  if (yCentre) header.YMin -= header.PixelSize / 2;
  return true;
}

// The readers of the body's values: up to `most` of them from `from` on, one after the
// other, until the text ends or a word is not a number.
struct ImageValue {
  using Cell = std::uint8_t;
  static text::ParsedNumbers Read(std::string_view text, std::size_t from, Cell* cells,
                                  std::size_t most) {
    text::ParsedNumbers read;
    read.End = from;
    for (; read.Count < most; ++read.Count) {
      read.End = text::SkipSpace(text, read.End);
      if (read.End == text.size()) break;
      const text::ParsedInt number = text::ParseInt(text, read.End);
      if (!number.Ok) {
        read.NonNumber = true;
        break;
      }
      read.End = number.End;
      cells[read.Count] =
          number.Value < 0 ? std::uint8_t{255} : static_cast<std::uint8_t>(number.Value & 0xFF);
    }
    return read;
  }
};

struct DemValue {
  using Cell = double;
  static text::ParsedNumbers Read(std::string_view text, std::size_t from, Cell* cells,
                                  std::size_t most) {
    return text::ParseReals(text, from, cells, most);
  }
};

// The values of one piece of the body, read by one worker.
template <typename Cell>
struct PieceValues {
  GrowingBuffer<Cell> Values;
  bool NonNumber = false;  // reading stopped at a word that is not a number
  bool NoMemory = false;
};

// Reads the values of `text` one after the other, at most `most` of them, until the text
// ends or a word is not a number.
template <typename Value>
void ReadPiece(std::string_view text, std::size_t most, PieceValues<typename Value::Cell>& piece) {
  piece.NonNumber = false;
  piece.NoMemory = false;
  // most values take two characters or more: the buffer grows for those that do not
  std::size_t capacity = std::min(most, text.size() / 2 + 1);
  if (!piece.Values.Grow(0, capacity)) {
    piece.NoMemory = true;
    return;
  }
  std::size_t count = 0;
  for (std::size_t pos = 0; count < most;) {
    const text::ParsedNumbers read =
        Value::Read(text, pos, piece.Values.Begin() + count, capacity - count);
    count += read.Count;
    pos = read.End;
    if (read.NonNumber) {
      piece.NonNumber = true;
      break;
    }
    if (count < capacity || count == most || text::SkipSpace(text, pos) == text.size()) break;
    capacity = std::min(most, 2 * capacity);
    if (!piece.Values.Grow(count, capacity)) {
      piece.NoMemory = true;
      return;
    }
  }
  piece.Values.SetSize(count);
}

// Puts `count` values in the grid's cells from `cell` on, line after line (the rows follow
// one another in the grid's block).
template <typename Cell>
void PlaceValues(RowGrid<Cell>& grid, std::int64_t cell, const Cell* values, std::size_t count) {
  std::copy(values, values + count, grid[0] + cell);
}

// What reading the body came to.
struct BodyRead {
  std::int64_t Cells = 0;  // cells read, from the first on
  bool NonNumber = false;
  bool NoMemory = false;
};

// Reads the body's values into the grid one after the other, as long as they are numbers.
// The text comes in chunks of whole words, each split at white space into pieces that the
// workers read at the same time; the values are then placed in their order, so that the
// grid is the same whatever the number of workers.
template <typename Value>
BodyRead ReadBody(WordReader& reader, RowGrid<typename Value::Cell>& grid, ProgressStep& step) {
  using Cell = typename Value::Cell;
  BodyRead body;
  const std::int64_t cells = grid.Size().Cells();
  const std::int64_t columns = grid.Columns();
  const int mostPieces = 4 * WorkerCount();
  std::vector<PieceValues<Cell>> pieces(static_cast<std::size_t>(mostPieces));
  std::vector<std::size_t> bounds(static_cast<std::size_t>(mostPieces) + 1);
  std::vector<std::size_t> offsets(static_cast<std::size_t>(mostPieces));
  std::vector<std::size_t> taken(static_cast<std::size_t>(mostPieces));
  std::int64_t linesDone = 0;
  reader.ReadInChunksOf(BodyChunkBytes);
  while (body.Cells < cells && !step.Stopped() && reader.NextWord()) {
    const std::string_view chunk = reader.WholeWords();
    const auto remaining = static_cast<std::size_t>(cells - body.Cells);
    const int pieceCount = static_cast<int>(
        std::clamp<std::size_t>(chunk.size() / MinimumPieceBytes, 1, static_cast<std::size_t>(mostPieces)));
    // each piece ends at white space, or where the chunk does
    bounds[0] = 0;
    for (int piece = 1; piece < pieceCount; ++piece) {
      std::size_t bound = std::max(bounds[static_cast<std::size_t>(piece) - 1],
                                   chunk.size() / static_cast<std::size_t>(pieceCount) *
                                       static_cast<std::size_t>(piece));
      while (bound < chunk.size() && !text::IsSpace(chunk[bound])) ++bound;
      bounds[static_cast<std::size_t>(piece)] = bound;
    }
    bounds[static_cast<std::size_t>(pieceCount)] = chunk.size();
    ForEachRowBand(pieceCount, [&](int first, int end) {
      for (auto piece = static_cast<std::size_t>(first); piece < static_cast<std::size_t>(end); ++piece)
        ReadPiece<Value>(chunk.substr(bounds[piece], bounds[piece + 1] - bounds[piece]), remaining,
                         pieces[piece]);
    }, 1);
    // the values in their order, up to the grid's end or the first word that is not a number
    std::size_t placed = 0;
    int usedPieces = 0;
    bool stopped = false;
    for (auto piece = std::size_t{0}; piece < static_cast<std::size_t>(pieceCount) && !stopped; ++piece) {
      if (pieces[piece].NoMemory) {
        body.NoMemory = true;
        return body;
      }
      offsets[piece] = placed;
      taken[piece] = std::min(pieces[piece].Values.Size(), remaining - placed);
      placed += taken[piece];
      usedPieces = static_cast<int>(piece) + 1;
      if (placed == remaining) break;
      if (pieces[piece].NonNumber) body.NonNumber = stopped = true;
    }
    ForEachRowBand(usedPieces, [&](int first, int end) {
      for (auto piece = static_cast<std::size_t>(first); piece < static_cast<std::size_t>(end); ++piece)
        PlaceValues(grid, body.Cells + static_cast<std::int64_t>(offsets[piece]),
                    pieces[piece].Values.Data(), taken[piece]);
    }, 1);
    body.Cells += static_cast<std::int64_t>(placed);
    // progress as if the lines were read one by one
    for (const std::int64_t lines = body.Cells / columns; linesDone < lines;) step.Done(++linesDone);
    if (stopped) break;
    reader.SkipWholeWords();
  }
  return body;
}

template <typename Value, typename Result>
Result ReadAsciiGrid(const std::string& path, const ProgressFn& progress,
                     const AsciiMemoryCheck& memoryCheck) {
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
  // A header may claim far more than the file holds: nothing is allocated before the memory
  // is known to be there.
  const std::string memoryError =
      memoryCheck ? memoryCheck(size) : CheckMemory(size, RowGridBytes(size, sizeof(Cell)));
  if (!memoryError.empty()) {
    result.Error = path + ": " + memoryError;
    return result;
  }
  result.Grid = RowGrid<Cell>::Allocate(size);
  if (!result.Grid) {
    result.Error = path + ": " + NoMemoryText(size, sizeof(Cell));
    return result;
  }
  result.Ok = true;

  ProgressStep step(progress, size.Lines);
  const BodyRead body = ReadBody<Value>(reader, result.Grid, step);
  if (body.NoMemory) {
    result = Result();
    result.Error = FileErrorText("read", path, ENOMEM);
    return result;
  }
  if (!step.Finish()) {
    result = Result();
    result.Cancelled = true;
    return result;
  }
  result.NonNumber = body.NonNumber;
  const std::int64_t done = body.Cells;
  if (done < size.Cells()) {
    // The rest takes the last value read.
    result.MissingValues = size.Cells() - done;
    if (done > 0) {
      // The rows follow one another in the grid's block.
      Cell* cells = result.Grid[0];
      std::fill(cells + done, cells + size.Cells(), cells[done - 1]);
    }
  }
  if (reader.Failed()) {
    result = Result();
    result.Error = FileErrorText("read", path, reader.ReadError());
  }
  return result;
}

// The body's cells are formatted in pieces of this many, each into a buffer of its own.
constexpr std::int64_t CellsPerPiece = 1 << 17;

// The `count` cells of `line` from `column`: the grid's own, or read into `buffer`.
template <typename Cell>
const Cell* CellsOfLine(const RowGrid<Cell>& grid, std::int64_t line, std::int64_t column, int,
                        std::vector<Cell>&) {
  return grid[static_cast<std::size_t>(line)] + column;
}

const double* CellsOfLine(const AltitudeRows& altitudes, std::int64_t line, std::int64_t column,
                          int count, std::vector<double>& buffer) {
  buffer.resize(static_cast<std::size_t>(count));
  altitudes.ReadRow(static_cast<int>(line), static_cast<int>(column), count, buffer.data());
  return buffer.data();
}

// The stored integers that altitudes are computed from, as the cells of a grid.
template <typename Stored>
struct StoredCells {
  const AltitudeRows& Altitudes;
  int Lines() const { return Altitudes.Lines(); }
  int Columns() const { return Altitudes.Columns(); }
  RasterSize Size() const { return Altitudes.Size(); }
};

template <typename Stored>
const Stored* CellsOfLine(const StoredCells<Stored>& cells, std::int64_t line, std::int64_t column,
                          int, std::vector<Stored>&) {
  return cells.Altitudes.template StoredRow<Stored>(static_cast<int>(line)) + column;
}

// Appends the text of the `columns` values of `row`, each followed by a tab, to `text`.
// `formatValue(first, last, value)` writes a value and gives its end; it needs `mostChars`.
// False when memory runs out.
template <typename Value, typename FormatValue>
bool FormatRow(const Value* row, int columns, std::size_t mostChars, FormatValue formatValue,
               GrowingBuffer<char>& text) {
  const std::size_t room = mostChars + 1;
  char* out = text.Begin() + text.Size();
  char* last = text.Limit();
  for (int column = 0; column < columns; ++column) {
    if (static_cast<std::size_t>(last - out) < room) {
      const auto used = static_cast<std::size_t>(out - text.Begin());
      const auto capacity = static_cast<std::size_t>(last - text.Begin());
      if (!text.Grow(used, std::max(2 * capacity, used + room))) return false;
      out = text.Begin() + used;
      last = text.Limit();
    }
    out = formatValue(out, last, row[column]);
    *out++ = '\t';
  }
  text.SetSize(static_cast<std::size_t>(out - text.Begin()));
  return true;
}

// The text of cells [first, end), line after line, put in `text`: the parts of the lines
// that the cells cover, each by FormatRow. False when memory runs out.
template <typename Grid, typename Cell, typename FormatValue>
bool FormatCells(const Grid& grid, std::int64_t first, std::int64_t end, std::size_t mostChars,
                 FormatValue formatValue, GrowingBuffer<char>& text, std::vector<Cell>& cellBuffer) {
  // twelve characters a value at first: the buffer grows when they are more
  if (!text.Grow(0, static_cast<std::size_t>(end - first) * 12 + mostChars + 1)) return false;
  text.SetSize(0);
  const std::int64_t columns = grid.Columns();
  for (std::int64_t cell = first; cell < end;) {
    const std::int64_t line = cell / columns;
    const std::int64_t column = cell - line * columns;
    const auto count = static_cast<int>(std::min(end - cell, columns - column));
    if (!FormatRow(CellsOfLine(grid, line, column, count, cellBuffer), count, mostChars,
                   formatValue, text))
      return false;
    cell += count;
  }
  return true;
}

template <typename Cell, typename Grid, typename FormatValue>
FileResult WriteAsciiGrid(OutputFile& file, const Grid& grid, double xllCorner,
                          double yllCorner, double cellSize, const ProgressFn& progress,
                          std::size_t mostChars, FormatValue formatValue,
                          std::optional<double> noDataValue = std::nullopt) {
  file.WriteText("ncols ");
  file.WriteInt(grid.Columns());
  file.WriteText("\nnrows ");
  file.WriteInt(grid.Lines());
  file.WriteText("\nxllcorner ");
  file.WriteText(text::FormatExact(xllCorner));
  file.WriteText("\nyllcorner ");
  file.WriteText(text::FormatExact(yllCorner));
  file.WriteText("\ncellsize ");
  file.WriteText(text::FormatExact(cellSize));
  // The fixed line names -9999.9999 already, as it always has.
  if (noDataValue && *noDataValue != -9999.9999) {
    file.WriteText("\nnodata_value ");
    file.WriteFixed(*noDataValue);
    file.WriteText("\n");
  } else {
    file.WriteText("\nnodata_value -9999.9999\n");
  }
  // The body in slabs of a few pieces for each worker. The pieces of a slab are formatted at
  // the same time, each into a buffer of its own, while the slab before is written, one more
  // piece of that work; the pieces go to the file in their order, so that it is the same
  // whatever the number of workers.
  const std::int64_t columns = grid.Columns();
  const std::int64_t cells = grid.Size().Cells();
  const int piecesPerSlab = 2 * WorkerCount();
  std::vector<GrowingBuffer<char>> buffers[2] = {
      std::vector<GrowingBuffer<char>>(static_cast<std::size_t>(piecesPerSlab)),
      std::vector<GrowingBuffer<char>>(static_cast<std::size_t>(piecesPerSlab))};
  // the cells of each piece, for grids that do not hold them as they are written
  std::vector<std::vector<Cell>> cellBuffers(static_cast<std::size_t>(piecesPerSlab));
  ProgressStep step(progress, grid.Lines());
  std::int64_t linesDone = 0;
  int formattedPieces = 0;  // of the slab before, in buffers[(slabNumber + 1) % 2]
  for (std::int64_t slab = 0, slabNumber = 0; !file.Failed() && !step.Stopped(); ++slabNumber) {
    const std::int64_t slabEnd = std::min(cells, slab + CellsPerPiece * piecesPerSlab);
    const auto pieceCount = static_cast<int>((slabEnd - slab + CellsPerPiece - 1) / CellsPerPiece);
    std::vector<GrowingBuffer<char>>& pieces = buffers[slabNumber % 2];
    std::vector<GrowingBuffer<char>>& written = buffers[(slabNumber + 1) % 2];
    std::atomic<bool> formatted{true};
    // work 0 writes the slab before, work 1 + k formats piece k of this one
    ForEachRowBand(1 + pieceCount, [&](int firstWork, int endWork) {
      for (int work = firstWork; work < endWork; ++work) {
        if (work == 0) {
          for (int piece = 0; piece < formattedPieces; ++piece)
            file.Write(written[static_cast<std::size_t>(piece)].Data(),
                       written[static_cast<std::size_t>(piece)].Size());
          continue;
        }
        const std::int64_t first = slab + CellsPerPiece * (work - 1);
        if (!FormatCells(grid, first, std::min(slabEnd, first + CellsPerPiece), mostChars,
                         formatValue, pieces[static_cast<std::size_t>(work - 1)],
                         cellBuffers[static_cast<std::size_t>(work - 1)]))
          formatted = false;
      }
    }, 1);
    if (!formatted) {
      file.Close();
      return {false, FileErrorText("write", file.Name(), ENOMEM)};
    }
    // progress as if the lines were written one by one
    for (const std::int64_t lines = columns > 0 ? slab / columns : 0; linesDone < lines;)
      step.Done(++linesDone);
    if (slab == cells) break;
    formattedPieces = pieceCount;
    slab = slabEnd;
  }
  if (!step.Finish()) return file.Cancel();
  return file.Close();
}

}  // namespace

AsciiImageRead ReadAsciiImage(const std::string& path, const ProgressFn& progress,
                              const AsciiMemoryCheck& memoryCheck) {
  return ReadAsciiGrid<ImageValue, AsciiImageRead>(path, progress, memoryCheck);
}

AsciiDemRead ReadAsciiDem(const std::string& path, const ProgressFn& progress,
                          const AsciiMemoryCheck& memoryCheck) {
  return ReadAsciiGrid<DemValue, AsciiDemRead>(path, progress, memoryCheck);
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
  return WriteAsciiGrid<std::uint8_t>(file, grid, xllCorner, yllCorner, cellSize, progress, text::MaxIntChars,
                        [](char* first, char* last, std::uint8_t value) {
                          return text::FormatIntTo(first, last, value);
                        });
}

namespace {

// Altitudes computed from stored integers in a unit of 1, 10, 100 or 1000 to the meter are
// written from the integers themselves: the same text, several times faster.
template <typename Stored>
FileResult WriteStoredAsciiDem(OutputFile& file, const AltitudeRows& grid, double xllCorner,
                               double yllCorner, double cellSize, const ProgressFn& progress,
                               std::optional<double> noDataValue) {
  const std::int32_t divisor = grid.UnitDivisor();
  const std::int32_t perMeter = divisor == 0 ? 1 : divisor;
  return WriteAsciiGrid<Stored>(file, StoredCells<Stored>{grid}, xllCorner, yllCorner, cellSize,
                                progress, text::MaxFixedChars(6),
                                [divisor, perMeter](char* first, char* last, Stored value) {
                                  if (char* end = text::FormatFixedOfUnitsTo(first, last, value, perMeter))
                                    return end;
                                  return text::FormatFixedTo(first, last, StoredToMeters(value, divisor));
                                }, noDataValue);
}

}  // namespace

FileResult WriteAsciiDem(OutputFile file, const AltitudeRows& grid, double xllCorner,
                         double yllCorner, double cellSize, const ProgressFn& progress,
                         std::optional<double> noDataValue) {
  const std::int32_t divisor = grid.UnitDivisor();
  if (divisor == 0 || divisor == 1 || divisor == 10 || divisor == 100 || divisor == 1000) {
    if (grid.StoredBytes() == 2)
      return WriteStoredAsciiDem<std::uint16_t>(file, grid, xllCorner, yllCorner, cellSize, progress, noDataValue);
    if (grid.StoredBytes() == 4)
      return WriteStoredAsciiDem<std::int32_t>(file, grid, xllCorner, yllCorner, cellSize, progress, noDataValue);
  }
  return WriteAsciiGrid<double>(file, grid, xllCorner, yllCorner, cellSize, progress,
                        text::MaxFixedChars(6), [](char* first, char* last, double value) {
                          return text::FormatFixedTo(first, last, value);
                        }, noDataValue);
}
