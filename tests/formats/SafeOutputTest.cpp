/*
 * Checks that a save never damages the file it replaces. A PendingFile creates a temporary file
 * beside the target, a writer fills it, and a commit renames it over the target; if it is
 * destroyed without a commit, the temporary file is removed. The inner blocks matter, because that
 * destructor has to run before the checks after them. CommitBoth does the same for a pair of
 * files, where either both targets change or neither does. Counting the folder's entries shows any
 * temporary file left behind.
 */
#include "formats/SafeOutput.h"

#include <gtest/gtest.h>

#include "support/FileFaults.h"

#include <filesystem>

#include "formats/DescriptiveFile.h"
#include "formats/RawRows.h"
#include "support/ScratchFolder.h"

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

TEST(SafeOutput, ACommittedFileReplacesTheTargetAndLeavesNothingElse) {
  ScratchFolder folder;
  const std::string target = folder.File("zone.txt");
  WriteAll(target, "old");
  {
    PendingFile pending(target);
    ASSERT_TRUE(pending.Ok()) << pending.Error();
    // The temporary file has to share the target's folder: a rename replaces a file in one step
    // only within one file system.
    EXPECT_EQ(fs::path(pending.TempPath()).parent_path(), folder.Path());
    EXPECT_NE(pending.TempPath(), target);
    ASSERT_TRUE(WriteMinimalDescriptiveFile(pending, {2, 3}).Ok);
    EXPECT_EQ(ReadAll(target), "old");  // untouched until the commit
    std::string error;
    ASSERT_TRUE(pending.Commit(error)) << error;
    EXPECT_TRUE(pending.Committed());
  }
  EXPECT_EQ(ReadAll(target), "2\r\n3\r\n");
  // The one entry is the target itself, since the rename used up the temporary name.
  EXPECT_EQ(folder.Entries(), 1u);
}

TEST(SafeOutput, AFileNotCommittedIsRemovedAndTheOldOneStays) {
  ScratchFolder folder;
  const std::string target = folder.File("zone.raw");
  WriteAll(target, "old");
  {
    PendingFile pending(target);
    ASSERT_TRUE(pending.Ok());
    // This writes by name, past the PendingFile, which is told of no failure. The missing commit
    // alone must be enough for the removal.
    WriteAll(pending.TempPath(), "half a fi");  // a writer that failed half way
    EXPECT_EQ(folder.Entries(), 2u);
  }
  EXPECT_EQ(ReadAll(target), "old");
  EXPECT_EQ(folder.Entries(), 1u);
}

TEST(SafeOutput, AProcessEndingAtOnceRemovesOnlyTheFilesInProgress) {
  ScratchFolder folder;
  // Both objects outlive the call to RemovePendingFiles, so what it removes cannot be the work of
  // their destructors.
  PendingFile done(folder.File("done.txt"));
  PendingFile inProgress(folder.File("zone.raw"));
  ASSERT_TRUE(done.Ok() && inProgress.Ok());
  ASSERT_TRUE(WriteMinimalDescriptiveFile(done, {2, 3}).Ok);
  std::string error;
  ASSERT_TRUE(done.Commit(error)) << error;
  // The call takes no argument, so it has to know by itself which files are in progress. A
  // committed file must have left that set, or the finished save would be deleted here.
  RemovePendingFiles();
  EXPECT_EQ(ReadAll(folder.File("done.txt")), "2\r\n3\r\n");
#ifndef _WIN32
  // On Windows a file open for writing may keep its name until its handle closes.
  EXPECT_FALSE(fs::exists(inProgress.TempPath()));
  EXPECT_EQ(folder.Entries(), 1u);
#endif
}

