#include "formats/SafeOutput.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include "formats/RasterFormats.h"

namespace {

constexpr int NameAttempts = 32;

std::string HexName(std::uint64_t bits) {
  static const char digits[] = "0123456789abcdef";
  std::string name(16, '0');
  for (int i = 15; i >= 0; --i, bits >>= 4) name[static_cast<std::size_t>(i)] = digits[bits & 15];
  return name;
}

std::uint64_t NextNameBits() {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t bits = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  bits ^= (counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ULL;
  // a final mix so that names made close together differ in many digits
  bits ^= bits >> 31;
  bits *= 0xBF58476D1CE4E5B9ULL;
  bits ^= bits >> 29;
  return bits;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The temporary files created and not yet committed, in storage that a signal handler may
// read: a path is written before its slot is marked used.
constexpr std::size_t PendingSlots = 8;
constexpr std::size_t PendingPathBytes = 4096;
struct PendingSlot {
  std::atomic<bool> Used{false};
  char Path[PendingPathBytes] = {};
};
std::array<PendingSlot, PendingSlots> pendingSlots;

PendingSlot* Remember(const std::string& path) {
  if (path.size() >= PendingPathBytes) return nullptr;
  for (PendingSlot& slot : pendingSlots) {
    if (slot.Used.load()) continue;
    std::memcpy(slot.Path, path.c_str(), path.size() + 1);
    slot.Used.store(true);
    return &slot;
  }
  return nullptr;
}

void Forget(const std::string& path) {
  for (PendingSlot& slot : pendingSlots)
    if (slot.Used.load() && path == slot.Path) slot.Used.store(false);
}

// Creates a new file "<folder of target>/.quarrix-<16 hex digits><suffix>" that did not exist
// before, like the file `likeFile`; its name, or "" with `error` set when none can be made.
// A file to be removed on an interrupt is remembered before it exists, so that no interrupt
// comes between its creation and its remembering.
std::string CreateNameBeside(const std::string& target, const char* suffix,
                             const std::string& likeFile, bool removeOnInterrupt,
                             platform::WritableFile& file, int& error) {
  const std::string folder = FolderOf(target);
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    const std::string candidate = folder + ".quarrix-" + HexName(NextNameBits()) + suffix;
    PendingSlot* slot = removeOnInterrupt ? Remember(candidate) : nullptr;
    error = 0;
    file = platform::WritableFile::CreateNew(candidate, likeFile, error);
    if (file.IsOpen()) return candidate;
    if (slot) slot->Used.store(false);
    if (error != EEXIST) break;
  }
  return {};
}

std::string CreateErrorText(const std::string& target, int error) {
  std::string text = FileErrorText("create", target, error);
  // The temporary file beside the target is what could not be made: say where.
  if (error == EACCES || error == EPERM || error == EROFS) {
    std::string folder = FolderOf(target);
    if (folder.size() > 1) folder.pop_back();  // "/" stays
    text += " (no new file can be made in the folder " + (folder.empty() ? "." : folder) + ")";
  }
  return text;
}

std::string SaveErrorText(const std::string& target, int error) {
  return FileErrorText("save", target, error);
}

PendingFileCreatedHook createdHook = nullptr;

}  // namespace

void SetPendingFileCreatedHook(PendingFileCreatedHook hook) { createdHook = hook; }

PendingFile::PendingFile(std::string target) : target_(std::move(target)) {
  if (platform::IsFolder(target_)) {
    error_ = "cannot save " + target_ + ": it is a folder";
    return;
  }
  int error = 0;
  temp_ = CreateNameBeside(target_, ".tmp", target_, true, file_, error);
  if (temp_.empty()) {
    error_ = CreateErrorText(target_, error);
    return;
  }
  if (createdHook) createdHook(temp_);
}

PendingFile::~PendingFile() {
  if (!committed_) Remove();
}

void PendingFile::Remove() {
  if (temp_.empty()) return;
  int ignored = 0;
  file_.Close(ignored);
  platform::RemoveFile(temp_, ignored);
  Forget(temp_);
}

void RemovePendingFiles() {
  for (PendingSlot& slot : pendingSlots) {
    if (!slot.Used.load()) continue;
    platform::RemoveFileAtOnce(slot.Path);
    slot.Used.store(false);
  }
}

void RemovePendingFilesWhenInterrupted() {
  platform::WhenInterrupted([](int) { RemovePendingFiles(); });
}

bool PendingFile::Complete(std::string& error) {
  if (!Ok()) {
    error = error_;
    return false;
  }
  if (!file_.IsOpen()) return true;
  int code = 0;
  if (!file_.FlushToDisk(code)) {
    error = FileErrorText("write", target_, code);
    return false;
  }
  // Someone who may write in the folder could have put a file or a link of their own under
  // the temporary name: that is never put in place of the target.
  if (!file_.IsNamed(temp_)) {
    error = "cannot save " + target_ + ": another file was put under its temporary name " + temp_;
    return false;
  }
  if (!file_.Close(code)) {
    error = FileErrorText("write", target_, code);
    return false;
  }
  return true;
}

bool PendingFile::Commit(std::string& error) {
  if (committed_) return true;
  if (!Complete(error)) return false;
  int code = 0;
  if (!platform::ReplaceAtomically(temp_, target_, code)) {
    error = SaveErrorText(target_, code);
    return false;
  }
  committed_ = true;
  Forget(temp_);
  return true;
}

bool CommitBoth(PendingFile& first, PendingFile& second, std::string& error) {
  if (first.committed_ || second.committed_) return first.Commit(error) && second.Commit(error);
  if (!first.Complete(error) || !second.Complete(error)) return false;
  // An interrupt waits until both files are in place, or both former files are back.
  const platform::InterruptsDeferred deferred;

  // The first target's former file is set aside until the second file is in place.
  std::string backup;
  int code = 0;
  if (platform::NameExists(first.target_)) {
    platform::WritableFile reserved;
    // The former file is kept, not removed, should the process be interrupted.
    backup = CreateNameBeside(first.target_, ".bak", "", false, reserved, code);
    if (backup.empty()) {
      error = SaveErrorText(first.target_, code);
      return false;
    }
    reserved.Close(code);
    if (!platform::ReplaceAtomically(first.target_, backup, code)) {
      error = SaveErrorText(first.target_, code);
      int ignored = 0;
      platform::RemoveFile(backup, ignored);
      return false;
    }
  }
  const auto giveBackFormer = [&] {
    int failed = 0;
    if (!backup.empty() && !platform::ReplaceAtomically(backup, first.target_, failed))
      error += "; its former file is kept as " + backup;
  };

  if (!platform::ReplaceAtomically(first.temp_, first.target_, code)) {
    error = SaveErrorText(first.target_, code);
    giveBackFormer();
    return false;
  }
  if (!platform::ReplaceAtomically(second.temp_, second.target_, code)) {
    error = SaveErrorText(second.target_, code);
    // The new first file goes back to its temporary name, removed with its PendingFile.
    int failed = 0;
    if (!platform::ReplaceAtomically(first.target_, first.temp_, failed))
      platform::RemoveFile(first.target_, failed);
    giveBackFormer();
    return false;
  }
  first.committed_ = true;
  second.committed_ = true;
  Forget(first.temp_);
  Forget(second.temp_);
  if (!backup.empty()) platform::RemoveFile(backup, code);
  return true;
}
