// The file layer on POSIX systems.
#ifndef _WIN32

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <cstdlib>
#include <utility>

#include "platform/File.h"

namespace platform {

namespace {

// Creates with O_CREAT: the mode of a new file before the umask, as every tool gives it.
constexpr mode_t NewFileMode = 0666;

// The disk's writeback of a file to be flushed is started each time this much more is written:
// little, so that the disk starts soon after the first bytes and keeps pace with the writer.
constexpr std::uint64_t WritebackBytes = std::uint64_t{2} << 20;

int LastError() { return errno != 0 ? errno : EIO; }

std::uintptr_t PageSize() {
  static const auto size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

bool SyncFolderOf(const std::string& path, int& error) {
  const std::size_t slash = path.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    error = LastError();
    return false;
  }
  const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;  // some file systems cannot
  if (!synced) error = LastError();
  ::close(descriptor);
  return synced;
}

}  // namespace

UniqueFile OpenForReading(const std::string& path) {
  errno = 0;
  return UniqueFile(std::fopen(path.c_str(), "rb"));
}

bool ReadAt(std::FILE* file, std::uint64_t offset, void* data, std::size_t size, std::size_t& got,
            int& error) {
  got = 0;
  const int descriptor = ::fileno(file);
  while (got < size) {
    const ssize_t read = ::pread(descriptor, static_cast<char*>(data) + got, size - got,
                                 static_cast<off_t>(offset + got));
    if (read < 0) {
      if (errno == EINTR) continue;
      error = LastError();
      return false;
    }
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  return true;
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool NameExists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

std::string NameIgnoringCase(const std::string& path) {
  if (NameExists(path)) return path;
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  DIR* entries = ::opendir(folder.c_str());
  if (!entries) return {};
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  auto sameIgnoringCase = [&](const char* entry) {
    std::size_t i = 0;
    for (; entry[i] != '\0' && i < name.size(); ++i)
      if (lower(entry[i]) != lower(name[i])) return false;
    return entry[i] == '\0' && i == name.size();
  };
  std::string found;
  while (const dirent* entry = ::readdir(entries))
    if (sameIgnoringCase(entry->d_name) && (found.empty() || found > entry->d_name))
      found = entry->d_name;
  ::closedir(entries);
  if (found.empty()) return {};
  return slash == std::string::npos ? found : path.substr(0, slash + 1) + found;
}

bool FileLength(const std::string& path, std::uint64_t& length, int& error) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    error = LastError();
    return false;
  }
  length = static_cast<std::uint64_t>(status.st_size);
  return true;
}

WritableFile::~WritableFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

WritableFile::WritableFile(WritableFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      startsWriteback_(other.startsWriteback_),
      written_(other.written_),
      writebackFrom_(other.writebackFrom_) {}

WritableFile& WritableFile::operator=(WritableFile&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    startsWriteback_ = other.startsWriteback_;
    written_ = other.written_;
    writebackFrom_ = other.writebackFrom_;
  }
  return *this;
}

WritableFile WritableFile::CreateNew(const std::string& path, const std::string& likeFile,
                                     int& error) {
  struct stat like {};
  const bool hasLike = ::stat(likeFile.c_str(), &like) == 0 && S_ISREG(like.st_mode);
  // Created with no more rights than the file will have at the end, so that nobody opens it
  // for reading who could not read the finished file.
  WritableFile file;
  file.descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            hasLike ? (like.st_mode & 0777) : NewFileMode);
  if (file.descriptor_ < 0) {
    error = LastError();
    return file;
  }
  file.startsWriteback_ = true;
  if (!hasLike) return file;
  struct stat own {};
  if (::fstat(file.descriptor_, &own) == 0 && (own.st_uid != like.st_uid || own.st_gid != like.st_gid)) {
    // Only root may give a file away; anyone may set a group of theirs. Each is tried alone.
    if (::fchown(file.descriptor_, like.st_uid, like.st_gid) != 0)
      (void)::fchown(file.descriptor_, static_cast<uid_t>(-1), like.st_gid);
  }
  // After the owner, whose change clears the set-user and set-group bits; and whatever the umask.
  (void)::fchmod(file.descriptor_, like.st_mode & 07777);
  return file;
}

WritableFile WritableFile::CreateOrTruncate(const std::string& path, int& error) {
  WritableFile file;
  file.descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, NewFileMode);
  if (file.descriptor_ < 0) error = LastError();
  return file;
}

