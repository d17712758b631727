// The file layer on Windows: every name goes to the system as UTF-16.
#ifdef _WIN32

#include <windows.h>
#include <io.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <utility>

#include "platform/File.h"
#include "platform/WideText.h"

namespace platform {

namespace {

// The attributes a new file takes over from the file it stands in for. Not the read-only one:
// a read-only file could be neither replaced nor removed by the save that made it.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The longest name the wide functions take, the terminating zero included.
constexpr int LongestWideName = 32768;

// FileDispositionInfoEx, of Windows 10, which MinGW's headers declare for later versions only.
constexpr auto DispositionInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(21);

// Every file opened here may be read, written, renamed and removed by others while it is
// open, as on POSIX systems: a file being saved is checked by IsNamed before it is put in place.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE AsHandle(void* handle) { return static_cast<HANDLE>(handle); }

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_INVALID_NAME:
      return EINVAL;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EIO;
  }
}

int LastError() { return ErrnoOf(GetLastError()); }

// The wide form of `path`; false with `error` set when it is not UTF-8.
bool Widen(const std::string& path, std::wstring& wide, int& error) {
  if (WidenUtf8(path, wide)) return true;
  error = EINVAL;
  return false;
}

// A handle that only reads what the system knows of the file; INVALID_HANDLE_VALUE when it
// cannot be had. `followLink` false looks at a symbolic link itself.
HANDLE OpenForInformation(const std::wstring& path, bool followLink) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, ShareAll, nullptr, OPEN_EXISTING, flags,
                     nullptr);
}

bool InformationOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& information) {
  return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &information) != 0;
}

}  // namespace

UniqueFile OpenForReading(const std::string& path) {
  std::wstring wide;
  int error = 0;
  if (!Widen(path, wide, error)) {
    errno = error;
    return nullptr;
  }
  errno = 0;
  return UniqueFile(_wfopen(wide.c_str(), L"rb"));
}

bool ReadAt(std::FILE* file, std::uint64_t offset, void* data, std::size_t size, std::size_t& got,
            int& error) {
  got = 0;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE) {
    error = EBADF;
    return false;
  }
  while (got < size) {
    // a read at a position of its own, in parts that a DWORD counts
    OVERLAPPED position{};
    const std::uint64_t at = offset + got;
    position.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
    position.OffsetHigh = static_cast<DWORD>(at >> 32);
    const DWORD part = static_cast<DWORD>(std::min<std::size_t>(size - got, DWORD{1} << 30));
    DWORD read = 0;
    if (!ReadFile(handle, static_cast<char*>(data) + got, part, &read, &position)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      error = LastError();
      return false;
    }
    if (read == 0) break;
    got += read;
  }
  return true;
}

bool IsFolder(const std::string& path) {
  std::wstring wide;
  int error = 0;
  if (!Widen(path, wide, error)) return false;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool NameExists(const std::string& path) {
  std::wstring wide;
  int error = 0;
  if (!Widen(path, wide, error)) return false;
  if (GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
  // A name that the system keeps to itself (a file in use by it) still exists.
  const DWORD failure = GetLastError();
  return failure != ERROR_FILE_NOT_FOUND && failure != ERROR_PATH_NOT_FOUND &&
         failure != ERROR_INVALID_NAME;
}

std::string NameIgnoringCase(const std::string& path) { return NameExists(path) ? path : std::string(); }

bool FileLength(const std::string& path, std::uint64_t& length, int& error) {
  std::wstring wide;
  if (!Widen(path, wide, error)) return false;
  const HANDLE handle = OpenForInformation(wide, true);
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = InformationOf(handle, information);
  if (!known) error = LastError();
  if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  if (!known) return false;
  length = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
  return true;
}

WritableFile::~WritableFile() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(AsHandle(handle_));
}

WritableFile::WritableFile(WritableFile&& other) noexcept
    : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}

WritableFile& WritableFile::operator=(WritableFile&& other) noexcept {
  if (this != &other) {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(AsHandle(handle_));
    handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
  }
  return *this;
}

