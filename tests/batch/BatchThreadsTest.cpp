// The number of workers changes no byte that is written.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "batch/BatchTestSupport.h"

using namespace batch_test;

namespace {

class BatchThreads : public BatchRoad {
 protected:
  // A DEM of centimeters, 300 lines of 257 columns (many bands of rows), with hills, a cliff
  // and a flat, opened, cut and saved in every form into files named after `tag`; the files
  // written, by their form.
  std::vector<std::string> SaveEveryForm(const std::string& threads, const std::string& tag) {
    const std::string dem = File("hills_m4.raw");
    if (!std::filesystem::exists(dem)) {
      std::vector<std::int32_t> cm;
      for (int line = 0; line < 300; ++line)
        for (int column = 0; column < 257; ++column)
          cm.push_back(column > 200 ? 5000
                       : line > 150 ? 40000 + (line * 37 + column * 91) % 1000
                                    : 20000 + line * line - column * 71);
      WriteAll(dem, Le32(cm));
      WriteDescriptive("hills_m4.raw", 300, 257);
    }
    const std::string gray = File(tag + "_gray");
    const std::string base = File(tag);
    const BatchOutcome outcome = Run(
        {"--threads", threads, "open-dem", dem, "--as", "m4", "--unit", "cm", "--pixel-size", "10",
         "extract", "2,1,297,255", "save-image", gray, "--as", "raw", "save-image", gray, "--as",
         "bmp", "save-image", gray + "_held", "--as", "raw", "save-image", gray, "--as", "asc",
         "--xmin", "0", "--ymin", "0", "--pixel-size",
         "10", "save-dem", base, "--as", "m2", "save-dem", base, "--as", "m4", "save-dem", base,
         "--as", "asc", "--xmin", "0", "--ymin", "0"});
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
    // The first raw file is written as the relief is shaded, the second from the relief held.
    EXPECT_TRUE(ReadAll(gray + ".raw") == ReadAll(gray + "_held.raw"));
    return {gray + ".raw",    gray + ".txt",    gray + ".bmp",    gray + ".asc",   base + ".asc",
            base + "_m2.raw", base + "_m2.txt", base + "_m4.raw", base + "_m4.txt"};
  }
};

}  // namespace

TEST_F(BatchThreads, OneWorkerAndManyWriteTheSameFiles) {
  const std::vector<std::string> one = SaveEveryForm("1", "one");
  const std::vector<std::string> many = SaveEveryForm("7", "many");
  for (std::size_t i = 0; i < one.size(); ++i) {
    SCOPED_TRACE(one[i]);
    const std::string bytes = ReadAll(one[i]);
    EXPECT_GT(bytes.size(), 20u);
    EXPECT_TRUE(bytes == ReadAll(many[i])) << many[i] << " differs";
  }
}
