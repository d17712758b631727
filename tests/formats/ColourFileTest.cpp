/*
 * Checks the reader of tables that give altitudes their colours, first on texts in memory through
 * ParseColourText, then on files through ReadColourFile. Both return one result with the entries
 * and an error text, where an empty error means success. The cases pin down the accepted syntax,
 * the exact wording of the messages and the refusal of a file that cannot be opened or that holds
 * a zero byte.
 */
#include "formats/ColourFile.h"

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"

namespace {

TEST(ColourFile, ReadsAltitudesPercentagesNoDataNamesAndEverySeparator) {
  const ColourFileRead read = ParseColourText(
      "# a comment\r\n"
      "\r\n"
      "50%,0,255,0\r\n"
      "nv 10 20 30 40\n"
      "  -12.5\t1\t2\t3\n"
      "/ another comment\n"
      "1e3:white\n"
      "NV Red 100\n"
      "100%  7 8 9 10",
      "ramp.txt");
  ASSERT_EQ(read.Error, "");
  // Entries keep the order of the text. A colour without alpha gets 255, as "50%,0,255,0" shows,
  // and both nv and colour names match in either case.
  const std::vector<ColourEntry> expected = {
      {ColourEntryKind::Percent, 50, {0, 255, 0, 255}},
      {ColourEntryKind::NoData, 0, {10, 20, 30, 40}},
      {ColourEntryKind::Altitude, -12.5, {1, 2, 3, 255}},
      {ColourEntryKind::Altitude, 1000, {255, 255, 255, 255}},
      {ColourEntryKind::NoData, 0, {255, 0, 0, 100}},
      {ColourEntryKind::Percent, 100, {7, 8, 9, 10}},
  };
  EXPECT_EQ(read.Entries, expected);
}

TEST(ColourFile, AFaultNamesTheFileAndTheLine) {
  struct Case {
    const char* Text;
    const char* Error;
  };
  // In "10 1 2" two fields are too few for R G B, so the first is judged as a name and the message
  // quotes "1".
  const Case cases[] = {
      {"0 1 2 3\nhigh 1 2 3\n", "ramp.txt, line 2: \"high\" is not an altitude, a percentage or nv"},
      {"101% 1 2 3\n", "ramp.txt, line 1: \"101%\" is not a percentage from 0% to 100%"},
      {"-1% 1 2 3\n", "ramp.txt, line 1: \"-1%\" is not a percentage from 0% to 100%"},
      {"10\n", "ramp.txt, line 1: the altitude has no colour"},
      {"10 1 2\n", "ramp.txt, line 1: \"1\" is not a colour: give R G B [A] or a colour's name"},
      {"10 1 2 256\n", "ramp.txt, line 1: \"256\" is not a whole number from 0 to 255"},
      {"10 1 2 3.5\n", "ramp.txt, line 1: \"3.5\" is not a whole number from 0 to 255"},
      {"10 1 2 3 4 5\n", "ramp.txt, line 1: more fields than an altitude and R G B A"},
      {"10 pink\n", "ramp.txt, line 1: \"pink\" is not a colour: give R G B [A] or a colour's name"},
      {"10 red 1 2\n", "ramp.txt, line 1: a named colour takes one more field at most, its alpha"},
      {"# nothing\n\n", "ramp.txt has no entry of an altitude and a colour"},
  };
  for (const Case& c : cases) {
    const ColourFileRead read = ParseColourText(c.Text, "ramp.txt");
    EXPECT_EQ(read.Error, c.Error) << c.Text;
    EXPECT_TRUE(read.Entries.empty());
  }
}

TEST(ColourFile, ReadsAFileAndSaysWhyOneCannotBeRead) {
  ScratchFolder folder;
  const std::string path = folder.File("ramp.txt");
  WriteAll(path, "0 0 0 255\r\n100% 255 255 255\r\n");
  const ColourFileRead read = ReadColourFile(path);
  EXPECT_EQ(read.Error, "");
  EXPECT_EQ(read.Entries.size(), 2u);
  EXPECT_NE(ReadColourFile(folder.File("none.txt")).Error.find("cannot open " + folder.File("none.txt")),
            std::string::npos);
  // The length 11 is given because the text holds a zero byte: built from the literal alone, the
  // string would end after "0 0 0".
  WriteAll(path, std::string("0 0 0\0 255\n", 11));
  EXPECT_EQ(ReadColourFile(path).Error, path + " is not a text, so not a colour file");
}

}  // namespace