#ifndef _WIN32
TEST(SafeOutput, AWriterThatFailsNamesTheTargetAndLeavesNothing) {
  ScratchFolder folder;
  const std::string target = folder.File("a.raw");
  FileResult written;
  {
    PendingFile pending(target);
    ASSERT_TRUE(pending.Ok()) << pending.Error();
    // The limit is set once the temporary file exists, so that creation succeeds and the writing
    // fails: 100 × 100 cells need at least 10000 bytes, ten times the limit. It ends with the
    // block, before the checks.
    FileSizeLimit diskFull(1000);
    ASSERT_TRUE(diskFull.Ok());
    written = WriteRawRows(pending, NewByteGrid({100, 100}));
  }
  EXPECT_FALSE(written.Ok);
  // A result of 0 from rfind with start 0 means that the message begins with this text. It must
  // name the target, which the user knows, and not the temporary path; the system's reason after
  // it is not compared.
  EXPECT_EQ(written.Error.rfind("cannot write " + target + ": ", 0), 0u) << written.Error;
  EXPECT_EQ(folder.Entries(), 0u);
}
#endif

TEST(SafeOutput, AFolderThatCannotHoldTheFileFailsWithAMessage) {
  ScratchFolder folder;
  // A plain file stands where the target path needs a folder, so nothing can be created below it,
  // whoever runs the test.
  WriteAll(folder.File("plain"), "a file, not a folder");
  const std::string target = folder.File("plain/zone.raw");
  PendingFile pending(target);
  EXPECT_FALSE(pending.Ok());
  EXPECT_EQ(pending.Error().rfind("cannot create " + target + ": ", 0), 0u) << pending.Error();
  std::string error;
  // Committing a file that was never created fails with the creation's own message, so a caller
  // that checks only the commit still learns the first cause.
  EXPECT_FALSE(pending.Commit(error));
  EXPECT_EQ(error, pending.Error());
}

TEST(SafeOutput, AReadOnlyFolderLeavesTheOldFileIntact) {
#ifdef _WIN32
  GTEST_SKIP() << "folder permissions are not POSIX ones";
#else
  ScratchFolder folder;
  const std::string target = folder.File("zone.raw");
  WriteAll(target, "old");
  // Without the write right no name can be added to the folder, while the read and search rights
  // still let the old file be found.
  fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    // The superuser writes into read-only folders all the same: the file is made as nobody.
    WithoutPrivileges nobody;
    ASSERT_TRUE(nobody.Ok());
    PendingFile pending(target);
    EXPECT_FALSE(pending.Ok());
    EXPECT_NE(pending.Error().find(target), std::string::npos) << pending.Error();
    // A writer handed a PendingFile that failed must report failure itself, as callers may look
    // only at its result.
    EXPECT_FALSE(WriteRawRows(pending, NewByteGrid({2, 2})).Ok);
  }
  // The rights come back only after the block has ended, and before the scratch folder goes: an
  // ordinary user cannot delete entries from a folder without the write right.
  fs::permissions(folder.Path(), fs::perms::owner_all);
  EXPECT_EQ(ReadAll(target), "old");
  EXPECT_EQ(folder.Entries(), 1u);
#endif
}

TEST(SafeOutput, TwoFilesReplaceTheirTargetsTogether) {
  ScratchFolder folder;
  const std::string raw = folder.File("zone_m2.raw");
  const std::string desc = folder.File("zone_m2.txt");
  // Only the raw file has an older version, so one commit covers both replacing a file and making
  // a new one.
  WriteAll(raw, "old raw");
  {
    PendingFile rawFile(raw);
    PendingFile descFile(desc);
    WriteAll(rawFile.TempPath(), "new raw");
    WriteAll(descFile.TempPath(), "new desc");
    std::string error;
    ASSERT_TRUE(CommitBoth(rawFile, descFile, error)) << error;
  }
  EXPECT_EQ(ReadAll(raw), "new raw");
  EXPECT_EQ(ReadAll(desc), "new desc");
  EXPECT_EQ(folder.Entries(), 2u);
}

