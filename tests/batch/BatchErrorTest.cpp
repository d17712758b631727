// How a run of quarrix-batch ends: an ERROR message at once with code 1, a CAUTION as a
// warning that the run goes past (unless --strict), a dialog that the options do not answer
// with code 2; that a run ended early writes no file after its failure; and what goes to
// standard output and standard error.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "batch/BatchTestSupport.h"

using namespace batch_test;

namespace {

// Fixture for runs of the batch program. The tests compare exit code, standard error, standard
// output and, where files matter, the names in the scratch folder, so a run that wrongly goes on
// shows up in at least one of them.
class BatchEnd : public BatchRoad {
 protected:
  // The names in the scratch folder.
  std::set<std::string> Names() const {
    // A set gives the names in sorted order, whatever order the directory iterator yields, so two
    // calls can be compared directly. The iterator does not enter subfolders.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }
};

}  // namespace

TEST_F(BatchEnd, AnErrorEndsTheRunAtOnceWithCode1) {
  // The four numbers of `extract` are first line, first column, last line, last column, counted
  // from 0 with both ends included. In a DEM of 240 lines the last valid line is therefore 239,
  // and 240 is the smallest value that is refused.
  const std::string dem = Sample("hills_dm_m2.raw");
  // The last line 240 of a DEM of 240 lines: the extraction dialog's own message.
  BatchOutcome outcome = Run({"open-dem", dem, "--as", "m2", "--unit", "dm", "info",
                              "extract", "0,0,240,10", "save-dem", File("zone"), "--as", "m4",
                              "info"});
  EXPECT_EQ(outcome.ExitCode, 1);
  EXPECT_EQ(outcome.Err, "quarrix-batch: ERROR: The Line value is too big\n");
  // Output printed before the failure is kept: the first `info` ran while the DEM was open and its
  // block stays.
  EXPECT_EQ(InfoBlocks(outcome.Out), 1);  // the info before the error, not the one after
  // The sample is read from outside the scratch folder, so one name here would mean that
  // `save-dem` ran after the failed extraction.
  EXPECT_TRUE(Names().empty());

  // `message` is a piece to be searched for in standard error, not the whole text, because some
  // messages go on with a path or a reason that the case does not spell out. `name` labels the
  // case in a failure report.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string message;
  };
  // Each case breaks one thing and gives valid options for the rest, so that the failure comes
  // from the intended check. The folder case, for instance, passes `--xmin`, `--ymin` and
  // `--pixel-size` so that the ASCII grid has all it needs and only the base name is wrong.
  // `File("")` is the scratch folder itself.
  const Case cases[] = {
      {"no such file", {"open-dem", File("none_m4.raw"), "--as", "m4", "--unit", "m"},
       "quarrix-batch: ERROR: cannot open "},
      {"not an ASCII grid", {"open-dem", TestData("gdal-aaigrid/not-aaigrid/r_test.asc"), "--as", "asc"},
       "quarrix-batch: ERROR: "},
      {"extraction before any open", {"extract", "0,0,1,1"}, "quarrix-batch: ERROR: No raster is open"},
      {"save before any zone", {"save-image", File("zone"), "--as", "bmp"},
       "quarrix-batch: ERROR: There is no zone to save"},
      {"Save DEM of an image zone",
       {"open-image", Sample("hills_gray.bmp"), "--as", "bmp", "extract", "0,0,9,9", "save-dem",
        File("zone"), "--as", "asc"},
       "quarrix-batch: ERROR: The zone held is not a DEM zone"},
      {"a folder that is not there",
       {"open-dem", Sample("hills_dem.asc"), "--as", "asc", "extract", "0,0,9,9", "save-dem",
        File("none/zone"), "--as", "asc"},
       "quarrix-batch: ERROR: cannot create "},
      {"altitudes beyond 16 bits",
       {"open-dem", Sample("hills_cm_m4.raw"), "--as", "m4", "--unit", "cm", "extract", "0,0,239,319",
        "save-dem", File("zone"), "--as", "m2"},
       "have no 16-bit value"},
      {"an empty base name",
       {"open-image", Sample("hills_gray.bmp"), "--as", "bmp", "extract", "0,0,9,9", "save-image",
        "", "--as", "raw"},
       "quarrix-batch: ERROR: cannot save: no file name was given\n"},
      {"a base name that is a folder",
       {"open-image", Sample("hills_gray.bmp"), "--as", "bmp", "extract", "0,0,9,9", "save-image",
        File(""), "--as", "asc", "--xmin", "0", "--ymin", "0", "--pixel-size", "1"},
       "ERROR: cannot save " + File("") + ": it names a folder, not a file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    // The added `info` is a probe: were the run to go on after the error, it would print a block
    // and the check for an empty standard output would fail.
    args.push_back("info");
    outcome = Run(args);
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_NE(outcome.Err.find(c.message), std::string::npos) << outcome.Err;
    EXPECT_EQ(outcome.Out, "");
    // This holds for the failed saves too: neither the target nor a temporary file may remain in
    // the folder.
    EXPECT_TRUE(Names().empty());
  }
}

// The cell size is checked when the grid is saved, whichever way it got there: from the options of
// `save-image`, of a transfer, or from the opening of a raw DEM. The values are zero, negative and
// infinite.
TEST_F(BatchEnd, AnAsciiGridIsNotWrittenWithACellSizeThatIsNotAboveZero) {
  const std::string image = Sample("hills_gray.bmp");
  const std::string zone = File("zone");
  // The start shared by the expected messages. The program adds `.asc` to the base name, and the
  // refused value follows from the case, as in "not 0.000000".
  const std::string refused = "quarrix-batch: ERROR: " + zone +
                              ".asc is not written: the cell size must be a finite number above "
                              "0, not ";
  struct Case {
    std::vector<std::string> args;
    // The value as the message prints it, with six decimals: `-3` becomes "-3.000000". `1e999` is
    // beyond the range of a double and is shown as "inf".
    std::string shown;
  };
  const Case cases[] = {
      {{"open-image", image, "--as", "bmp", "extract", "0,0,9,9", "save-image", zone, "--as",
        "asc", "--xmin", "0", "--ymin", "0", "--pixel-size", "0"},
       "0.000000"},
      {{"transfer", "image", image, "--as", "bmp", zone, "--to", "asc", "--xmin", "0", "--ymin",
        "0", "--pixel-size", "-3"},
       "-3.000000"},
      {{"open-image", image, "--as", "bmp", "extract", "0,0,9,9", "save-image", zone, "--as",
        "asc", "--xmin", "0", "--ymin", "0", "--pixel-size", "1e999"},
       "inf"},
      // The cell size a raw DEM was opened with is its zone's.
      {{"open-dem", Sample("hills_cm_m4.raw"), "--as", "m4", "--unit", "cm", "--pixel-size", "0",
        "extract", "0,0,9,9", "save-dem", zone, "--as", "asc", "--xmin", "0", "--ymin", "0"},
       "0.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    std::vector<std::string> args = c.args;
    args.push_back("info");
    const BatchOutcome outcome = Run(args);
    EXPECT_EQ(outcome.ExitCode, 1);
    // The whole of standard error is compared, so a second message after the refusal would fail
    // the test.
    EXPECT_EQ(outcome.Err, refused + c.shown + "\n");
    EXPECT_EQ(outcome.Out, "");
    EXPECT_TRUE(Names().empty());
  }
}

TEST_F(BatchEnd, ACautionIsAWarningAndTheRunGoesOnUnlessStrict) {
  // A descriptive file of 4 × 5 beside 12 bytes: the 8 missing values are 0.
  WriteAll(File("short.raw"), std::string(12, '\x07'));
  // The descriptive file promises 4 lines of 5 columns, 20 values of one byte each, while the raw
  // file holds 12; 20 - 12 = 8 values are missing.
  WriteDescriptive("short.raw", 4, 5);
  // The zone 0,0 to 3,4 is the whole raster, so the saved file must show the values that were read
  // as well as those filled in.
  const std::vector<std::string> args = {"open-image", File("short.raw"), "--as", "raw",
                                         "extract", "0,0,3,4", "save-image", File("zone"),
                                         "--as", "raw", "info"};
  BatchOutcome outcome = Run(args);
  EXPECT_EQ(outcome.ExitCode, 0);
  EXPECT_EQ(outcome.Err, "quarrix-batch: warning: " + File("short.raw") +
                             ": 12 of 20 values read; the file ends early, and the 8 missing "
                             "values are 0\n");
  EXPECT_EQ(InfoOf(outcome.Out).at("lines"), "4");
  // The 12 bytes of 7 come first and the 8 zeros after them: the gap is filled at the end, and the
  // file saved has the full 20 bytes.
  EXPECT_EQ(ReadAll(File("zone.raw")), std::string(12, '\x07') + std::string(8, '\0'));

  std::vector<std::string> strict = args;
  // `--strict` is an option of the whole run, so it goes before the first action.
  strict.insert(strict.begin(), "--strict");
  // The first run's output has to go, or the check below that `zone.raw` does not exist would find
  // the old file and fail.
  std::filesystem::remove(File("zone.raw"));
  std::filesystem::remove(File("zone.txt"));
  outcome = Run(strict);
  EXPECT_EQ(outcome.ExitCode, 1);
  // The text of the caution is the same as before; only the prefix changes from "warning" to
  // "ERROR", and the run stops there, before the extraction, the save and `info`.
  EXPECT_EQ(outcome.Err, "quarrix-batch: ERROR: " + File("short.raw") +
                             ": 12 of 20 values read; the file ends early, and the 8 missing "
                             "values are 0\n");
  EXPECT_EQ(outcome.Out, "");
  EXPECT_FALSE(std::filesystem::exists(File("zone.raw")));
}

// Here a caution still ends in code 1 without `--strict`: the warning alone would let the run go
// on, but the open yields no raster, which is reported in a second line. With `--strict` the run
// ends at the caution itself, so that second line does not appear.
TEST_F(BatchEnd, AColourBitmapIsRefused) {
  for (const std::string& bitmap :
       {TestData("bmpsuite/g/rgb24.bmp"), TestData("real-dem/volcano_rgb24.bmp")}) {
    SCOPED_TRACE(bitmap);
    BatchOutcome outcome = Run({"open-image", bitmap, "--as", "bmp", "info"});
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Err,
              "quarrix-batch: warning: This program does not take into account RBV Bitmap\n"
              "quarrix-batch: open-image: the file was not opened\n");
    EXPECT_EQ(outcome.Out, "");

    outcome = Run({"--strict", "open-image", bitmap, "--as", "bmp", "info"});
    EXPECT_EQ(outcome.ExitCode, 1);
    EXPECT_EQ(outcome.Err,
              "quarrix-batch: ERROR: This program does not take into account RBV Bitmap\n");
  }
}

TEST_F(BatchEnd, ADialogThatTheOptionsDoNotAnswerEndsTheRunWithCode2) {
  // The last argument leaves out the descriptive file, so the size of this image can come only
  // from `--size`.
  const std::string bare = WriteImage("bare.raw", 3, 4, false);
  WriteAll(File("bare_m4.raw"), Le32({1, 2, 3, 4}));
  const std::string rawDem = Sample("hills_dm_m2.raw");
  const std::string asciiDem = Sample("hills_dem.asc");
  const std::string image = Sample("hills_gray.raw");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  };
  // Each case leaves one question open and answers those that would come before it. For the grid
  // of an image, one case gives the cell size without the corner and another the corner without
  // the cell size. An `--xmin` without `--ymin` counts as no corner at all.
  const Case cases[] = {
      {"size of a raw image", {"open-image", bare, "--as", "raw"},
       "open-image: the file has no descriptive file; give its size with --size LINES,COLUMNS"},
      {"size of a raw DEM", {"open-dem", File("bare_m4.raw"), "--as", "m4", "--unit", "m"},
       "open-dem: the file has no descriptive file; give its size with --size"},
      {"unit of a raw DEM", {"open-dem", rawDem, "--as", "m2", "--pixel-size", "25"},
       "open-dem: give the unit of the stored values with --unit m|dm|cm|mm"},
      {"unit of a DEM Raster", {"open-dem", rawDem, "--as", "raw2"}, "give the unit"},
      {"unit of an ASCII DEM saved as integers",
       {"open-dem", asciiDem, "--as", "asc", "extract", "0,0,9,9", "save-dem", File("zone"),
        "--as", "m4"},
       "save-dem: the altitudes of an ASCII DEM are stored as integers in a unit: give --unit"},
      {"unit of an ASCII DEM transferred as integers",
       {"transfer", "dem", asciiDem, "--as", "asc", File("zone"), "--to", "m2"},
       "transfer: the altitudes of an ASCII DEM are stored as integers in a unit: give --unit"},
      {"corner of a DEM's grid",
       {"open-dem", rawDem, "--as", "m2", "--unit", "dm", "extract", "0,0,9,9", "save-dem",
        File("zone"), "--as", "asc"},
       "save-dem: an ASCII grid needs the lower-left corner: give --xmin X --ymin Y"},
      {"half a corner",
       {"open-dem", rawDem, "--as", "m2", "--unit", "dm", "extract", "0,0,9,9", "save-dem",
        File("zone"), "--as", "asc", "--xmin", "0"},
       "give --xmin X --ymin Y"},
      {"corner of an image's grid",
       {"open-image", image, "--as", "raw", "extract", "0,0,9,9", "save-image", File("zone"),
        "--as", "asc", "--pixel-size", "25"},
       "save-image: an ASCII grid needs the lower-left corner: give --xmin X --ymin Y"},
      {"cell size of an image's grid",
       {"open-image", image, "--as", "raw", "extract", "0,0,9,9", "save-image", File("zone"),
        "--as", "asc", "--xmin", "0", "--ymin", "0"},
       "save-image: an ASCII grid needs the cell size: give --pixel-size SIZE"},
      {"cell size in a transfer",
       {"transfer", "image", image, "--as", "raw", File("zone"), "--to", "asc", "--xmin", "0",
        "--ymin", "0"},
       "transfer: an ASCII grid needs the cell size: give --pixel-size"},
  };
  // Taken after the input files are written and before the first run. The folder is not empty
  // here, so the runs are held against this list rather than against an empty one.
  const std::set<std::string> before = Names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.push_back("info");
    const BatchOutcome outcome = Run(args);
    EXPECT_EQ(outcome.ExitCode, 2);
    // `rfind` with position 0 can match only at the start, so this checks that standard error
    // begins with the program's name.
    EXPECT_EQ(outcome.Err.rfind("quarrix-batch: ", 0), 0u) << outcome.Err;
    EXPECT_NE(outcome.Err.find(c.message), std::string::npos) << outcome.Err;
    EXPECT_EQ(outcome.Out, "");
    // Nothing is written, not even the save's temporary file.
    EXPECT_EQ(Names(), before);
  }
}

