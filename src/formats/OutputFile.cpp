/*
 * Gathers output in a buffer and passes it on to a file, either one it creates from a path or one
 * that belongs to a PendingFile. `file_` points at whichever is in use, and only its own file is
 * closed or removed here. The first error is kept and later writes then do nothing, so callers can
 * write without checking and learn the outcome from Close.
 */
#include "formats/OutputFile.h"

#include <cstring>

#include "formats/SafeOutput.h"
#include "formats/TextNumbers.h"

namespace {

constexpr std::size_t OutputBufferBytes = 1 << 20;

}  // namespace

OutputFile::OutputFile(const std::string& path)
    : path_(path), createByName_(true), buffer_(OutputBufferBytes) {}

OutputFile::OutputFile(PendingFile& pending)
    : path_(pending.Target()), buffer_(OutputBufferBytes) {
  if (!pending.Ok()) {
    error_ = pending.Error();
    return;
  }
  file_ = &pending.Handle();
}

// A file made by name is made at its first write, so that a writer that refuses its grid
// leaves no empty file behind.
bool OutputFile::EnsureOpen() {
  if (createByName_ && !Failed()) {
    // Cleared before the attempt, so a creation that fails is not tried again.
    createByName_ = false;
    int error = 0;
    own_ = platform::WritableFile::CreateOrTruncate(path_, error);
    if (own_.IsOpen())
      file_ = &own_;
    else
      error_ = FileErrorText("create", path_, error);
  }
  return !Failed();
}

// EnsureOpen comes first even with nothing buffered, so closing an empty output still creates its
// file. `used_` goes back to 0 after a failure too.
void OutputFile::Flush() {
  int error = 0;
  if (EnsureOpen() && used_ != 0 && !file_->Write(buffer_.data(), used_, error))
    error_ = FileErrorText("write", path_, error);
  used_ = 0;
}

void OutputFile::Write(const void* data, std::size_t size) {
  if (Failed()) return;
  // Compared with the room left, because a sum of `used_` and a huge `size` could wrap around.
  if (size <= buffer_.size() - used_) {
    std::memcpy(buffer_.data() + used_, data, size);
    used_ += size;
    return;
  }
  Flush();
  // The older bytes went out in the flush above, so the order is kept. A block as large as the
  // whole buffer or larger skips it and is written directly.
  if (size < buffer_.size()) {
    std::memcpy(buffer_.data(), data, size);
    used_ = size;
    return;
  }
  int error = 0;
  if (EnsureOpen() && !file_->Write(data, size, error)) error_ = FileErrorText("write", path_, error);
}

void OutputFile::WriteText(std::string_view text) {
  for (const char c : text) {
    if (c == '\n') WriteChar('\r');
    WriteChar(c);
  }
}

void OutputFile::WriteInt(std::int64_t value) {
  // The number is formatted straight into the buffer, so room for the longest one has to be there
  // first.
  Reserve(text::MaxIntChars);
  char* end = text::FormatIntTo(buffer_.data() + used_, buffer_.data() + buffer_.size(), value);
  used_ = static_cast<std::size_t>(end - buffer_.data());
}

void OutputFile::WriteFixed(double value, int decimals) {
  Reserve(text::MaxFixedChars(decimals));
  char* end = text::FormatFixedTo(buffer_.data() + used_, buffer_.data() + buffer_.size(), value,
                                  decimals);
  if (!end) {  // more decimals than the buffer holds
    WriteText(text::FormatFixed(value, decimals));
    return;
  }
  used_ = static_cast<std::size_t>(end - buffer_.data());
}

bool OutputFile::Close(std::string& error) {
  Flush();
  int closeError = 0;
  // Close is called before Failed is tested, so the file is closed even after an earlier error,
  // whose text is then kept.
  if (file_ == &own_ && !own_.Close(closeError) && !Failed())
    error_ = FileErrorText("write", path_, closeError);
  file_ = nullptr;
  error = error_;
  return !Failed();
}

FileResult OutputFile::Close() {
  FileResult result;
  result.Ok = Close(result.Error);
  return result;
}

// Drops what is buffered and keeps a file not yet made from being created. Its own file is closed,
// then removed; a PendingFile's file is left to its owner.
FileResult OutputFile::Cancel() {
  used_ = 0;
  createByName_ = false;
  if (file_ == &own_) {
    int ignored = 0;
    own_.Close(ignored);
    platform::RemoveFile(path_, ignored);
  }
  file_ = nullptr;
  return {.Ok = false, .Error = {}, .Cancelled = true};
}
