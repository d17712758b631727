// Saves that cannot be completed: each says so under the caption "ERROR", naming the file
// chosen, leaves no half-written or temporary file behind and leaves the files of the same
// names as they were.

#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/ExtractTestSupport.h"

#include "support/FileFaults.h"

namespace {

using namespace extract_test;
namespace fs = std::filesystem;

enum class Failure {
  ReadOnlyFolder,  // no rights to create a file in the folder
  FullDisk,        // the writes stop part way
  TargetIsFolder,  // the finished file cannot be put in place
  VanishedFolder,  // the folder chosen no longer exists
};

[[maybe_unused]] const char* NameOf(Failure failure) {
  switch (failure) {
    case Failure::ReadOnlyFolder: return "read-only folder";
    case Failure::FullDisk: return "full disk";
    case Failure::TargetIsFolder: return "target is a folder";
    case Failure::VanishedFolder: return "vanished folder";
  }
  return "?";
}

class FailingSave : public ExtractRoad {
 protected:
  void ExtractWholeZone(bool dem) {
    if (dem) {
      std::vector<std::vector<double>> rows(100, std::vector<double>(100));
      for (int line = 0; line < 100; ++line)
        for (int column = 0; column < 100; ++column) rows[line][column] = 100 + (line + column) / 10.0;
      OpenDem(rows, 5, DemFileKind::Integer2, 10);
    } else {
      OpenImage(100, 100);
    }
    Extract(0, 0, 99, 99);
  }

  // Runs the save of the form into `folderPath`, its dialogs answered when they come.
  void Save(const SaveFormCase& form, const std::string& base, bool dialogsShown) {
    auto answers = [&] {
      if (!form.asksCorner || !dialogsShown) return;
      user.Click(main.UTMCoordForm.Ok);
      if (!form.dem) user.Click(main.PixelSizeForm.Ok);
    };
    auto withMessage = [&] {
      answers();
      user.Dismiss();
    };
    if (form.dem)
      SaveDem(base, form.filterIndex, withMessage);
    else
      SaveImage(base, form.filterIndex, withMessage);
  }
};

TEST_F(FailingSave, EveryFormReportsTheFailureAndLeavesTheFormerFilesAsTheyWere) {
#ifdef _WIN32
  GTEST_SKIP() << "the failures are simulated with POSIX means";
#else
  for (const Failure failure : {Failure::ReadOnlyFolder, Failure::FullDisk,
                                Failure::TargetIsFolder, Failure::VanishedFolder}) {
    // GDAL compresses the zone into less than the room a full disk leaves here.
    for (const SaveFormCase& form : EverySaveForm(false)) {
      SCOPED_TRACE(std::string(NameOf(failure)) + ", " + form.name);
      ExtractWholeZone(form.dem);
      user.Messages.clear();
      const fs::path place = folder.Path() / (std::string(NameOf(failure)) + " " + form.name);
      fs::create_directories(place);
      const std::string base = (failure == Failure::VanishedFolder ? place / "gone" / "zone"
                                                                   : place / "zone")
                                   .string();
      // The former files: the last target is a folder when the rename is to fail.
      for (std::size_t i = 0; i < form.suffixes.size(); ++i) {
        const std::string target = base + form.suffixes[i];
        if (failure == Failure::TargetIsFolder && i + 1 == form.suffixes.size())
          fs::create_directories(target + "/inside");
        else if (failure != Failure::VanishedFolder)
          WriteAll(target, "former " + form.suffixes[i]);
      }
      const std::size_t entries = std::distance(fs::directory_iterator(place), {});

      // A folder that cannot take a file, or a target that is a folder, is told before any dialog.
      const bool dialogsShown = failure == Failure::FullDisk;
      if (failure == Failure::ReadOnlyFolder) {
        fs::permissions(place, fs::perms::owner_read | fs::perms::owner_exec);
        WithoutPrivileges unprivileged;
        if (!unprivileged.Ok()) GTEST_SKIP() << "cannot give up the superuser's privileges";
        Save(form, base, dialogsShown);
      } else if (failure == Failure::FullDisk) {
        // Room for a descriptive file, not for the zone.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Ok());
        Save(form, base, dialogsShown);
      } else {
        Save(form, base, dialogsShown);
      }
      fs::permissions(place, fs::perms::owner_all);

      ASSERT_EQ(user.Messages.size(), 1u);
      const std::string& text = user.Messages[0].Text;
      EXPECT_EQ(user.Messages[0].Caption, "ERROR");
      EXPECT_NE(text.find(base), std::string::npos) << text;
      EXPECT_EQ(text.find(".quarrix-"), std::string::npos) << text;  // no temporary name
      EXPECT_EQ(std::distance(fs::directory_iterator(place), {}),
                static_cast<std::ptrdiff_t>(entries));
      for (std::size_t i = 0; i < form.suffixes.size(); ++i) {
        const std::string target = base + form.suffixes[i];
        if (failure == Failure::VanishedFolder) {
          EXPECT_FALSE(fs::exists(target));
        } else if (failure == Failure::TargetIsFolder && i + 1 == form.suffixes.size()) {
          EXPECT_TRUE(fs::is_directory(target + "/inside"));
        } else {
          EXPECT_EQ(ReadAll(target), "former " + form.suffixes[i]) << target;
        }
      }
    }
  }
#endif
}

TEST_F(FailingSave, AfterAFailureTheSameSaveSucceeds) {
#ifdef _WIN32
  GTEST_SKIP() << "the failure is simulated with POSIX means";
#else
  ExtractWholeZone(false);
  const std::string base = folder.File("zone");
  {
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.Ok());
    SaveImage(base, 1, [this] { user.Dismiss(); });
  }
  ASSERT_EQ(user.Messages.size(), 1u);
  EXPECT_EQ(folder.Entries(), 0u);
  SaveImage(base, 1);
  EXPECT_EQ(ReadAll(base + ".raw"), Bytes(ToneRows(0, 0, 99, 99)));
  EXPECT_EQ(folder.Entries(), 2u);
#endif
}

}  // namespace
