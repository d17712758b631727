// Names with letters beyond ASCII, given on the command line, open and save as any other:
// on Windows they reach the system as UTF-16.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "batch/BatchTestSupport.h"
#include "platform/File.h"

using namespace batch_test;

namespace {

class BatchNames : public BatchRoad {
 protected:
  // The folder's own name in UTF-8, and a UTF-8 name in it.
  std::string Utf8File(const std::string& name) const { return folder.Path().string() + "/" + name; }

  // Written and read through the file layer, which takes UTF-8 names everywhere.
  void Write(const std::string& name, const std::string& bytes) const {
    int error = 0;
    platform::WritableFile file = platform::WritableFile::CreateOrTruncate(Utf8File(name), error);
    ASSERT_TRUE(file.IsOpen()) << name << ": errno " << error;
    ASSERT_TRUE(file.Write(bytes.data(), bytes.size(), error)) << error;
    ASSERT_TRUE(file.Close(error)) << error;
  }
  std::string Read(const std::string& name) const {
    const platform::UniqueFile file = platform::OpenForReading(Utf8File(name));
    if (!file) return "<cannot open " + name + ">";
    std::string bytes;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, got);
    return bytes;
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      const std::u8string name = entry.path().filename().u8string();
      names.emplace(name.begin(), name.end());
    }
    return names;
  }
};

}  // namespace

TEST_F(BatchNames, ADemAndItsZoneOpenAndSaveUnderNamesWithAnyLetters) {
  const std::string height = "H\xC3\xB6he_m2";  // Höhe_m2
  const std::string island = "\xC3\x86r\xC3\xB8";  // Ærø
  Write(height + ".raw", Le16({100, 250, 12345, 7, 0, 9999}));
  Write(height + ".txt", Crlf("2\n3\n"));
  const BatchOutcome outcome =
      Run({"open-dem", Utf8File(height + ".raw"), "--as", "m2", "--unit", "cm", "--pixel-size", "5",
           "extract", "0,1,1,2", "save-dem", Utf8File(island), "--as", "m2",
           "save-dem", Utf8File(island), "--as", "asc", "--xmin", "10", "--ymin", "20"});
  EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_EQ(outcome.Err, "");
  EXPECT_EQ(Names(), (std::set<std::string>{height + ".raw", height + ".txt", island + "_m2.raw",
                                            island + "_m2.txt", island + ".asc"}));
  EXPECT_EQ(Read(island + "_m2.raw"), Le16({250, 12345, 0, 9999}));
  const std::string grid = Read(island + ".asc");
  EXPECT_EQ(grid.substr(0, grid.find("xllcorner")), Crlf("ncols 2\nnrows 2\n"));
}