TEST(SafeOutput, WhenTheSecondFileCannotBePutInPlaceBothOldFilesStay) {
  // Undoing the first rename differs in the two rounds: with an old raw file its contents must
  // come back, without one the new raw file must be removed again.
  for (const bool firstExisted : {true, false}) {
    SCOPED_TRACE(firstExisted);
    ScratchFolder folder;
    const std::string raw = folder.File("zone.raw");
    const std::string desc = folder.File("zone.txt");
    if (firstExisted) WriteAll(raw, "old raw");
    WriteAll(desc, "old desc");
    {
      PendingFile rawFile(raw);
      PendingFile descFile(desc);
      WriteAll(rawFile.TempPath(), "new raw");
      // the second file vanishes before its rename: the rename fails
      fs::remove(descFile.TempPath());
      std::string error;
      EXPECT_FALSE(CommitBoth(rawFile, descFile, error));
      EXPECT_EQ(error.rfind("cannot save " + desc + ": ", 0), 0u) << error;
      // A file that was put in place and then taken back counts as not committed.
      EXPECT_FALSE(rawFile.Committed());
    }
    EXPECT_EQ(fs::exists(raw), firstExisted);
    if (firstExisted) {
      EXPECT_EQ(ReadAll(raw), "old raw");
    }
    EXPECT_EQ(ReadAll(desc), "old desc");
    // What remains is the old description, plus the old raw file in the round that had one.
    EXPECT_EQ(folder.Entries(), firstExisted ? 2u : 1u);
  }
}

TEST(SafeOutput, WhenTheFirstFileCannotBePutInPlaceNothingChanges) {
  ScratchFolder folder;
  const std::string raw = folder.File("zone.raw");
  const std::string desc = folder.File("zone.txt");
  // A folder as the target is already refused when the PendingFile is made, so nothing is written
  // to rawFile below. CommitBoth must pass that error on and leave the second target alone.
  fs::create_directories(raw + "/inside");  // a folder by the name of the first target
  WriteAll(desc, "old desc");
  {
    PendingFile rawFile(raw);
    PendingFile descFile(desc);
    WriteAll(descFile.TempPath(), "new desc");
    std::string error;
    EXPECT_FALSE(CommitBoth(rawFile, descFile, error));
    EXPECT_EQ(error.rfind("cannot save " + raw + ": ", 0), 0u) << error;
  }
  EXPECT_TRUE(fs::is_directory(raw + "/inside"));
  EXPECT_EQ(ReadAll(desc), "old desc");
  // Only direct entries count: the folder zone.raw and zone.txt, not the folder inside.
  EXPECT_EQ(folder.Entries(), 2u);
}

#ifndef _WIN32
// Another user of a shared folder swaps the temporary name for a link to a file of the
// saving user's, between its creation and the writing.
std::string victimOfTheSwap;
// The hook receives only the temporary path, so the link's goal comes through victimOfTheSwap,
// which has to be set before the hook is installed.
void SwapTheTemporaryNameForALink(const std::string& tempPath) {
  // The name must be free first, because create_symlink fails on one that exists.
  fs::remove(tempPath);
  fs::create_symlink(victimOfTheSwap, tempPath);
}

TEST(SafeOutput, ATemporaryNameSwappedForALinkNeitherWritesThroughItNorReplacesTheTarget) {
  ScratchFolder folder;
  victimOfTheSwap = folder.File("precious.txt");
  WriteAll(victimOfTheSwap, "precious");
  const std::string raw = folder.File("zone.raw");
  const std::string desc = folder.File("zone.txt");
  WriteAll(raw, "old raw");
  SetPendingFileCreatedHook(SwapTheTemporaryNameForALink);
  std::string error;
  {
    PendingFile rawFile(raw);
    PendingFile descFile(desc);
    // The hook is needed only while the two files are created. It is global, so leaving it set
    // would swap the files of later tests too.
    SetPendingFileCreatedHook(nullptr);
    ASSERT_TRUE(rawFile.Ok() && descFile.Ok());
    // Both writes succeed because they go to the file opened at creation, which still exists
    // without its name. Opening the path again would follow the link into the victim.
    EXPECT_TRUE(WriteRawRows(rawFile, NewByteGrid({4, 4})).Ok);
    EXPECT_TRUE(WriteMinimalDescriptiveFile(descFile, {4, 4}).Ok);
    // The commit must notice that the name no longer leads to the file it wrote, or the rename
    // would put the link in the target's place.
    EXPECT_FALSE(CommitBoth(rawFile, descFile, error));
  }
  EXPECT_EQ(error.rfind("cannot save " + raw + ": another file was put under its temporary name", 0), 0u)
      << error;
  EXPECT_EQ(ReadAll(victimOfTheSwap), "precious");
  EXPECT_EQ(ReadAll(raw), "old raw");
  EXPECT_FALSE(fs::exists(desc));
  EXPECT_EQ(folder.Entries(), 2u);  // the victim and the old raw file; the links are gone
}