WritableFile WritableFile::CreateNew(const std::string& path, const std::string& likeFile,
                                     int& error) {
  WritableFile file;
  std::wstring wide;
  if (!Widen(path, wide, error)) return file;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  std::wstring wideLike;
  if (WidenUtf8(likeFile, wideLike) && !wideLike.empty()) {
    const DWORD like = GetFileAttributesW(wideLike.c_str());
    if (like != INVALID_FILE_ATTRIBUTES && (like & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        (like & KeptAttributes) != 0)
      attributes = like & KeptAttributes;
  }
  // CREATE_NEW fails on any name that exists, a symbolic link or junction included, which
  // it never follows. Others may remove the file while it is open: an interrupted save
  // removes it from the console's thread.
  file.handle_ = CreateFileW(wide.c_str(), GENERIC_WRITE, ShareAll, nullptr, CREATE_NEW,
                             attributes | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file.handle_ == INVALID_HANDLE_VALUE) error = LastError();
  return file;
}

WritableFile WritableFile::CreateOrTruncate(const std::string& path, int& error) {
  WritableFile file;
  std::wstring wide;
  if (!Widen(path, wide, error)) return file;
  file.handle_ = CreateFileW(wide.c_str(), GENERIC_WRITE, ShareAll, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file.handle_ == INVALID_HANDLE_VALUE) error = LastError();
  return file;
}

bool WritableFile::IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

namespace {

// Writes every byte, at `offset` or, when there is none, at the file's position, in parts
// that a DWORD counts. False with `error` set otherwise.
bool WriteEvery(HANDLE handle, const char* bytes, std::size_t size, const std::uint64_t* offset, int& error) {
  for (std::uint64_t done = 0; size > 0;) {
    OVERLAPPED position{};
    if (offset) {
      position.Offset = static_cast<DWORD>((*offset + done) & 0xFFFFFFFFu);
      position.OffsetHigh = static_cast<DWORD>((*offset + done) >> 32);
    }
    const DWORD part = static_cast<DWORD>(std::min<std::size_t>(size, DWORD{1} << 30));
    DWORD written = 0;
    if (!WriteFile(handle, bytes, part, &written, offset ? &position : nullptr)) {
      error = LastError();
      return false;
    }
    if (written == 0) {
      error = ENOSPC;
      return false;
    }
    bytes += written;
    size -= written;
    done += written;
  }
  return true;
}

}  // namespace

bool WritableFile::Write(const void* data, std::size_t size, int& error) {
  return WriteEvery(AsHandle(handle_), static_cast<const char*>(data), size, nullptr, error);
}

bool WritableFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size, int& error) {
  return WriteEvery(AsHandle(handle_), static_cast<const char*>(data), size, &offset, error);
}

bool WritableFile::FlushToDisk(int& error) {
  if (FlushFileBuffers(AsHandle(handle_))) return true;
  error = LastError();
  return false;
}

std::string WritableFile::NameToReopen(const std::string& createdName) const {
  return createdName;
}

bool WritableFile::IsNamed(const std::string& path) const {
  std::wstring wide;
  int error = 0;
  if (handle_ == INVALID_HANDLE_VALUE || !Widen(path, wide, error)) return false;
  BY_HANDLE_FILE_INFORMATION own{};
  if (!InformationOf(AsHandle(handle_), own)) return false;
  const HANDLE named = OpenForInformation(wide, false);
  BY_HANDLE_FILE_INFORMATION other{};
  const bool known = InformationOf(named, other);
  if (named != INVALID_HANDLE_VALUE) CloseHandle(named);
  return known && other.dwVolumeSerialNumber == own.dwVolumeSerialNumber &&
         other.nFileIndexHigh == own.nFileIndexHigh && other.nFileIndexLow == own.nFileIndexLow;
}

bool WritableFile::Close(int& error) {
  if (handle_ == INVALID_HANDLE_VALUE) return true;
  if (CloseHandle(AsHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)))) return true;
  error = LastError();
  return false;
}

