/*
 * Checks the small text files that describe a raw raster: the exact bytes of four layouts, what
 * the reader takes from them, and how their path follows from the path of the raster. All layouts
 * start with the number of lines and then the number of columns, so one reader serves them all and
 * can ignore the rest. Outcomes are returned as values, with an Ok flag or a state beside an error
 * text that names the file.
 */
#include "formats/DescriptiveFile.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/ScratchFolder.h"

namespace {

// Four different values, so a writer that swaps two of them fails the byte comparison.
const ZoneFrame Zone{10, 11, 20, 22};  // first line, last line, first column, last column

TEST(DescriptiveFile, WritersGiveTheirLayoutsByteForByte) {
  ScratchFolder folder;
  const std::string path = folder.File("zone.txt");

  ASSERT_TRUE(WriteMinimalDescriptiveFile(path, {480, 640}).Ok);
  EXPECT_EQ(ReadAll(path), "480\r\n640\r\n");

  ASSERT_TRUE(WriteImageDescriptiveFile(path, {2, 3}, Zone).Ok);
  EXPECT_EQ(ReadAll(path),
            "2\r\n3\r\n1\r\n0\r\n255\r\n"
            "\r\n\r\nExtracted Zone:"
            "\r\n\tFirst Line : 10 First Column : 20 "
            "\r\n\tLast Line  : 11 Last Column  : 22\r\n");

  // The third line follows the cell width in bytes: 1 for the image above, 2 here and 4 for the
  // 32-bit layout.
  ASSERT_TRUE(WriteDem16DescriptiveFile(path, {2, 3}, -12.5, 655.35, 30, Zone).Ok);
  EXPECT_EQ(ReadAll(path),
            "2\r\n3\r\n2\r\n-12.500000\r\n655.350000\r\n30.000000\r\n"
            "\r\n\r\nExtracted Zone:"
            "\r\n\tFirst Line : 10 First Column : 20 "
            "\r\n\tLast Line  : 11 Last Column  : 22\r\n");

  // exactly six lines, ending with the pixel size
  ASSERT_TRUE(WriteDem32DescriptiveFile(path, {0, 0}, 0.0005, -0.0000004, 2.5).Ok);
  // Six decimals leave only the sign of -0.0000004. This text is shorter than the one written
  // before it to the same path, so the match also shows that no old content remains at the end.
  EXPECT_EQ(ReadAll(path), "0\r\n0\r\n4\r\n0.000500\r\n-0.000000\r\n2.500000\r\n");
}

TEST(DescriptiveFile, EveryWrittenVariantReadsBackAsItsFirstTwoLines) {
  ScratchFolder folder;
  const std::string path = folder.File("d.txt");
  // Reads the file afresh on each call, so it must follow the write it checks. Every write below
  // uses another size, and a stale file would therefore show up.
  const auto readsAs = [&](std::int32_t lines, std::int32_t columns) {
    const DescriptiveFileRead read = ReadDescriptiveFile(path);
    EXPECT_EQ(read.State, DescriptiveFileRead::Status::Ok) << read.Error;
    EXPECT_EQ(read.Size.Lines, lines);
    EXPECT_EQ(read.Size.Columns, columns);
  };
  ASSERT_TRUE(WriteMinimalDescriptiveFile(path, {480, 640}).Ok);
  readsAs(480, 640);
  ASSERT_TRUE(WriteImageDescriptiveFile(path, {7, 9}, Zone).Ok);
  readsAs(7, 9);
  ASSERT_TRUE(WriteDem16DescriptiveFile(path, {5, 4}, 1, 2, 3, Zone).Ok);
  readsAs(5, 4);
  ASSERT_TRUE(WriteDem32DescriptiveFile(path, {87, 61}, 94, 195, 10).Ok);
  readsAs(87, 61);
}

TEST(DescriptiveFile, ReadTakesAnyWhiteSpaceAndTellsAbsentFromBad) {
  ScratchFolder folder;
  const std::string path = folder.File("d.txt");
  struct Case {
    const char* content;
    DescriptiveFileRead::Status state;
    std::int32_t lines;
    std::int32_t columns;
  };
  using S = DescriptiveFileRead::Status;
  const Case cases[] = {
      {"480 640", S::Ok, 480, 640},
      {"480 640\n", S::Ok, 480, 640},
      {"  480\r\n\r\n\t640 extra words 1 2 3", S::Ok, 480, 640},
      {"480\t640", S::Ok, 480, 640},
      {"-5 0", S::Ok, -5, 0},  // the sizes are the command's to judge
      {"12.5 3", S::Bad, 0, 0},  // "%d %d" stops at ".5"
      {"480", S::Bad, 0, 0},
      {"", S::Bad, 0, 0},
      {"lines 480 columns 640", S::Bad, 0, 0},
      {"99999999999 640", S::Bad, 0, 0},
      {"480 2147483648", S::Bad, 0, 0},  // more than a size can be
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    WriteAll(path, c.content);
    const DescriptiveFileRead read = ReadDescriptiveFile(path);
    EXPECT_EQ(read.State, c.state);
    // Sizes are compared only after a good read; for a bad one the error has to name the file
    // instead.
    if (c.state == S::Ok) {
      EXPECT_EQ(read.Size.Lines, c.lines);
      EXPECT_EQ(read.Size.Columns, c.columns);
    } else {
      EXPECT_NE(read.Error.find(path), std::string::npos) << read.Error;
    }
  }
  // An absent file has a state of its own, apart from a file that exists without usable sizes. For
  // a folder either failure state is accepted, because some systems refuse to open it and others
  // fail at the first read.
  EXPECT_EQ(ReadDescriptiveFile(folder.File("none.txt")).State, S::Absent);
  EXPECT_NE(ReadDescriptiveFile(folder.Path().string()).State, S::Ok);  // a folder
}

TEST(DescriptiveFile, SitsBesideItsRawFileWithTheExtensionReplaced) {
  // Only a dot inside the last path component starts an extension, and not when it is that
  // component's first character. So /data.v2/noext gains .txt, and zone.raw.raw loses just its
  // last .raw. Both kinds of slash separate components on every platform.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\images\\a.raw", "C:\\images\\a.txt"},
      {"/data/dem_m2.raw", "/data/dem_m2.txt"},
      {"/data/zone.raw.raw", "/data/zone.raw.txt"},
      {"/data/noext", "/data/noext.txt"},
      {"/data.v2/noext", "/data.v2/noext.txt"},
      {"C:\\data.v2\\noext", "C:\\data.v2\\noext.txt"},
      {"/data/.hidden", "/data/.hidden.txt"},
      {"a.RAW", "a.txt"},
      {"/data/a.b.raw", "/data/a.b.txt"},
      {"a.txt", "a.txt"},
  };
  for (const auto& [raw, desc] : cases) EXPECT_EQ(DescriptiveFilePath(raw), desc) << raw;
}

TEST(DescriptiveFile, AWriterThatCannotCreateItsFileSaysSo) {
  ScratchFolder folder;
  // The parent folder does not exist, so creating the file fails whatever rights the user has.
  const std::string path = folder.File("no-such-folder/d.txt");
  const FileResult written = WriteMinimalDescriptiveFile(path, {1, 1});
  EXPECT_FALSE(written.Ok);
  // rfind with position 0 tests for a prefix; the system's reason that follows differs between
  // platforms and is not compared.
  EXPECT_EQ(written.Error.rfind("cannot create " + path + ": ", 0), 0u) << written.Error;
}

}  // namespace
