#include "formats/SafeOutput.h"

#include <gtest/gtest.h>

#include "support/FileFaults.h"

#include <filesystem>

#include "formats/DescriptiveFile.h"
#include "formats/RawRows.h"
#include "support/ScratchFolder.h"

#ifndef _WIN32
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
    EXPECT_EQ(fs::path(pending.TempPath()).parent_path(), folder.Path());
    EXPECT_NE(pending.TempPath(), target);
    ASSERT_TRUE(WriteMinimalDescriptiveFile(pending.TempPath(), {2, 3}).Ok);
    EXPECT_EQ(ReadAll(target), "old");  // untouched until the commit
    std::string error;
    ASSERT_TRUE(pending.Commit(error)) << error;
    EXPECT_TRUE(pending.Committed());
  }
  EXPECT_EQ(ReadAll(target), "2\r\n3\r\n");
  EXPECT_EQ(folder.Entries(), 1u);
}

TEST(SafeOutput, AFileNotCommittedIsRemovedAndTheOldOneStays) {
  ScratchFolder folder;
  const std::string target = folder.File("zone.raw");
  WriteAll(target, "old");
  {
    PendingFile pending(target);
    ASSERT_TRUE(pending.Ok());
    WriteAll(pending.TempPath(), "half a fi");  // a writer that failed half way
    EXPECT_EQ(folder.Entries(), 2u);
  }
  EXPECT_EQ(ReadAll(target), "old");
  EXPECT_EQ(folder.Entries(), 1u);
}

TEST(SafeOutput, AProcessEndingAtOnceRemovesOnlyTheFilesInProgress) {
  ScratchFolder folder;
  PendingFile done(folder.File("done.txt"));
  PendingFile inProgress(folder.File("zone.raw"));
  ASSERT_TRUE(done.Ok() && inProgress.Ok());
  ASSERT_TRUE(WriteMinimalDescriptiveFile(done.TempPath(), {2, 3}).Ok);
  std::string error;
  ASSERT_TRUE(done.Commit(error)) << error;
  RemovePendingFiles();
  EXPECT_FALSE(fs::exists(inProgress.TempPath()));
  EXPECT_EQ(ReadAll(folder.File("done.txt")), "2\r\n3\r\n");
  EXPECT_EQ(folder.Entries(), 1u);
}

TEST(SafeOutput, WriterErrorsCanNameTheTarget) {
  ScratchFolder folder;
  PendingFile pending(folder.File("a.raw"));
  const std::string error = "cannot write " + pending.TempPath() + ": No space left on device";
  EXPECT_EQ(pending.NameTarget(error),
            "cannot write " + folder.File("a.raw") + ": No space left on device");
}

TEST(SafeOutput, AFolderThatCannotHoldTheFileFailsWithAMessage) {
  ScratchFolder folder;
  WriteAll(folder.File("plain"), "a file, not a folder");
  const std::string target = folder.File("plain/zone.raw");
  PendingFile pending(target);
  EXPECT_FALSE(pending.Ok());
  EXPECT_EQ(pending.Error().rfind("cannot create " + target + ": ", 0), 0u) << pending.Error();
  std::string error;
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
  fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    // The superuser writes into read-only folders all the same: the file is made as nobody.
    WithoutPrivileges nobody;
    ASSERT_TRUE(nobody.Ok());
    PendingFile pending(target);
    EXPECT_FALSE(pending.Ok());
    EXPECT_NE(pending.Error().find(target), std::string::npos) << pending.Error();
    EXPECT_FALSE(WriteRawRows(pending.TempPath(), NewByteGrid({2, 2})).Ok);
  }
  fs::permissions(folder.Path(), fs::perms::owner_all);
  EXPECT_EQ(ReadAll(target), "old");
  EXPECT_EQ(folder.Entries(), 1u);
#endif
}

TEST(SafeOutput, TwoFilesReplaceTheirTargetsTogether) {
  ScratchFolder folder;
  const std::string raw = folder.File("zone_m2.raw");
  const std::string desc = folder.File("zone_m2.txt");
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
      EXPECT_FALSE(rawFile.Committed());
    }
    EXPECT_EQ(fs::exists(raw), firstExisted);
    if (firstExisted) {
      EXPECT_EQ(ReadAll(raw), "old raw");
    }
    EXPECT_EQ(ReadAll(desc), "old desc");
    EXPECT_EQ(folder.Entries(), firstExisted ? 2u : 1u);
  }
}

TEST(SafeOutput, WhenTheFirstFileCannotBePutInPlaceNothingChanges) {
  ScratchFolder folder;
  const std::string raw = folder.File("zone.raw");
  const std::string desc = folder.File("zone.txt");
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
  EXPECT_EQ(folder.Entries(), 2u);
}

}  // namespace