bool ReplaceAtomically(const std::string& from, const std::string& to, int& error) {
  std::wstring wideFrom;
  std::wstring wideTo;
  if (!Widen(from, wideFrom, error) || !Widen(to, wideTo, error)) return false;
  if (MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  error = LastError();
  // Said as on POSIX systems, where no file replaces a folder.
  if (error == EACCES && IsFolder(to)) error = EISDIR;
  return false;
}

bool RemoveFile(const std::string& path, int& error) {
  std::wstring wide;
  if (!Widen(path, wide, error)) return false;
  if (DeleteFileW(wide.c_str())) return true;
  error = LastError();
  return false;
}

void RemoveFileAtOnce(const char* path) {
  wchar_t wide[LongestWideName];
  if (!WidenUtf8Into(path, wide, LongestWideName)) return;
  // The name goes at once where the file system can let a file outlive its name (NTFS);
  // elsewhere the file goes when its last handle closes.
  const HANDLE file = CreateFileW(wide, DELETE, ShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    FILE_DISPOSITION_INFO_EX disposition{FILE_DISPOSITION_FLAG_DELETE |
                                         FILE_DISPOSITION_FLAG_POSIX_SEMANTICS};
    const bool removed =
        SetFileInformationByHandle(file, DispositionInfoEx, &disposition, sizeof disposition) != 0;
    CloseHandle(file);
    if (removed) return;
  }
  DeleteFileW(wide);
}

FileMapping::~FileMapping() { Release(); }

FileMapping::FileMapping(FileMapping&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      guard_(std::exchange(other.guard_, -1)) {}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    guard_ = std::exchange(other.guard_, -1);
  }
  return *this;
}

void FileMapping::Release() {
  if (data_) UnmapViewOfFile(data_);
  data_ = nullptr;
  size_ = 0;
}

// The system refuses to shorten a file while a view of it is mapped.
bool FileMapping::WasCut() const { return false; }

bool FileMapping::Map(const std::string& path, std::uint64_t bytes, int& error) {
  Release();
  std::wstring wide;
  if (!Widen(path, wide, error)) return false;
  if (bytes == 0 || bytes > static_cast<std::uint64_t>(SIZE_MAX)) {
    error = EINVAL;
    return false;
  }
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = LastError();
    return false;
  }
  // The view keeps the file and the mapping open for as long as it lives.
  LARGE_INTEGER length{};
  if (!GetFileSizeEx(file, &length)) {
    error = LastError();
  } else if (GetFileType(file) != FILE_TYPE_DISK ||
             static_cast<std::uint64_t>(length.QuadPart) < bytes) {
    error = EINVAL;
  } else if (const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_WRITECOPY, 0, 0, nullptr)) {
    if (void* view = MapViewOfFile(mapping, FILE_MAP_COPY, 0, 0, static_cast<SIZE_T>(bytes))) {
      data_ = static_cast<std::uint8_t*>(view);
      size_ = bytes;
    } else {
      error = LastError();
    }
    CloseHandle(mapping);
  } else {
    error = LastError();
  }
  CloseHandle(file);
  return data_ != nullptr;
}

namespace {

InterruptHandler interruptHandler = nullptr;
std::atomic<int> interruptsDeferred{0};

// Runs on a thread of its own that the system starts for the console's event.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  const int signalNumber = event == CTRL_C_EVENT ? SIGINT : SIGTERM;
  while (interruptsDeferred.load() > 0) Sleep(1);
  if (interruptHandler) interruptHandler(signalNumber);
  ExitAtOnce(128 + signalNumber);
}

}  // namespace

void WhenInterrupted(InterruptHandler handler) {
  // A process started with Ctrl-C ignored is not called for it: the system keeps that.
  interruptHandler = handler;
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

InterruptsDeferred::InterruptsDeferred() { ++interruptsDeferred; }

InterruptsDeferred::~InterruptsDeferred() { --interruptsDeferred; }

void ExitAtOnce(int code) {
  // Nothing of the process runs after it, neither its atexit functions nor those of the
  // libraries it loaded.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
  ExitProcess(static_cast<UINT>(code));
}

}  // namespace platform

#endif
