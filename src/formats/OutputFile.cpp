#include "formats/OutputFile.h"

#include <cerrno>
#include <cstring>

#include "formats/TextNumbers.h"

namespace {

constexpr std::size_t OutputBufferBytes = 1 << 20;

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path), buffer_(OutputBufferBytes) {
  errno = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    error_ = FileErrorText("create", path, errno);
    return;
  }
  // Everything goes through our own buffer.
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

void OutputFile::Flush() {
  if (used_ != 0 && !Failed()) {
    errno = 0;
    if (std::fwrite(buffer_.data(), 1, used_, file_) != used_)
      error_ = FileErrorText("write", path_, errno);
  }
  used_ = 0;
}

void OutputFile::Write(const void* data, std::size_t size) {
  if (Failed()) return;
  if (size <= buffer_.size() - used_) {
    std::memcpy(buffer_.data() + used_, data, size);
    used_ += size;
    return;
  }
  Flush();
  if (size < buffer_.size()) {
    std::memcpy(buffer_.data(), data, size);
    used_ = size;
    return;
  }
  errno = 0;
  if (!Failed() && std::fwrite(data, 1, size, file_) != size)
    error_ = FileErrorText("write", path_, errno);
}

void OutputFile::WriteText(std::string_view text) {
  for (const char c : text) {
    if (c == '\n') WriteChar('\r');
    WriteChar(c);
  }
}

void OutputFile::WriteInt(std::int64_t value) {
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
  if (file_) {
    errno = 0;
    if (std::fclose(file_) != 0 && !Failed()) error_ = FileErrorText("write", path_, errno);
    file_ = nullptr;
  }
  error = error_;
  return !Failed();
}

FileResult OutputFile::Close() {
  FileResult result;
  result.Ok = Close(result.Error);
  return result;
}
