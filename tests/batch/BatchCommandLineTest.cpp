/*
 * Drives the batch program in-process through RunQuarrixBatch, handing it an argument list and
 * checking the exit code and the two captured texts, Out and Err. The checks stay on the command
 * line itself: help and the start state end with code 0 and print to Out, while a wrong command
 * line ends with 2 and explains itself in Err. File names such as a.raw are mere arguments here,
 * since no test creates them. Each run starts from its own argument list, so the tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include "batch/BatchRunner.h"

TEST(BatchCommandLine, HelpForTheProgramAndForEachAction) {
  const BatchOutcome whole = RunQuarrixBatch({"--help"});
  EXPECT_EQ(whole.ExitCode, 0);
  for (const char* action : {"open-image", "open-dem", "extract", "save-image", "save-dem",
                             "transfer", "relief", "info"})
    EXPECT_NE(whole.Out.find(action), std::string::npos) << action;

  // With an action in front, --help prints the usage of that action, so the synopsis of save-dem
  // is looked for, not the list of actions.
  const BatchOutcome one = RunQuarrixBatch({"save-dem", "--help"});
  EXPECT_EQ(one.ExitCode, 0);
  EXPECT_NE(one.Out.find("save-dem BASE --as m2|m4|asc"), std::string::npos) << one.Out;
}

TEST(BatchCommandLine, FaultsInTheCommandLineEndWithCode2AndSayWhat) {
  // The message is a fragment looked up inside Err, so the text around it may change without
  // touching the table.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The rows include spellings that number parsers often accept, nan and inf, and a --threads
  // without a value, reported as the empty text "". After -- words are operands even when they
  // look like options: in save-image -- out --as raw, out is the base name and --as is the surplus
  // operand named in the message.
  const Case cases[] = {
      {{}, "no action given"},
      {{"frobnicate"}, "unknown action \"frobnicate\""},
      {{"info", "--colour", "red"}, "info: unknown option --colour"},
      {{"open-dem", "a.raw"}, "open-dem: missing --as"},
      {{"open-dem", "a.raw", "--as", "m9"}, "--as must be m2, m4, raw2, raw4, asc or gdal"},
      {{"open-dem", "a.raw", "--as", "m4", "--unit", "km"}, "--unit must be m, dm, cm or mm"},
      {{"open-dem", "a.raw", "--as", "m4", "--pixel-size", "abc"},
       "--pixel-size needs a number, not \"abc\""},
      {{"open-dem", "a.raw", "--as", "m4", "--pixel-size", "nan"},
       "--pixel-size needs a number, not \"nan\""},
      {{"save-dem", "out", "--as", "asc", "--xmin", "inf"}, "--xmin needs a number, not \"inf\""},
      {{"open-image", "a.raw", "--as", "raw", "--size", "10"}, "--size needs two positive"},
      {{"extract", "0,0,9"}, "extract: the zone must be four whole numbers"},
      {{"relief", "--method", "slope"}, "relief: --method must be standard, horn,"},
      {{"relief", "--azimuth", "north"}, "relief: --azimuth needs a number, not \"north\""},
      {{"relief", "--z-factor", "inf"}, "relief: --z-factor needs a number, not \"inf\""},
      {{"relief", "--scale", "0"}, "relief: --scale needs a number above 0"},
      {{"relief", "--cells-in", "feet"}, "relief: --cells-in must be degrees or meters"},
      {{"relief", "--altitude"}, "relief: --altitude needs a value"},
      {{"extract", "0,0,9,x"}, "extract: the zone must be four whole numbers"},
      {{"save-image", "out", "--as", "gif"}, "--as must be raw, bmp, asc, png or tif"},
      {{"save-dem", "out", "--as", "m4", "--xmin"}, "--xmin needs a value"},
      {{"transfer", "dem", "a_m4.raw", "--as", "m4", "out"}, "transfer: missing --to"},
      {{"transfer", "image", "a.raw", "--as", "raw", "out", "--to", "m4"},
       "--to must be raw, bmp or asc for an image"},
      {{"--", "info"}, "-- must follow an action"},
      {{"--threads", "0", "info"}, "--threads needs a whole number from 1 to 1024, not \"0\""},
      {{"info", "--threads", "many"}, "--threads needs a whole number from 1 to 1024, not \"many\""},
      {{"info", "--threads"}, "--threads needs a whole number from 1 to 1024, not \"\""},
      {{"save-image", "--as", "raw", "--", "out", "info"}, "save-image: unexpected operand \"info\""},
      {{"save-image", "--", "out", "--as", "raw"}, "save-image: unexpected operand \"--as\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const BatchOutcome outcome = RunQuarrixBatch(c.args);
    EXPECT_EQ(outcome.ExitCode, 2);
    EXPECT_NE(outcome.Err.find(c.message), std::string::npos) << outcome.Err;
    // Out has to stay empty, so a script that reads standard output never mistakes a complaint for
    // a result.
    EXPECT_TRUE(outcome.Out.empty());
  }
}

TEST(BatchCommandLine, InfoBeforeAnyOpenPrintsTheStartState) {
  const BatchOutcome outcome = RunQuarrixBatch({"info"});
  EXPECT_EQ(outcome.ExitCode, 0);
  // The whole text is compared, so adding, renaming or reordering a field of info, or changing its
  // six decimals, breaks this test.
  EXPECT_EQ(outcome.Out,
            "kind: none\nlines: 0\ncolumns: 0\nunit_divisor: 0\npixel_size: 0.000000\n"
            "xmin: 0.000000\nymin: 0.000000\nnodata_value: \ncrs: \nzone_lines: 0\n"
            "zone_columns: 0\nmin_altitude: 0.000000\nmax_altitude: 0.000000\nsource: \n"
            "output: \n");
  EXPECT_TRUE(outcome.Err.empty());
}
