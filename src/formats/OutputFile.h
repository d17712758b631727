#pragma once
// The one way every writer writes a file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/RasterFormats.h"
#include "platform/File.h"

class PendingFile;

// A file written through a large buffer of our own, in binary: text line ends are written
// CR LF by WriteText, on every platform. The first failure is kept and reported by Close;
// later writes do nothing. Every writer takes one, made from a path or from a save's pending
// file (so `WriteRawRows(path, grid)` and `WriteRawRows(pending, grid)` both read well).
class OutputFile {
 public:
  // Creates the file `path`, or empties the file of that name, once something is written.
  OutputFile(const std::string& path);
  // Writes into the temporary file of a save; messages name the save's target.
  OutputFile(PendingFile& pending);
  ~OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  bool Failed() const { return !error_.empty(); }
  // The name messages give: the path, or the save's target.
  const std::string& Name() const { return path_; }

  // Bytes as they are.
  void Write(const void* data, std::size_t size);
  // Text, with every "\n" written as CR LF.
  void WriteText(std::string_view text);
  // "%d" and "%lf" (six decimals, or `decimals`).
  void WriteInt(std::int64_t value);
  void WriteFixed(double value, int decimals = 6);
  void WriteChar(char c) {
    if (used_ == buffer_.size()) Flush();
    buffer_[used_++] = c;
  }

  // Writes what is buffered and closes the file (a pending file is closed by its commit);
  // false with the error text on any failure.
  bool Close(std::string& error);
  FileResult Close();
  // Ends a write that the user stopped: what is buffered is dropped and a file made by name
  // is removed (a save's pending file goes with its PendingFile); gives a cancelled result.
  FileResult Cancel();

 private:
  void Flush();
  void Reserve(std::size_t room) {
    if (buffer_.size() - used_ < room) Flush();
  }
  bool EnsureOpen();
  // The name messages give.
  std::string path_;
  bool createByName_ = false;
  platform::WritableFile own_;
  platform::WritableFile* file_ = nullptr;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::string error_;
};