bool WritableFile::IsOpen() const { return descriptor_ >= 0; }

namespace {

// Writes every byte, at `offset` or, when there is none, at the file's position; the bytes
// written so far are added to `written`. False with `error` set otherwise.
bool WriteEvery(int descriptor, const char* bytes, std::size_t size, const std::uint64_t* offset,
                std::uint64_t& written, int& error) {
  for (std::uint64_t done = 0; size > 0;) {
    const ssize_t part = offset ? ::pwrite(descriptor, bytes, size, static_cast<off_t>(*offset + done))
                                : ::write(descriptor, bytes, size);
    if (part < 0) {
      if (errno == EINTR) continue;
      error = LastError();
      return false;
    }
    if (part == 0) {
      error = ENOSPC;
      return false;
    }
    bytes += part;
    size -= static_cast<std::size_t>(part);
    done += static_cast<std::uint64_t>(part);
    written += static_cast<std::uint64_t>(part);
  }
  return true;
}

}  // namespace

bool WritableFile::Write(const void* data, std::size_t size, int& error) {
  if (!WriteEvery(descriptor_, static_cast<const char*>(data), size, nullptr, written_, error)) return false;
  if (startsWriteback_ && written_ - writebackFrom_ >= WritebackBytes) StartWriteback();
  return true;
}

bool WritableFile::WriteAt(std::uint64_t offset, const void* data, std::size_t size, int& error) {
  std::uint64_t written = 0;
  return WriteEvery(descriptor_, static_cast<const char*>(data), size, &offset, written, error);
}

void WritableFile::StartWriteback() {
#ifdef __linux__
  // Only starts the writing of what is in the page cache; a failure shows at the flush.
  (void)::sync_file_range(descriptor_, static_cast<off64_t>(writebackFrom_),
                          static_cast<off64_t>(written_ - writebackFrom_), SYNC_FILE_RANGE_WRITE);
#endif
  writebackFrom_ = written_;
}

bool WritableFile::FlushToDisk(int& error) {
  if (::fsync(descriptor_) == 0) return true;
  error = LastError();
  return false;
}

bool WritableFile::IsNamed(const std::string& path) const {
  struct stat named {};
  struct stat own {};
  return descriptor_ >= 0 && ::lstat(path.c_str(), &named) == 0 && ::fstat(descriptor_, &own) == 0 &&
         named.st_dev == own.st_dev && named.st_ino == own.st_ino;
}

std::string WritableFile::NameToReopen(const std::string& createdName) const {
#ifdef __linux__
  const std::string own = "/proc/self/fd/" + std::to_string(descriptor_);
  struct stat reached {};
  struct stat held {};
  if (descriptor_ >= 0 && ::stat(own.c_str(), &reached) == 0 && ::fstat(descriptor_, &held) == 0 &&
      reached.st_dev == held.st_dev && reached.st_ino == held.st_ino)
    return own;
#endif
  return createdName;
}

bool WritableFile::Close(int& error) {
  if (descriptor_ < 0) return true;
  const int closed = ::close(std::exchange(descriptor_, -1));
  if (closed != 0 && errno != EINTR) {
    error = LastError();
    return false;
  }
  return true;
}

bool ReplaceAtomically(const std::string& from, const std::string& to, int& error) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    error = LastError();
    return false;
  }
  return SyncFolderOf(to, error);
}

bool RemoveFile(const std::string& path, int& error) {
  if (::unlink(path.c_str()) == 0) return true;
  error = LastError();
  return false;
}

void RemoveFileAtOnce(const char* path) { ::unlink(path); }

