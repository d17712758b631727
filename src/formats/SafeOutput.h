#pragma once
// Saving without ever leaving a half-written file: a file is written under a temporary name
// in the folder of its target and renamed into place once it is complete, so a failed save
// leaves any existing file of the target's name as it was.
//
//   PendingFile raw(base + ".raw");
//   FileResult written = WriteRawRows(raw.TempPath(), grid);
//   if (!written.Ok) return raw.NameTarget(written.Error);   // the temporary is removed
//   if (!raw.Commit(error)) return error;

#include <string>

class PendingFile {
 public:
  // Reserves a temporary file beside `target`; Ok() tells whether that worked.
  explicit PendingFile(std::string target);
  // Removes the temporary file unless it was committed.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  bool Ok() const { return error_.empty(); }
  // "cannot create <target>: <reason>" when the temporary file could not be made.
  const std::string& Error() const { return error_; }
  const std::string& Target() const { return target_; }
  // Where the writer writes.
  const std::string& TempPath() const { return temp_; }
  bool Committed() const { return committed_; }

  // Renames the complete temporary file onto the target, replacing an existing file.
  bool Commit(std::string& error);
  // A writer's error text with the temporary name replaced by the target's, so that the
  // message names the file the user chose.
  std::string NameTarget(std::string text) const;

 private:
  friend bool CommitBoth(PendingFile& first, PendingFile& second, std::string& error);
  std::string target_;
  std::string temp_;
  std::string error_;
  bool committed_ = false;
};

// Removes every temporary file reserved and neither committed nor removed yet: for a process
// that ends at once, whose PendingFiles are never destroyed.
void RemovePendingFiles();

// Commits two complete files (a raw file and its descriptive file) so that either both
// replace their targets or neither does: when the second cannot be put in place, the first
// target is given back its former content (or removed, if it did not exist).
bool CommitBoth(PendingFile& first, PendingFile& second, std::string& error);
