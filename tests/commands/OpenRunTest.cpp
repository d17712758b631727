/*
 * Checks how a folder is split off a path and how a failed open is undone. For the undo, the form
 * is given one description, an OpenRun is built on it, a second description overwrites the form as
 * an open under way would, and Fail must bring the first one back. The order matters: the state
 * expected at the end is the one the form held when the OpenRun was built.
 */
#include "commands/OpenRun.h"

#include <gtest/gtest.h>

#include "app/MainForm.h"
#include "commands/Commands.h"
#include "support/ScratchFolder.h"
#include "support/ScriptedUser.h"

TEST(OpenRun, TheFolderOfAFileKeepsTheSeparatorOfARootOnly) {
  // "C:\\a.raw" keeps its separator because "C:" alone means the current folder of that drive,
  // while "/data//a.raw" loses both of its slashes.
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

TEST(OpenRun, AFailedOpenPutsBackEveryFieldItMayHaveChanged) {
  // Every field of the opened raster's description differs between the two.
  const auto description = [](const std::string& name, std::int32_t n) {
    OpenedRaster raster;
    raster.FileName = name + ".raw";
    raster.DescFileName = name + ".txt";
    raster.WindowCaption = " 1.- " + name + ".raw";
    raster.SourceDir = "/" + name;
    raster.SourcePath = "/" + name + "/" + name + ".raw";
    raster.Size = {n, 2 * n};
    raster.PixelSize = n + 0.5;
    raster.PixelSizeY = n + 0.25;
    raster.XMin = n + 1000.0;
    raster.YMin = n + 2000.0;
    raster.NoDataValue = -n;
    raster.DemFileType = n == 1 ? DemFileKind::Integer2 : DemFileKind::Ascii;
    raster.SourceKind = n == 1 ? RasterKind::GrayToneImage : RasterKind::Dem;
    return raster;
  };
  ScriptedUser user;
  TMainForm main(user);
  const OpenedRaster before = description("before", 1);
  // Assigning through the base class replaces only the description, so the caption and the rows
  // are set apart.
  static_cast<OpenedRaster&>(main) = before;
  main.ImageForm.CaptionText = " 1.- before.raw";
  main.GrayRows = NewByteGrid(before.Size);
  main.GrayRows[0][1] = 7;

  OpenRun run(main);
  static_cast<OpenedRaster&>(main) = description("during", 2);
  main.ImageForm.CaptionText = " 1.- during.raw";
  // The refused grid is 3 x 3 and the former one 1 x 2, so the size check below tells them apart.
  run.HoldRefusedGrid(NewByteGrid({3, 3}), {3, 3});
  user.Dismiss("cannot open during.raw");
  run.Fail("cannot open during.raw");

  EXPECT_TRUE(static_cast<const OpenedRaster&>(main) == before);
  EXPECT_EQ(main.ImageForm.CaptionText, " 1.- before.raw");
  ASSERT_TRUE(main.GrayRows.HasSize(before.Size));
  EXPECT_EQ(main.GrayRows[0][1], 7);
}
