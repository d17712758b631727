#pragma once
// Saving without ever leaving a half-written file: a file is written under a temporary name
// in the folder of its target, through the handle that created that name, and put in place
// once it is complete and on the disk, so that a failed or interrupted save leaves any
// existing file of the target's name as it was.
//
//   PendingFile raw(base + ".raw");
//   FileResult written = WriteRawRows(raw, grid);   // errors name the target
//   if (!written.Ok) return written.Error;          // the temporary file is removed
//   if (!raw.Commit(error)) return error;

#include <string>

#include "platform/File.h"

class PendingFile {
 public:
  // Creates a new temporary file beside `target`, with the target's mode, owner and group when
  // there is one; Ok() tells whether that worked.
  explicit PendingFile(std::string target);
  // Removes the temporary file unless it was committed.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  bool Ok() const { return error_.empty(); }
  // Why the temporary file could not be made, naming the target.
  const std::string& Error() const { return error_; }
  const std::string& Target() const { return target_; }
  const std::string& TempPath() const { return temp_; }
  bool Committed() const { return committed_; }
  // What the writer writes through.
  platform::WritableFile& Handle() { return file_; }

  // Puts the complete file on the disk and in place of the target, replacing an existing file.
  bool Commit(std::string& error);

 private:
  friend bool CommitBoth(PendingFile& first, PendingFile& second, std::string& error);
  // Flushes and closes the temporary file, still under its own name.
  bool Complete(std::string& error);
  void Remove();
  std::string target_;
  std::string temp_;
  std::string error_;
  platform::WritableFile file_;
  bool committed_ = false;
};

// Removes every temporary file created and neither committed nor removed yet: for a process
// that ends at once, whose PendingFiles are never destroyed. Safe in a signal handler.
void RemovePendingFiles();

// From now on an interrupt of the process (Ctrl-C, SIGTERM, SIGHUP; Ctrl-Break or closing the
// console on Windows) removes the temporary files in progress and ends it with 128 + the signal.
void RemovePendingFilesWhenInterrupted();

// Commits two complete files (a raw file and its descriptive file) so that either both
// replace their targets or neither does: when the second cannot be put in place, the first
// target is given back its former content (or removed, if it did not exist). An interrupt
// waits until that is done; should the process be killed outright in between, the former
// first file is left beside it as ".quarrix-<digits>.bak".
bool CommitBoth(PendingFile& first, PendingFile& second, std::string& error);

// For tests: called with the temporary path as soon as a temporary file is created.
using PendingFileCreatedHook = void (*)(const std::string& tempPath);
void SetPendingFileCreatedHook(PendingFileCreatedHook hook);