fs::perms ModeOf(const std::string& path) {
  return fs::status(path).permissions() & fs::perms::mask;
}

TEST(SafeOutput, ASavedFileKeepsTheModeOwnerAndGroupOfTheFileItReplaces) {
  ScratchFolder folder;
  const std::string target = folder.File("zone.txt");
  // A failed ASSERT inside the lambda leaves only the lambda, so the test goes on to the checks
  // after the call.
  const auto save = [&] {
    PendingFile pending(target);
    ASSERT_TRUE(WriteMinimalDescriptiveFile(pending, {2, 3}).Ok);
    std::string error;
    ASSERT_TRUE(pending.Commit(error)) << error;
  };
  // A new file gets the mode every tool gives one: what the umask leaves of rw-rw-rw-.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  save();
  // With a umask of 022, for example, 0666 & ~022 gives 0644.
  EXPECT_EQ(static_cast<mode_t>(ModeOf(target)), 0666 & ~mask);

  // 0444 shows that a read-only target can be replaced, as a rename needs rights on the folder and
  // not on the file. 0664 shows that the old mode wins over the umask: 022 would take away the
  // group's write right.
  for (const mode_t mode : {0600, 0640, 0444, 0664}) {
    SCOPED_TRACE(mode);
    fs::permissions(target, static_cast<fs::perms>(mode));
    save();
    EXPECT_EQ(static_cast<mode_t>(ModeOf(target)), mode);
  }

  // The checks above have already run for every user; only the part about owner and group needs
  // the superuser.
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may save over another user's file";
  ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  fs::permissions(target, static_cast<fs::perms>(0640));
  save();
  struct stat saved {};
  ASSERT_EQ(::stat(target.c_str(), &saved), 0);
  EXPECT_EQ(saved.st_uid, 65534u);
  EXPECT_EQ(saved.st_gid, 65534u);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(saved.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadAll(target), "2\r\n3\r\n");
}
#endif

TEST(SafeOutput, ATargetThatIsAFolderOrAFolderWithoutRightsIsNamedInTheMessage) {
  ScratchFolder folder;
  const std::string target = folder.File("zone.asc");
  fs::create_directories(target);
  PendingFile onFolder(target);
  // The folder is found on construction, before a writer has spent any work.
  EXPECT_EQ(onFolder.Error(), "cannot save " + target + ": it is a folder");
#ifndef _WIN32
  const std::string locked = folder.File("locked");
  fs::create_directories(locked);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  {
    WithoutPrivileges nobody;
    ASSERT_TRUE(nobody.Ok());
    PendingFile inLocked(locked + "/zone.raw");
    // The whole text is compared, with the reason taken from strerror so that it matches the
    // system's own wording. The folder is named as well, because the missing right is the folder's
    // and not the file's.
    EXPECT_EQ(inLocked.Error(), "cannot create " + locked + "/zone.raw: " + std::strerror(EACCES) +
                                    " (no new file can be made in the folder " + locked + ")");
  }
  fs::permissions(locked, fs::perms::owner_all);
#endif
}

}  // namespace
