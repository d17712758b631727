#pragma once
// Files, where the systems differ. Every path is UTF-8 inside the program; on Windows it is
// handed to the system as UTF-16, so that names with any letters open and save alike.
// Failures give an errno value (EACCES, ENOENT, ENOSPC, ...), on Windows too, so that every
// message is made the same way.
//
// Nothing outside this file layer calls the system's file functions (open, fsync, rename,
// mmap, signals, ...) or opens a file by name with the C library.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace platform {

struct FileCloser {
  void operator()(std::FILE* file) const {
    if (file) std::fclose(file);
  }
};

// A C file that closes itself.
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// `path` opened for reading in binary; null with errno set when it cannot be.
UniqueFile OpenForReading(const std::string& path);

// Reads up to `size` bytes of the file at `offset` into `data`, leaving the file's position
// as it is, so that several threads may read parts of one file at the same time. `got` is
// what was read: less than `size` only at the end of the file. False with `error` set when
// reading fails.
bool ReadAt(std::FILE* file, std::uint64_t offset, void* data, std::size_t size, std::size_t& got,
            int& error);

// Whether `path` names a folder.
bool IsFolder(const std::string& path);

// Whether anything (a file, a folder, a symbolic link, even a dangling one) has that name.
bool NameExists(const std::string& path);

// `path` when anything has that name; otherwise the path of the entry of its folder whose name
// differs from its last component only in the case of ASCII letters ("DEM.PRJ" for "DEM.prj"),
// the first in byte order when there are several; "" when there is none. On Windows, whose
// names ignore case already, `path` or "".
std::string NameIgnoringCase(const std::string& path);

// The length of the file in bytes; false with `error` set when it cannot be had.
bool FileLength(const std::string& path, std::uint64_t& length, int& error);

// A file being written through a handle of its own: the name it was created under is never
// opened again.
class WritableFile {
 public:
  WritableFile() = default;
  ~WritableFile();
  WritableFile(WritableFile&& other) noexcept;
  WritableFile& operator=(WritableFile&& other) noexcept;
  WritableFile(const WritableFile&) = delete;
  WritableFile& operator=(const WritableFile&) = delete;

  // Creates `path`, which must not exist yet: fails with EEXIST when anything has that name,
  // a symbolic link included, which is never followed. The new file gets the mode, owner and
  // group (Windows: the attributes) of the file `likeFile`, as far as the process may set
  // them, or the usual mode of a new file when there is no such file. Such a file is meant to
  // be flushed at its end: on Linux the disk's writeback of its bytes starts as they are
  // written, a few megabytes at a time, so that FlushToDisk waits for the last ones only.
  static WritableFile CreateNew(const std::string& path, const std::string& likeFile, int& error);
  // Creates `path` or empties the file of that name.
  static WritableFile CreateOrTruncate(const std::string& path, int& error);

  bool IsOpen() const;
  // Writes every byte; false with `error` set otherwise.
  bool Write(const void* data, std::size_t size, int& error);
  // Writes every byte at `offset`, over what is there: for a few bytes of a file whose writing
  // is done (Write's position afterwards is that of the system: on Windows it follows these
  // bytes). False with `error` set otherwise.
  bool WriteAt(std::uint64_t offset, const void* data, std::size_t size, int& error);
  // Waits until what was written is on the disk.
  bool FlushToDisk(int& error);
  // Whether `path` still leads to this very file (no other file was put under its name).
  bool IsNamed(const std::string& path) const;
  // A name under which this very file opens again while the handle is open, for a library
  // that writes only by name: on Linux the handle's own entry in /proc, under which no other
  // file can be put; elsewhere `createdName`, the name the file was created under.
  std::string NameToReopen(const std::string& createdName) const;
  bool Close(int& error);

 private:
#ifdef _WIN32
  void* handle_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(-1));
#else
  void StartWriteback();
  int descriptor_ = -1;
  bool startsWriteback_ = false;
  std::uint64_t written_ = 0;        // bytes written
  std::uint64_t writebackFrom_ = 0;  // the first byte whose writeback has not been started
#endif
};

// Puts the complete file `from` in place of `to` in one step, replacing any file there, and
// waits until the new name is on the disk.
bool ReplaceAtomically(const std::string& from, const std::string& to, int& error);

// Removes the file; false with `error` set when it cannot be removed.
bool RemoveFile(const std::string& path, int& error);

// Removes the file from a signal handler or the console's interrupt thread: no allocation, no
// lock. A file still open for writing is removed once its handle closes (the process's end).
void RemoveFileAtOnce(const char* path);

// The first bytes of a file mapped into memory copy-on-write: what is read is the file's,
// what is written stays in this process. Nothing is read until it is used, and the pages
// read are the system's cache of the file, not memory of the process.
//
// A file shortened while it is mapped would make the pages it no longer holds fault when
// read; on POSIX systems they read as zeros instead, and WasCut says so, as soon as the file
// is shorter. Windows does not let a mapped file be shortened. A file rewritten in place while it is mapped may show its new
// bytes in pages not yet read.
class FileMapping {
 public:
  FileMapping() = default;
  ~FileMapping();
  FileMapping(FileMapping&& other) noexcept;
  FileMapping& operator=(FileMapping&& other) noexcept;
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;

  // Maps the first `bytes` of the file (1 or more), which must hold that many: false with
  // `error` set otherwise (EINVAL for a file shorter than that).
  bool Map(const std::string& path, std::uint64_t bytes, int& error);
  std::uint8_t* Data() const { return data_; }
  std::uint64_t Size() const { return size_; }
  // Whether the file has become shorter than the bytes mapped, or a page was read after the
  // file had been shortened below it (it read as zeros).
  bool WasCut() const;

 private:
  void Release();
  std::uint8_t* data_ = nullptr;
  std::uint64_t size_ = 0;
  int guard_ = -1;       // the slot that watches the mapping for pages cut off the file
  int descriptor_ = -1;  // the file, open for asking its length
};

// The interrupts of a process run from a terminal: Ctrl-C, and on POSIX systems SIGTERM and
// SIGHUP too (on Windows, Ctrl-Break and closing the console). `handler` is called with the
// signal's number (SIGINT for Ctrl-C, SIGTERM for the others on Windows) from a signal
// handler or the console's thread, so it may only call what is safe there; then the process
// ends at once with 128 + that number. A signal the process was started to ignore stays so.
using InterruptHandler = void (*)(int signalNumber);
void WhenInterrupted(InterruptHandler handler);

// While one lives, an interrupt waits: the handler runs, and the process ends, once the last
// one is gone. For the few steps that must not be cut in the middle (renames in pairs).
class InterruptsDeferred {
 public:
  InterruptsDeferred();
  ~InterruptsDeferred();
  InterruptsDeferred(const InterruptsDeferred&) = delete;
  InterruptsDeferred& operator=(const InterruptsDeferred&) = delete;

 private:
#ifndef _WIN32
  alignas(8) unsigned char formerMask_[128] = {};  // the signal mask as it was, a sigset_t
#endif
};

// Ends the process at once with `code`, running nothing more of it.
[[noreturn]] void ExitAtOnce(int code);

}  // namespace platform
