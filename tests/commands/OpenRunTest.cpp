#include "commands/OpenRun.h"

#include <gtest/gtest.h>

#include "commands/OpenCommands.h"
#include "support/ScratchFolder.h"

TEST(OpenRun, TheFolderOfAFileKeepsTheSeparatorOfARootOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\images\\a.raw", "C:\\images"},
      {"C:\\a.raw", "C:\\"},
      {"/data/dem/a_m4.raw", "/data/dem"},
      {"/a.raw", "/"},
      {"/data//a.raw", "/data"},
      {"\\\\server\\share\\a.raw", "\\\\server\\share"},
      {"relative/a.raw", "relative"},
      {"a.raw", ""},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(DirectoryOf(path), folder) << path;
}

TEST(OpenRun, FileSizeOfGivesTheBytesOrMinusOne) {
  ScratchFolder folder;
  WriteAll(folder.File("five"), "12345");
  WriteAll(folder.File("empty"), "");
  EXPECT_EQ(FileSizeOf(folder.File("five")), 5);
  EXPECT_EQ(FileSizeOf(folder.File("empty")), 0);
  EXPECT_EQ(FileSizeOf(folder.File("missing")), -1);
  EXPECT_EQ(FileSizeOf(TestData("gdal-bmp/24bit.bmp")), 996390);
}