TEST_F(BatchEnd, ARunThatEndsEarlyWritesNoFileAfterItsFailure) {
  // A raster is open before each failing action, so that the command, once the run has
  // failed, would have what it needs to go on to a file of its own.
  const std::string image = Sample("hills_gray.raw");
  const std::string bare = Copy(image, "bare.raw");  // no descriptive file
  WriteAll(File("short.raw"), std::string(12, '\x07'));
  WriteDescriptive("short.raw", 4, 5);
  const std::string colour = TestData("bmpsuite/g/rgb24.bmp");
  // Without `--strict` a refused bitmap gives two lines, the second naming the action, here
  // `transfer`.
  const std::string refused =
      "quarrix-batch: warning: This program does not take into account RBV Bitmap\n"
      "quarrix-batch: transfer: the file was not opened\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int code;
    // All of standard error, compared for equality: a command that went on after its failure and
    // reported something more would be caught.
    std::string err;
  };
  // The earlier open must not supply what the failing action lacks: in the unit case the first DEM
  // is opened with `--unit dm`, yet the transfer still needs a `--unit` of its own. The expected
  // code is 2 for an unanswered dialog and 1 for an error or a refused file.
  const Case cases[] = {
      {"the size of a raw image unanswered",
       {"open-image", image, "--as", "raw", "open-image", bare, "--as", "raw"}, 2,
       "quarrix-batch: open-image: the file has no descriptive file; give its size with --size "
       "LINES,COLUMNS\n"},
      {"the corner unanswered once the save dialog is answered",
       {"open-image", image, "--as", "raw", "extract", "0,0,9,9", "save-image", File("zone"),
        "--as", "asc", "--pixel-size", "2"},
       2,
       "quarrix-batch: save-image: an ASCII grid needs the lower-left corner: give --xmin X "
       "--ymin Y\n"},
      {"the cell size unanswered in a transfer",
       {"transfer", "image", image, "--as", "raw", File("zone"), "--to", "asc", "--xmin", "0",
        "--ymin", "0"},
       2, "quarrix-batch: transfer: an ASCII grid needs the cell size: give --pixel-size SIZE\n"},
      {"the unit unanswered in a transfer, with a unit chosen before",
       {"open-dem", Sample("hills_dm_m2.raw"), "--as", "m2", "--unit", "dm", "transfer", "dem",
        Sample("hills_cm_m4.raw"), "--as", "m4", File("zone"), "--to", "m4"},
       2, "quarrix-batch: transfer: give the unit of the stored values with --unit m|dm|cm|mm\n"},
      {"an extraction typed out of range",
       {"open-image", image, "--as", "raw", "extract", "0,0,240,9", "save-image", File("zone"),
        "--as", "bmp"},
       1, "quarrix-batch: ERROR: The Line value is too big\n"},
      {"a transfer whose open fails",
       {"open-image", image, "--as", "raw", "transfer", "image", File("none.raw"), "--as", "raw",
        File("zone"), "--to", "bmp"},
       1, "quarrix-batch: ERROR: cannot open " + File("none.raw") + ": No such file or directory\n"},
      {"a caution in a transfer, strict",
       {"--strict", "open-image", image, "--as", "raw", "transfer", "image", File("short.raw"),
        "--as", "raw", File("zone"), "--to", "raw"},
       1,
       "quarrix-batch: ERROR: " + File("short.raw") +
           ": 12 of 20 values read; the file ends early, and the 8 missing values are 0\n"},
      {"a colour bitmap refused in a transfer",
       {"open-image", image, "--as", "raw", "transfer", "image", colour, "--as", "bmp",
        File("zone"), "--to", "bmp"},
       1, refused},
      {"a colour bitmap refused in a transfer, strict",
       {"--strict", "open-image", image, "--as", "raw", "transfer", "image", colour, "--as", "bmp",
        File("zone"), "--to", "bmp"},
       1, "quarrix-batch: ERROR: This program does not take into account RBV Bitmap\n"},
  };
  const std::set<std::string> before = Names();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.push_back("info");
    const BatchOutcome outcome = Run(args);
    EXPECT_EQ(outcome.ExitCode, c.code);
    EXPECT_EQ(outcome.Err, c.err);
    EXPECT_EQ(outcome.Out, "");
    // Not a file written, not even a temporary one.
    EXPECT_EQ(Names(), before);
  }
}

