// The examples of the README's "Batch use" section run as they are written, from the top of
// a checkout: here a scratch folder that holds the built program and the samples where a
// checkout has them, and one more DEM for each loop to go over.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "batch/BatchTestSupport.h"
#include "formats/TextNumbers.h"

using namespace batch_test;
namespace fs = std::filesystem;

namespace {

// The ```sh blocks between "## Batch use" and the next heading of the same level.
std::vector<std::string> BatchUseExamples() {
  const std::string readme = ReadAll(std::string(QUARRIX_SOURCE_DIR) + "/README.md");
  const std::size_t section = readme.find("\n## Batch use\n");
  if (section == std::string::npos) return {};
  const std::size_t end = readme.find("\n## ", section + 1);
  const std::string text = readme.substr(section, end == std::string::npos ? end : end - section);
  const std::string open = "\n```sh\n";
  std::vector<std::string> blocks;
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
    const std::size_t from = at + open.size();
    const std::size_t to = text.find("\n```", from);
    if (to == std::string::npos) break;
    blocks.push_back(text.substr(from, to + 1 - from));
    at = to + 1;
  }
  return blocks;
}

// The numbers of an ASCII grid's body, after its six header lines.
std::vector<double> BodyOf(const std::string& grid) {
  std::size_t at = 0;
  for (int line = 0; line < 6 && at != std::string::npos; ++line) at = grid.find('\n', at) + 1;
  std::vector<double> values;
  for (;;) {
    const text::ParsedReal value = text::ParseReal(grid, at);
    if (!value.Ok) break;
    values.push_back(value.Value);
    at = value.End;
  }
  return values;
}

class ReadmeBatchExamples : public BatchRoad {
 protected:
  // Runs the script with /bin/sh -eu in the scratch folder: any command that fails ends it.
  BatchOutcome RunScript(const std::string& script) const {
    WriteAll(File("example.sh"), script);
    const std::string command = "cd '" + folder.Path().string() +
                                "' && /bin/sh -eu example.sh >example.out 2>example.err";
    const int status = std::system(command.c_str());
    BatchOutcome outcome;
    outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.Out = ReadAll(File("example.out"));
    outcome.Err = ReadAll(File("example.err"));
    return outcome;
  }
};

}  // namespace

TEST_F(ReadmeBatchExamples, RunAsWritten) {
  const std::vector<std::string> examples = BatchUseExamples();
  ASSERT_EQ(examples.size(), 4u) << "the README's Batch use section has changed";

  fs::create_directories(File("build"));
  fs::create_symlink(QUARRIX_BATCH_EXE, File("build/quarrix-batch"));
  fs::create_directories(File("samples"));
  for (const auto& entry : fs::directory_iterator(std::string(QUARRIX_SOURCE_DIR) + "/samples"))
    fs::create_symlink(entry.path(), File("samples/" + entry.path().filename().string()));
  Copy(Sample("hills_dem.asc"), "samples/second_dem.asc");
  Copy(Sample("hills_cm_m4.raw"), "samples/second_cm_m4.raw");
  Copy(Sample("hills_cm_m4.txt"), "samples/second_cm_m4.txt");

  std::string printed;
  for (const std::string& example : examples) {
    SCOPED_TRACE(example);
    const BatchOutcome outcome = RunScript(example);
    EXPECT_EQ(outcome.ExitCode, 0);
    EXPECT_EQ(outcome.Err, "");
    printed += outcome.Out;
  }

  // The same zone out of each DEM: 100 lines and 160 columns, 60 columns east of the corner
  // and 100 lines above the raster's last line.
  const std::string zone = ReadAll(File("zones/hills_dem.asc"));
  EXPECT_EQ(zone.substr(0, zone.find("nodata")),
            Crlf("ncols 160\nnrows 100\nxllcorner 501500.000000\nyllcorner 4102500.000000\n"
                 "cellsize 25.000000\n"));
  EXPECT_EQ(BodyOf(zone).size(), 16000u);
  EXPECT_EQ(ReadAll(File("zones/second_dem.asc")), zone);

  // The centimeters as meters: the altitudes of the samples' ASCII DEM, which has them too.
  const std::string grid = ReadAll(File("grids/hills_cm_m4.asc"));
  EXPECT_EQ(grid.substr(0, grid.find("nodata")),
            Crlf("ncols 320\nnrows 240\nxllcorner 500000.000000\nyllcorner 4100000.000000\n"
                 "cellsize 25.000000\n"));
  const std::vector<double> meters = BodyOf(grid);
  const std::vector<double> expected = BodyOf(ReadAll(Sample("hills_dem.asc")));
  ASSERT_EQ(meters.size(), 76800u);
  ASSERT_EQ(expected.size(), meters.size());
  for (std::size_t i = 0; i < meters.size(); ++i)
    ASSERT_NEAR(meters[i], expected[i], 1e-9) << "value " << i;
  EXPECT_EQ(ReadAll(File("grids/second_cm_m4.asc")), grid);

  // The state of the DEM opened, on standard output.
  EXPECT_EQ(InfoBlocks(printed), 1);
  const auto info = InfoOf(printed);
  EXPECT_EQ(info.at("kind"), "dem");
  EXPECT_EQ(info.at("lines"), "240");
  EXPECT_EQ(info.at("columns"), "320");
  EXPECT_EQ(info.at("xmin"), "500000.000000");
  EXPECT_EQ(info.at("ymin"), "4100000.000000");
  EXPECT_EQ(info.at("pixel_size"), "25.000000");
  EXPECT_EQ(info.at("source"), "samples/hills_dem.asc");

  // Its histogram after its statistics: ten bins, each of its lines a bin.
  const std::string csv = ReadAll(File("hills.csv"));
  const std::size_t header = csv.find("lower,upper,count\n");
  ASSERT_NE(header, std::string::npos);
  EXPECT_EQ(InfoOf(csv.substr(0, header)).at("nodata_cells"), "0");
  EXPECT_EQ(std::count(csv.begin() + static_cast<std::ptrdiff_t>(header), csv.end(), '\n'), 11);
}