namespace {

// The mappings watched for pages cut off their file: where each one lies, and whether a page
// of it has been read as zeros since. The fault handler reads the slots without a lock.
struct MappingGuard {
  std::atomic<std::uintptr_t> Start{0};
  std::atomic<std::uintptr_t> End{0};
  std::atomic<bool> Cut{false};
};
constexpr int MappingGuards = 64;
MappingGuard mappingGuards[MappingGuards];
struct sigaction formerBusAction {};

// A page of a mapping that its file no longer holds: zero pages take the place of the rest of
// the mapping from there, and the read that faulted goes on. Any other bus error is left to
// what handled it before.
void OnBusError(int signalNumber, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (MappingGuard& guard : mappingGuards) {
    const std::uintptr_t start = guard.Start.load();
    const std::uintptr_t end = guard.End.load();
    if (start == 0 || address < start || address >= end) continue;
    const std::uintptr_t page = address / PageSize() * PageSize();
    if (::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ | PROT_WRITE,
               MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      guard.Cut.store(true);
      return;
    }
  }
  if (formerBusAction.sa_flags & SA_SIGINFO) {
    if (formerBusAction.sa_sigaction) formerBusAction.sa_sigaction(signalNumber, info, context);
    return;
  }
  ::signal(SIGBUS, formerBusAction.sa_handler == SIG_IGN ? SIG_DFL : formerBusAction.sa_handler);
  ::raise(SIGBUS);
}

// A slot watching [data, data + size), or -1 when every slot is taken.
int WatchMapping(std::uint8_t* data, std::uint64_t size) {
  static const bool installed = [] {
    PageSize();  // known before the handler may need it
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, &formerBusAction) == 0;
  }();
  if (!installed) return -1;
  for (int slot = 0; slot < MappingGuards; ++slot) {
    std::uintptr_t free = 0;
    MappingGuard& guard = mappingGuards[slot];
    if (!guard.Start.compare_exchange_strong(free, 1)) continue;
    guard.Cut.store(false);
    guard.End.store(reinterpret_cast<std::uintptr_t>(data) + size);
    guard.Start.store(reinterpret_cast<std::uintptr_t>(data));
    return slot;
  }
  return -1;
}

}  // namespace

FileMapping::~FileMapping() { Release(); }

FileMapping::FileMapping(FileMapping&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      guard_(std::exchange(other.guard_, -1)),
      descriptor_(std::exchange(other.descriptor_, -1)) {}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    guard_ = std::exchange(other.guard_, -1);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

void FileMapping::Release() {
  if (data_) ::munmap(data_, size_);
  if (guard_ >= 0) {
    mappingGuards[guard_].End.store(0);
    mappingGuards[guard_].Start.store(0);
  }
  if (descriptor_ >= 0) ::close(descriptor_);
  data_ = nullptr;
  size_ = 0;
  guard_ = -1;
  descriptor_ = -1;
}

bool FileMapping::WasCut() const {
  if (guard_ >= 0 && mappingGuards[guard_].Cut.load()) return true;
  struct stat status {};
  return descriptor_ >= 0 && ::fstat(descriptor_, &status) == 0 &&
         static_cast<std::uint64_t>(status.st_size) < size_;
}

bool FileMapping::Map(const std::string& path, std::uint64_t bytes, int& error) {
  Release();
  if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max()) {
    error = EINVAL;
    return false;
  }
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    error = LastError();
    return false;
  }
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    error = LastError();
  } else if (!S_ISREG(status.st_mode) || static_cast<std::uint64_t>(status.st_size) < bytes) {
    error = EINVAL;
  } else {
    void* data = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE, descriptor, 0);
    if (data == MAP_FAILED) {
      error = LastError();
    } else {
      data_ = static_cast<std::uint8_t*>(data);
      size_ = bytes;
      guard_ = WatchMapping(data_, size_);
      descriptor_ = descriptor;
    }
  }
  if (descriptor_ < 0) ::close(descriptor);
  // Without a slot to watch it, a mapping could fault: the file is better read.
  if (data_ && guard_ < 0) {
    Release();
    error = ENOMEM;
  }
  return data_ != nullptr;
}

namespace {

InterruptHandler interruptHandler = nullptr;

void OnSignal(int signalNumber) {
  if (interruptHandler) interruptHandler(signalNumber);
  ExitAtOnce(128 + signalNumber);
}

}  // namespace

void WhenInterrupted(InterruptHandler handler) {
  interruptHandler = handler;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signalNumber);
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction former {};
    // A signal ignored when the process started (nohup, a shell's background job) stays so.
    if (::sigaction(signalNumber, nullptr, &former) == 0 && former.sa_handler == SIG_IGN) continue;
    ::sigaction(signalNumber, &action, nullptr);
  }
}

InterruptsDeferred::InterruptsDeferred() {
  static_assert(sizeof(sigset_t) <= sizeof formerMask_ && alignof(sigset_t) <= 8);
  sigset_t interrupts;
  sigemptyset(&interrupts);
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupts, signalNumber);
  ::pthread_sigmask(SIG_BLOCK, &interrupts, reinterpret_cast<sigset_t*>(formerMask_));
}

InterruptsDeferred::~InterruptsDeferred() {
  ::pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(formerMask_), nullptr);
}

void ExitAtOnce(int code) { ::_exit(code); }

}  // namespace platform

#endif