TEST_F(BatchEnd, StandardOutputCarriesOnlyWhatInfoPrints) {
  WriteAll(File("short.raw"), std::string(12, '\x07'));
  WriteDescriptive("short.raw", 4, 5);
  // Opens, saves and a warning: nothing on standard output.
  BatchOutcome outcome = Run({"open-image", File("short.raw"), "--as", "raw", "extract",
                              "0,0,3,4", "save-image", File("zone"), "--as", "bmp",
                              "transfer", "image", Sample("hills_gray.raw"), "--as", "raw",
                              File("whole"), "--to", "raw"});
  EXPECT_EQ(outcome.ExitCode, 0);
  EXPECT_EQ(outcome.Out, "");
  // The short file's caution must still be reported, on standard error, for the empty standard
  // output to mean anything.
  EXPECT_NE(outcome.Err.find("warning"), std::string::npos);

  // With info: its lines alone, each a key and a value.
  outcome = Run({"open-dem", Sample("hills_dem.asc"), "--as", "asc", "info", "extract", "0,0,9,9",
                 "save-dem", File("zone"), "--as", "asc", "info"});
  EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
  EXPECT_EQ(outcome.Err, "");
  EXPECT_EQ(InfoBlocks(outcome.Out), 2);
  std::size_t lines = 0;
  // Goes through the output line by line; `lines` grows once for each line that ends in a newline.
  for (std::size_t start = 0; start < outcome.Out.size(); ++lines) {
    const std::size_t end = outcome.Out.find('\n', start);
    // Text after the last newline fails here. The assertion must end the test, since `npos + 1` is
    // 0 and the loop would start over without end.
    ASSERT_NE(end, std::string::npos);
    const std::string line = outcome.Out.substr(start, end - start);
    EXPECT_NE(line.find(": "), std::string::npos) << line;
    start = end + 1;
  }
  // The total over both blocks, so adding or removing a key that `info` prints changes this
  // number.
  EXPECT_EQ(lines, 30u);
  // The path can come only from the second `info`, as the first ran before anything was saved.
  EXPECT_EQ(InfoOf(outcome.Out).at("output"), File("zone.asc"));
}
