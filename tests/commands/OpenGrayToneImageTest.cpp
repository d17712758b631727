/*
 * Exercises the command that opens a gray tone image from a raw file, a BMP or an ASCII grid, with
 * a scripted user in place of a real one. A typical test writes its files into a scratch folder,
 * queues the answers in the order the dialogs and messages will come, runs the command, and then
 * compares the form's grid, the pixels in the window, the captions and the messages with known
 * tones. Refusals and failures are judged by taking a PictureOf snapshot before the command and
 * comparing it afterwards. A session keeps its state between openings, and several tests rely on
 * that by opening more than one file in the same session.
 */
#include "commands/Commands.h"

#include <gtest/gtest.h>

#include "support/FileFaults.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/OpenTestSupport.h"
#include "formats/Bmp.h"
#include "formats/DescriptiveFile.h"
#include "support/AvailableMemory.h"

using namespace open_test;
using platform::CursorArrow;
using platform::CursorHourGlass;
using platform::MessageIcon;

namespace {

// A raw image of Tones(lines, columns) with its descriptive file.
std::string RawImage(const ScratchFolder& folder, const std::string& name, int lines, int columns,
                     bool withDescription = true) {
  const std::string path = folder.File(name + ".raw");
  WriteRaw(path, Tones(lines, columns));
  // Without the .txt beside the raw file the command has to ask for the size, so passing false is
  // how a test reaches the size dialog.
  if (withDescription) WriteDescription(folder.File(name + ".txt"), lines, columns);
  return path;
}

// An 8-bit BMP of Tones(lines, columns).
std::string BmpImage(const ScratchFolder& folder, const std::string& name, int lines,
                     int columns) {
  ByteGrid grid = NewByteGrid({lines, columns});
  for (int line = 0; line < lines; ++line)
    for (int column = 0; column < columns; ++column) grid[line][column] = Tone(line, column);
  const std::string path = folder.File(name);
  // EXPECT and not ASSERT: a fatal assertion returns without a value, so GoogleTest allows it only
  // in functions that return void.
  EXPECT_TRUE(WriteBmpFile(path, grid, {lines, columns}, ImageKind::Gray).Ok);
  return path;
}

// Opens a raw image of 2 × 3 that is then the raster open and shown.
std::string OpenFirstImage(Session& s, const ScratchFolder& folder) {
  const std::string path = RawImage(folder, "first", 2, 3);
  s.user.AnswerFile("OPEN IMAGE", path, 1);
  s.main.LeaveTransferModeAndOpenGrayToneImage();
  EXPECT_EQ(Cells(s.main.GrayRows), Tones(2, 3));
  // Messages and forms are emptied so that the caller's counts start at zero, but CursorLog is
  // not: a test that compares the cursor after this helper has to clear it first.
  s.user.Messages.clear();
  s.user.FormsShown.clear();
  return path;
}

}  // namespace

// The plain case that the others vary: filter 1, a raw file of 12 bytes and a scene.txt that gives
// 3 lines and 4 columns. The size comes from the description, so neither a form nor a message may
// appear.
TEST(OpenGrayToneImage, ARawImageWithItsDescriptiveFileOpensWithoutAskingAndIsShown) {
  ScratchFolder folder;
  const std::string path = RawImage(folder, "scene", 3, 4);
  Session s;
  s.user.AnswerFile("OPEN IMAGE", path, 1);
  s.main.LeaveTransferModeAndOpenGrayToneImage();

  const TMainForm& m = s.main;
  EXPECT_EQ(m.SourceKind, RasterKind::GrayToneImage);
  EXPECT_EQ(m.FileName, path);
  EXPECT_EQ(m.SourcePath, path);
  EXPECT_EQ(m.WindowCaption, " 1.- " + path);
  EXPECT_EQ(m.ImageForm.CaptionText, " 1.- " + path);
  EXPECT_EQ(m.SourceDir, folder.Path().string());
  EXPECT_EQ(m.DescFileName, folder.File("scene.txt"));
  EXPECT_EQ(m.Size.Lines, 3);
  EXPECT_EQ(m.Size.Columns, 4);
  EXPECT_TRUE(m.GrayRows.HasSize({3, 4}));
  EXPECT_EQ(Cells(m.GrayRows), Tones(3, 4));
  EXPECT_TRUE(s.user.FormsShown.empty());
  EXPECT_TRUE(s.user.Messages.empty());

  // Fatal, because the lines below dereference the bitmap.
  ASSERT_NE(m.ImageForm.Bitmap(), nullptr);
  EXPECT_EQ(m.ImageForm.Bitmap()->Width(), 4);
  EXPECT_EQ(m.ImageForm.Bitmap()->Height(), 3);
  EXPECT_EQ(WindowPixels(m), Tones(3, 4));
  EXPECT_EQ(s.host.CurrentCaption, " 1.- " + path);
  EXPECT_EQ(s.host.BringToFrontCalls, 1);
  EXPECT_EQ(m.ImageForm.ZoomFactor, 1);
  // The leading arrow comes once in a session and not with each opening: tests that clear the log
  // after a first image expect only the hourglass and the arrow that ends the work.
  EXPECT_EQ(s.user.CursorLog, (std::vector<int>{CursorArrow, CursorHourGlass, CursorArrow}));
}

TEST(OpenGrayToneImage, ACancelledDialogChangesNothing) {
  Session s;
  s.user.CancelFile("OPEN IMAGE");
  const Picture before = PictureOf(s);
  // With no file chosen the hourglass must never show, so the log holds just the session's first
  // arrow.
  s.main.OpenGrayToneImage();
  EXPECT_EQ(PictureOf(s), before);
  EXPECT_EQ(s.user.CursorLog, std::vector<int>{CursorArrow});
}

// Opens the same file twice in one session. The first opening asks for the size and writes
// scene.txt; the second finds that file and must not ask.
TEST(OpenGrayToneImage, WithoutADescriptiveFileTheSizeIsAskedWrittenAndNotAskedAgain) {
  ScratchFolder folder;
  const std::string path = RawImage(folder, "scene", 3, 5, false);
  Session s;
  s.user.AnswerFile("OPEN IMAGE", path, 1)
      .Type(s.main.ImageSizeForm.LinesEdit, "3")
      .Type(s.main.ImageSizeForm.ColumnsEdit, "5")
      .Click(s.main.ImageSizeForm.Ok);
  s.main.LeaveTransferModeAndOpenGrayToneImage();
  EXPECT_EQ(s.user.FormsShown, std::vector<std::string>{"TImageSizeForm"});
  // Lines come first, then columns, each ended by a carriage return and a line feed whatever the
  // platform.
  EXPECT_EQ(ReadAll(folder.File("scene.txt")), "3\r\n5\r\n");
  EXPECT_EQ(Cells(s.main.GrayRows), Tones(3, 5));
  EXPECT_EQ(WindowPixels(s.main), Tones(3, 5));
  // The hourglass shows while the size is asked.
  EXPECT_EQ(s.user.CursorLog, (std::vector<int>{CursorArrow, CursorHourGlass, CursorArrow}));

  // Only the file is answered this time. The count of forms stays at 1 because the description
  // written by the first opening now supplies the size.
  s.user.AnswerFile("OPEN IMAGE", path, 1);
  s.main.LeaveTransferModeAndOpenGrayToneImage();
  EXPECT_EQ(s.user.FormsShown.size(), 1u);
  EXPECT_EQ(Cells(s.main.GrayRows), Tones(3, 5));
}

// Three openings share one session, since what matters is the state left between them: 2 × 2 is
// typed, 4 × 6 comes from a description, and then the dialog is accepted without typing. The third
// image must take 4 × 6 from the second, not the 2 and 2 still in the edits.
TEST(OpenGrayToneImage, TheSizeDialogClosedUntouchedUsesTheSizesOfTheRasterOpenedLast) {
  ScratchFolder folder;
  const std::string typed = RawImage(folder, "typed", 2, 2, false);
  const std::string described = RawImage(folder, "described", 4, 6);
  const std::string bare = RawImage(folder, "bare", 4, 6, false);
  Session s;
  s.user.AnswerFile("OPEN IMAGE", typed, 1)
      .Type(s.main.ImageSizeForm.LinesEdit, "2")
      .Type(s.main.ImageSizeForm.ColumnsEdit, "2")
      .Click(s.main.ImageSizeForm.Ok)
      .AnswerFile("OPEN IMAGE", described, 1)
      .AnswerFile("OPEN IMAGE", bare, 1)
      .Click(s.main.ImageSizeForm.Ok);
  for (int open = 0; open < 3; ++open) s.main.LeaveTransferModeAndOpenGrayToneImage();
  // The edits still show 2 and 2, but only a change of their text is applied.
  EXPECT_EQ(s.main.ImageSizeForm.LinesEdit.Text, "2");
  EXPECT_EQ(s.main.Size.Lines, 4);
  EXPECT_EQ(s.main.Size.Columns, 6);
  // The size taken over is also written down, as it agrees with the file: 4 × 6 is the 24 bytes
  // that bare.raw holds.
  EXPECT_EQ(ReadAll(folder.File("bare.txt")), "4\r\n6\r\n");
  EXPECT_EQ(Cells(s.main.GrayRows), Tones(4, 6));
}

TEST(OpenGrayToneImage, AnEightBitBmpOpensWhateverItsSize) {
  ScratchFolder folder;
  // 1478 bytes for 400 pixels: more than twice the pixels, and an 8-bit picture all the same.
  const std::string small = BmpImage(folder, "small.bmp", 20, 20);
  // An 8-bit BMP carries 54 bytes of headers and 1024 of palette before its pixels, so 54 + 1024 +
  // 20 × 20 = 1478. The check keeps the premise true: a guess of the pixel depth from file size
  // against pixel count would go wrong here.
  ASSERT_EQ(std::filesystem::file_size(small), 1478u);
  // BMP rows are padded to a multiple of 4 bytes, so a row of 5 pixels takes 8. This picture shows
  // that the 3 padding bytes do not end up in the grid; the 20-column one has none.
  const std::string odd = BmpImage(folder, "odd.bmp", 3, 5);
  for (const auto& [path, lines, columns] :
       {std::tuple{small, 20, 20}, std::tuple{odd, 3, 5}}) {
    SCOPED_TRACE(path);
    Session s;
    // A marker that no opening would produce: it shows that a BMP leaves SourceDir alone, where a
    // raw image sets it to the folder of the file.
    s.main.SourceDir = "kept";
    s.user.AnswerFile("OPEN IMAGE", path, 2);
    s.main.LeaveTransferModeAndOpenGrayToneImage();
    EXPECT_TRUE(s.user.Messages.empty());
    EXPECT_EQ(s.main.SourceKind, RasterKind::GrayToneImage);
    EXPECT_EQ(s.main.Size.Lines, lines);
    EXPECT_EQ(s.main.Size.Columns, columns);
    EXPECT_EQ(Cells(s.main.GrayRows), Tones(lines, columns));
    EXPECT_EQ(WindowPixels(s.main), Tones(lines, columns));
    EXPECT_EQ(s.main.SourceDir, "kept");
    EXPECT_TRUE(s.main.DescFileName.empty());
  }
}

TEST(OpenGrayToneImage, AColourBmpIsRefusedAndTheDialogComesAgain) {
  ScratchFolder folder;
  const std::string first = RawImage(folder, "first", 2, 3);
  const std::string colour = folder.File("colour.bmp");
  // Three bytes for each of 4 pixels make rows of 12 bytes. They are filled with 0 to 23, all
  // different, so a byte lost or moved would show in the comparison below.
  ByteGrid rgb = NewByteGrid({2, 3 * 4});
  for (int line = 0; line < 2; ++line)
    for (int i = 0; i < 12; ++i) rgb[line][i] = static_cast<std::uint8_t>(line * 12 + i);
  ASSERT_TRUE(WriteBmpFile(colour, rgb, {2, 4}, ImageKind::Colour).Ok);
  const std::string next = RawImage(folder, "next", 3, 3);

  {
    SCOPED_TRACE("refused, then cancelled: the refused file's grid and names stay");
    Session s;
    OpenFirstImage(s, folder);
    const Picture shown = PictureOf(s);
    s.user.CursorLog.clear();
    // The answers are used in the order queued: the colour file, the refusal message, then the
    // dialog that comes again. Dismiss is given text expected in the message, and a part of it is
    // enough, as the later blocks show.
    s.user.AnswerFile("OPEN IMAGE", colour, 2)
        .Dismiss("This program does not take into account RBV Bitmap")
        .CancelFile("OPEN IMAGE");
    s.main.LeaveTransferModeAndOpenGrayToneImage();
    ASSERT_EQ(s.user.Messages.size(), 1u);
    EXPECT_EQ(s.user.Messages[0].Text, "This program does not take into account RBV Bitmap");
    EXPECT_EQ(s.user.Messages[0].Caption, "CAUTION");
    EXPECT_EQ(s.user.Messages[0].Icon, MessageIcon::None);
    EXPECT_EQ(s.main.SourceKind, RasterKind::GrayToneImage);
    EXPECT_EQ(s.main.FileName, colour);
    EXPECT_EQ(s.main.SourcePath, colour);
    EXPECT_EQ(s.main.WindowCaption, " 1.- " + colour);
    EXPECT_EQ(s.main.ImageForm.CaptionText, " 1.- " + colour);
    // Size counts pixels while the grid holds bytes: after the refusal Size is 2 × 4 but GrayRows
    // still has 12 bytes a line. Code that runs in this state cannot take Size.Columns for the
    // width of a row.
    EXPECT_EQ(s.main.Size.Lines, 2);
    EXPECT_EQ(s.main.Size.Columns, 4);
    EXPECT_EQ(Cells(s.main.GrayRows), Cells(rgb));
    // The window still shows the first image under its caption.
    EXPECT_EQ(WindowPixels(s.main), shown.Window);
    EXPECT_EQ(s.host.CurrentCaption, shown.WindowTitle);
    EXPECT_EQ(s.main.SourceDir, shown.Raster.SourceDir);
    // The hourglass stays while the dialog comes again; cancelling it brings the arrow.
    EXPECT_EQ(s.user.CursorLog, (std::vector<int>{CursorHourGlass, CursorArrow}));
  }
  {
    SCOPED_TRACE("refused, then another file: it opens");
    Session s;
    s.user.AnswerFile("OPEN IMAGE", colour, 2)
        .Dismiss("RBV Bitmap")
        .AnswerFile("OPEN IMAGE", next, 1);
    s.main.LeaveTransferModeAndOpenGrayToneImage();
    EXPECT_EQ(s.main.FileName, next);
    EXPECT_EQ(Cells(s.main.GrayRows), Tones(3, 3));
    EXPECT_EQ(WindowPixels(s.main), Tones(3, 3));
    // One hourglass for the refused file and one for the file that opens; no arrow comes between
    // them.
    EXPECT_EQ(s.user.CursorLog,
              (std::vector<int>{CursorArrow, CursorHourGlass, CursorHourGlass, CursorArrow}));
  }
  {
    // Here the refused file has already replaced the grid and names when the next one fails. What
    // comes back must be the state from before the command began, not the one the refusal left.
    SCOPED_TRACE("refused, then a file that fails: the first image is back");
    Session s;
    OpenFirstImage(s, folder);
    const Picture shown = PictureOf(s);
    s.user.AnswerFile("OPEN IMAGE", colour, 2)
        .Dismiss("RBV Bitmap")
        .AnswerFile("OPEN IMAGE", folder.File("missing.raw"), 1)
        .Dismiss("missing.raw");
    s.main.LeaveTransferModeAndOpenGrayToneImage();
    EXPECT_EQ(PictureOf(s), shown);
  }
}

// The values are all on one line, parted by tabs, so the rows must come from ncols and nrows and
// not from line breaks.
TEST(OpenGrayToneImage, AnAsciiGridTakesItsHeaderAndConvertsItsValues) {
  ScratchFolder folder;
  const std::string path = folder.File("tones.asc");
  WriteAll(path,
           "ncols 4\nnrows 3\nxllcorner 500000.5\nyllcorner 4100000\ncellsize 25\n"
           "nodata_value -9999\n1\t2\t3\t4\t5\t6\t7\t-9999\t9\t300\t11\t255\t");
  Session s;
  // Markers again: an ASCII grid carries its own size, so both the folder and the descriptive file
  // name must stay as they were.
  s.main.SourceDir = "kept";
  s.main.DescFileName = "kept.txt";
  s.user.AnswerFile("OPEN IMAGE", path, 3);
  s.main.LeaveTransferModeAndOpenGrayToneImage();
  EXPECT_TRUE(s.user.Messages.empty());
  EXPECT_EQ(s.main.Size.Lines, 3);
  EXPECT_EQ(s.main.Size.Columns, 4);
  EXPECT_EQ(s.main.XMin, 500000.5);
  EXPECT_EQ(s.main.YMin, 4100000.0);
  EXPECT_EQ(s.main.PixelSize, 25.0);
  EXPECT_EQ(s.main.NoDataValue, -9999.0);
  // The nodata value becomes 255 and other values keep their low byte: 300 is stored as 300 - 256
  // = 44. The low byte of -9999 would be 241, so the 255 in the eighth cell shows that nodata is
  // handled before the conversion. A true 255, as in the last cell, cannot be told from nodata
  // afterwards.
  const std::vector<std::uint8_t> expected{1, 2, 3, 4, 5, 6, 7, 255, 9, 44, 11, 255};
  EXPECT_EQ(Cells(s.main.GrayRows), expected);
  EXPECT_EQ(WindowPixels(s.main), expected);
  EXPECT_EQ(s.main.SourceDir, "kept");
  EXPECT_EQ(s.main.DescFileName, "kept.txt");
}

// Each file has an extension that belongs to another kind, or to another filter: raw bytes named
// .bmp, a BMP named .asc and an ASCII grid named .raw. Filter 1 reads raw, 2 BMP and 3 ASCII, so a
// choice by extension would fail in all three.
TEST(OpenGrayToneImage, TheFilterIndexDecidesTheKindWhateverTheName) {
  ScratchFolder folder;
  const std::string rawNamedBmp = folder.File("raw.bmp");
  WriteRaw(rawNamedBmp, Tones(2, 2));
  WriteDescription(folder.File("raw.txt"), 2, 2);
  const std::string bmpNamedAsc = BmpImage(folder, "bmp.asc", 2, 2);
  const std::string asciiNamedRaw = folder.File("ascii.raw");
  // The header and values share one line parted by spaces. With nodata_value 0 the tones come
  // through only as long as none of the four is 0, since a cell equal to nodata is stored as 255.
  WriteAll(asciiNamedRaw, "ncols 2 nrows 2 xllcorner 0 yllcorner 0 cellsize 1 nodata_value 0 " +
                              std::to_string(Tone(0, 0)) + " " + std::to_string(Tone(0, 1)) +
                              " " + std::to_string(Tone(1, 0)) + " " +
                              std::to_string(Tone(1, 1)));
  for (const auto& [path, filter] : {std::pair{rawNamedBmp, 1}, std::pair{bmpNamedAsc, 2},
                                     std::pair{asciiNamedRaw, 3}}) {
    SCOPED_TRACE(path);
    Session s;
    s.user.AnswerFile("OPEN IMAGE", path, filter);
    s.main.LeaveTransferModeAndOpenGrayToneImage();
    EXPECT_TRUE(s.user.Messages.empty());
    EXPECT_EQ(Cells(s.main.GrayRows), Tones(2, 2));
  }
}

TEST(OpenGrayToneImage, InTransferModeTheImageIsLoadedAndTheWindowLeftAlone) {
  ScratchFolder folder;
  const std::string path = RawImage(folder, "scene", 3, 4);
  Session s;
  s.main.TransferMode = true;
  s.user.AnswerFile("OPEN IMAGE", path, 1);
  // Called directly, because the LeaveTransferMode variant used elsewhere would end the mode under
  // test.
  s.main.OpenGrayToneImage();
  EXPECT_TRUE(s.main.TransferMode);
  EXPECT_EQ(Cells(s.main.GrayRows), Tones(3, 4));
  // The caption is kept in the form even though the host is never given it; only the showing is
  // left out, not the bookkeeping.
  EXPECT_EQ(s.main.WindowCaption, " 1.- " + path);
  EXPECT_EQ(s.main.ImageForm.Bitmap(), nullptr);
  EXPECT_TRUE(s.host.Captions.empty());
  EXPECT_EQ(s.host.BringToFrontCalls, 0);
  EXPECT_EQ(s.user.Cursor, CursorArrow);
}

// One table of files that fail at different stages: finding the file, its description, the typed
// size, the header, the values of the header and the memory needed. Whatever the stage, exactly
// one ERROR message appears and the first image must come back whole.
TEST(OpenGrayToneImage, AFileThatCannotBeOpenedLeavesThePreviousImageOpenAndShown) {
  ScratchFolder folder;
  const std::string notBmp = folder.File("text.bmp");
  WriteAll(notBmp, "this is not a picture");
  const std::string pal4 = TestData("gdal-bmp/4bit_pal.bmp");
  const std::string badDescription = RawImage(folder, "bad", 2, 2, false);
  WriteAll(folder.File("bad.txt"), "lines: 2\r\n");
  const std::string zero = RawImage(folder, "zero", 2, 2, false);
  WriteDescription(folder.File("zero.txt"), 0, 5);
  const std::string negative = RawImage(folder, "negative", 2, 2, false);
  WriteDescription(folder.File("negative.txt"), -3, 5);
  const std::string huge = RawImage(folder, "huge", 2, 2, false);
  // Each number fits in an int, but their product, 4000000000000000000, is far beyond 32 bits. The
  // size check has to multiply in a wider type, or the overflow could pass for a small raster.
  WriteDescription(folder.File("huge.txt"), 2000000000, 2000000000);
  const std::string badAscii = folder.File("bad.asc");
  WriteAll(badAscii, "ncols four\nnrows 3\n");
  const std::string notGrid = TestData("gdal-aaigrid/not-aaigrid/r_test.asc");
  // cut inside its palette, which the header does not lie about
  const std::string cutBmp = folder.File("cut.bmp");
  // The headers and palette of an 8-bit BMP take 54 + 1024 = 1078 bytes, so the first 600 end
  // inside the palette.
  WriteAll(cutBmp, ReadAll(BmpImage(folder, "whole.bmp", 2, 2)).substr(0, 600));
  // a raw image opened as an ASCII grid
  const std::string binary = folder.File("binary.asc");
  // The length 8 is given because the string holds a zero byte, where a plain literal would stop.
  // The literal is split after \x00 because a and b are hexadecimal digits and would otherwise be
  // read as part of that escape.
  WriteAll(binary, std::string("\x01\x80\xff\x00" "ab 7", 8));
  const std::string nanCell = folder.File("nancell.asc");
  WriteAll(nanCell, "ncols 2 nrows 2 xllcorner 0 yllcorner 0 cellsize nan nodata_value 0 1 2 3 4");
  const std::string infCorner = folder.File("infcorner.asc");
  WriteAll(infCorner, "ncols 2 nrows 2 xllcorner inf yllcorner 0 cellsize 1 1 2 3 4");
  const std::string typedZero = RawImage(folder, "typedzero", 2, 2, false);
  const std::string typedHuge = RawImage(folder, "typedhuge", 2, 2, false);
  std::filesystem::create_directory(folder.File("afolder.raw"));

  // The first entry of says does double duty: it is also the text handed to Dismiss, so it has to
  // occur in the message. Null typedLines means that no size answers are queued.
  struct Case {
    std::string path;
    int filter;
    std::vector<std::string> says;  // parts of the message
    const char* typedLines = nullptr;  // answers of the size dialog, when it is shown
    const char* typedColumns = nullptr;
  };
  // The cases too large for memory look only for "GB" and not for a figure, since the memory
  // available is not fixed in this test.
  const Case cases[] = {
      {folder.File("missing.raw"), 1, {"missing.raw", "No such file"}},
      {notBmp, 2, {notBmp, "not a BMP file"}},
      {pal4, 2, {pal4, "4 bits per pixel"}},
      {badDescription, 1, {"bad.txt", "two integers"}},
      {zero, 1, {zero, "0 lines and 5 columns", "zero.txt"}},
      {negative, 1, {"-3 lines"}},
      {huge, 1, {huge, "2000000000 lines and 2000000000 columns", "GB"}},
      {badAscii, 3, {badAscii, "\"four\""}},
      {notGrid, 3, {notGrid}},
      {folder.File("missing.asc"), 3, {"missing.asc", "No such file"}},
      {typedZero, 1, {typedZero, "0 lines and 2 columns", "typed"}, "0", "2"},
      {typedHuge, 1, {typedHuge, "2000000 lines and 2000000 columns", "GB"}, "2000000", "2000000"},
      {folder.File("afolder.raw"), 1, {"afolder.raw", "it is a folder"}},
      {cutBmp, 2, {cutBmp + ": the file ends inside its palette"}},
      {binary, 3, {binary, "\"\\x01\\x80\\xFF\\x00ab\" is not a keyword of the header"}},
      {nanCell, 3, {nanCell, "the value of cellsize, \"nan\", is not a finite number above 0"}},
      {infCorner, 3, {infCorner, "the value of xllcorner, \"inf\", is not a finite number"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Session s;
    OpenFirstImage(s, folder);
    // Set before the snapshot, so it belongs to the state that a failed opening has to leave as it
    // was.
    s.main.XMin = 12.5;
    const Picture shown = PictureOf(s);
    s.user.CursorLog.clear();
    s.user.AnswerFile("OPEN IMAGE", c.path, c.filter);
    if (c.typedLines)
      s.user.Clear(s.main.ImageSizeForm.LinesEdit)
          .Type(s.main.ImageSizeForm.LinesEdit, c.typedLines)
          .Clear(s.main.ImageSizeForm.ColumnsEdit)
          .Type(s.main.ImageSizeForm.ColumnsEdit, c.typedColumns)
          .Click(s.main.ImageSizeForm.Ok);
    // Queued last, after the file and any size answers, because the message comes only once the
    // size is known.
    s.user.Dismiss(c.says.front());
    s.main.LeaveTransferModeAndOpenGrayToneImage();
    ASSERT_EQ(s.user.Messages.size(), 1u);
    const ScriptedUser::Message& message = s.user.Messages[0];
    for (const std::string& part : c.says) EXPECT_NE(message.Text.find(part), std::string::npos) << message.Text;
    // Paths and odd bytes must reach the user as printable ASCII, which is why binary.asc is
    // quoted with escapes such as \x80. The two bounds work whether char is signed or not: a byte
    // of 0x80 or more is either negative and below 0x20, or above 0x7E.
    EXPECT_TRUE(std::all_of(message.Text.begin(), message.Text.end(),
                            [](char ch) { return ch >= 0x20 && ch < 0x7F; }))
        << message.Text;
    EXPECT_EQ(message.Caption, "ERROR");
    EXPECT_EQ(message.Icon, MessageIcon::Warning);
    EXPECT_EQ(PictureOf(s), shown);
    EXPECT_EQ(s.user.CursorLog, (std::vector<int>{CursorHourGlass, CursorArrow}));
  }
  // No descriptive file is written with a size that cannot be opened, nor beside a folder.
  EXPECT_FALSE(std::filesystem::exists(folder.File("typedzero.txt")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("typedhuge.txt")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("afolder.txt")));
}

// A file whose length does not match its size still opens, with one CAUTION. The kinds fill the
// gap differently: a raw image gets zeros, while an ASCII grid repeats the last value read.
TEST(OpenGrayToneImage, ShortFilesOpenWithACautionThatCountsTheMissingValues) {
  ScratchFolder folder;
  const std::string shortRaw = folder.File("short.raw");
  std::vector<std::uint8_t> tones = Tones(3, 4);
  // 9 of the 12 bytes: the last line keeps its first tone and loses the other three.
  tones.resize(9);
  WriteRaw(shortRaw, tones);
  WriteDescription(folder.File("short.txt"), 3, 4);
  const std::string longRaw = folder.File("long.raw");
  std::vector<std::uint8_t> more = Tones(3, 4);
  more.insert(more.end(), {1, 2, 3, 4, 5});
  WriteRaw(longRaw, more);
  WriteDescription(folder.File("long.txt"), 3, 4);
  const std::string shortAscii = folder.File("short.asc");
  // The x is not a number, so reading ends after 7 and 8, 2 of the 4 values.
  WriteAll(shortAscii, "ncols 2 nrows 2 xllcorner 0 yllcorner 0 cellsize 1 nodata_value 0 7 8 x");

  {
    Session s;
    s.user.AnswerFile("OPEN IMAGE", shortRaw, 1).Dismiss("9 of 12 values read");
    s.main.LeaveTransferModeAndOpenGrayToneImage();
    ASSERT_EQ(s.user.Messages.size(), 1u);
    EXPECT_EQ(s.user.Messages[0].Caption, "CAUTION");
    EXPECT_NE(s.user.Messages[0].Text.find(shortRaw), std::string::npos);
    EXPECT_NE(s.user.Messages[0].Text.find("3 missing values are 0"), std::string::npos);
    std::vector<std::uint8_t> expected = Tones(3, 4);
    std::fill(expected.begin() + 9, expected.end(), 0);
    EXPECT_EQ(Cells(s.main.GrayRows), expected);
    EXPECT_EQ(WindowPixels(s.main), expected);
  }
  {
    // a file longer than its descriptive file says is read as declared, with a word
    Session s;
    s.user.AnswerFile("OPEN IMAGE", longRaw, 1).Dismiss("holds 17 bytes");
    s.main.LeaveTransferModeAndOpenGrayToneImage();
    ASSERT_EQ(s.user.Messages.size(), 1u);
    EXPECT_EQ(s.user.Messages[0].Caption, "CAUTION");
    EXPECT_EQ(s.user.Messages[0].Text,
              longRaw + " holds 17 bytes, more than the 12 bytes of 3 lines and 4 columns that " +
                  folder.File("long.txt") + " gives: it is read as declared");
    EXPECT_EQ(Cells(s.main.GrayRows), Tones(3, 4));
  }
  {
    Session s;
    s.user.AnswerFile("OPEN IMAGE", shortAscii, 3).Dismiss("2 of 4 values read");
    s.main.LeaveTransferModeAndOpenGrayToneImage();
    ASSERT_EQ(s.user.Messages.size(), 1u);
    EXPECT_EQ(s.user.Messages[0].Caption, "CAUTION");
    // The 8 is carried on through the two cells that have no value.
    EXPECT_EQ(Cells(s.main.GrayRows), (std::vector<std::uint8_t>{7, 8, 8, 8}));
  }
}

TEST(OpenGrayToneImage, AMinimalDescriptiveFileThatCannotBeWrittenIsACaution) {
#ifdef _WIN32
  // The standard library maps these permission bits to little more than a read-only flag on
  // Windows, so the folder would still accept the new file.
  GTEST_SKIP() << "folder permissions are not POSIX ones";
#else
  ScratchFolder folder;
  const std::string path = RawImage(folder, "scene", 2, 3, false);
  // The folder takes no new file.
  namespace fs = std::filesystem;
  fs::permissions(folder.Path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  Session s;
  // The typed 2 × 3 agrees with the 6 bytes of the file, so the failed writing of scene.txt is the
  // only cause for a caution.
  s.user.AnswerFile("OPEN IMAGE", path, 1)
      .Type(s.main.ImageSizeForm.LinesEdit, "2")
      .Type(s.main.ImageSizeForm.ColumnsEdit, "3")
      .Click(s.main.ImageSizeForm.Ok)
      .Dismiss("scene.txt");
  {
    // A privileged user may write into a folder whatever its permission bits say, so the command
    // runs without those privileges. The block ends them going without before the permissions are
    // put back.
    WithoutPrivileges nobody;
    ASSERT_TRUE(nobody.Ok());
    s.main.LeaveTransferModeAndOpenGrayToneImage();
  }
  // Removing entries from a folder needs write permission on it too, so it is given back before
  // the scratch folder goes out of scope.
  fs::permissions(folder.Path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_FALSE(fs::exists(folder.File("scene.txt")));
  ASSERT_EQ(s.user.Messages.size(), 1u);
  EXPECT_EQ(s.user.Messages[0].Caption, "CAUTION");
  EXPECT_NE(s.user.Messages[0].Text.find("cannot create"), std::string::npos);
  EXPECT_EQ(Cells(s.main.GrayRows), Tones(2, 3));
  EXPECT_EQ(WindowPixels(s.main), Tones(2, 3));
#endif
}

// The DEM grid and the gray grid are separate. Opening an image changes SourceKind and GrayRows
// but must leave the DEM cells and their file type for later use.
TEST(OpenGrayToneImage, AnImageOpenedAfterADemLeavesTheDemGrids) {
  ScratchFolder folder;
  const std::string dem = folder.File("d_m2.raw");
  WriteRaw(dem, std::vector<std::uint16_t>{100, 200, 300, 400});
  WriteDescription(folder.File("d_m2.txt"), 2, 2);
  const std::string image = RawImage(folder, "image", 2, 2);
  Session s;
  s.user.AnswerFile("OPEN DEM", dem, 1);
  // Queued between the two files because opening the DEM asks for its scale before the second
  // command runs.
  AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::Meters);
  s.user.AnswerFile("OPEN IMAGE", image, 1);
  s.main.LeaveTransferModeAndOpenDem();
  s.main.LeaveTransferModeAndOpenGrayToneImage();
  EXPECT_EQ(s.main.SourceKind, RasterKind::GrayToneImage);
  EXPECT_EQ(s.main.DemFileType, DemFileKind::Integer2);
  // Checked twice: once in the 16-bit type in which the cells are stored, and once as the numbers
  // they read as.
  EXPECT_EQ(StoredCells<std::uint16_t>(s.main.DemRows), (std::vector<std::uint16_t>{100, 200, 300, 400}));
  EXPECT_EQ(Cells(s.main.DemRows), (std::vector<double>{100, 200, 300, 400}));
  EXPECT_EQ(Cells(s.main.GrayRows), Tones(2, 2));
}

// A size from a descriptive file is taken as declared, but a typed one is compared with the file
// length before it is kept. Writing a mistyped size down would make each later opening repeat the
// mistake without asking.
TEST(OpenGrayToneImage, ASizeTypedThatTheFileContradictsOpensAsTypedWithACautionAndIsNotKept) {
  ScratchFolder folder;
  // 3 lines of 4 columns; "2O" is typed for 20, and reads as 2
  const std::string typo = RawImage(folder, "typo", 3, 4, false);
  // 9 bytes where 3 × 4 are typed
  const std::string shortRaw = folder.File("short.raw");
  std::vector<std::uint8_t> tones = Tones(3, 4);
  tones.resize(9);
  WriteRaw(shortRaw, tones);
  struct Case {
    std::string path;
    const char* lines;
    const char* columns;
    std::string says;
    std::vector<std::uint8_t> cells;
  };
  // Cells are read straight on with the typed width. In the first case 3 × 2 takes the first 6
  // bytes, so the second line starts with Tone(0, 2), not Tone(1, 0). In the second, 12 - 9 = 3
  // cells are zero, and one message reports both the mismatch and the missing values.
  const Case cases[] = {
      {typo, "3", "2O",
       typo + " holds 12 bytes, not the 6 bytes of 3 lines and 2 columns typed: it opens as "
              "typed, and no descriptive file is written",
       {Tone(0, 0), Tone(0, 1), Tone(0, 2), Tone(0, 3), Tone(1, 0), Tone(1, 1)}},
      {shortRaw, "3", "4",
       shortRaw + " holds 9 bytes, not the 12 bytes of 3 lines and 4 columns typed: it opens "
                  "as typed, and no descriptive file is written; the 3 missing values are 0",
       {Tone(0, 0), Tone(0, 1), Tone(0, 2), Tone(0, 3), Tone(1, 0), Tone(1, 1), Tone(1, 2),
        Tone(1, 3), Tone(2, 0), 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Session s;
    s.user.AnswerFile("OPEN IMAGE", c.path, 1)
        .Type(s.main.ImageSizeForm.LinesEdit, c.lines)
        .Type(s.main.ImageSizeForm.ColumnsEdit, c.columns)
        .Click(s.main.ImageSizeForm.Ok)
        .Dismiss("no descriptive file is written");
    s.main.LeaveTransferModeAndOpenGrayToneImage();
    ASSERT_EQ(s.user.Messages.size(), 1u);
    EXPECT_EQ(s.user.Messages[0].Caption, "CAUTION");
    EXPECT_EQ(s.user.Messages[0].Text, c.says);
    EXPECT_EQ(Cells(s.main.GrayRows), c.cells);
    EXPECT_EQ(WindowPixels(s.main), c.cells);
    EXPECT_FALSE(std::filesystem::exists(DescriptiveFilePath(c.path)));
    // the next opening asks again
    s.user.AnswerFile("OPEN IMAGE", c.path, 1).Click(s.main.ImageSizeForm.Ok).Dismiss();
    s.main.LeaveTransferModeAndOpenGrayToneImage();
    // One form for each opening: with no descriptive file written, the second has to ask as well.
    EXPECT_EQ(s.user.FormsShown.size(), 2u);
  }
}

// The files of a lying header: a descriptive file of 400000000 lines of 1 column beside a raw
// file of 6 bytes, and an ASCII grid of 201 bytes that claims 100000 × 100000 cells. With 8 GB
// available neither can be held, and nothing is allocated to find it out.
TEST(OpenGrayToneImage, ARasterThatCannotFitInTheMemoryAvailableIsRefusedBeforeAnyGridIsMade) {
  ScratchFolder folder;
  const std::string lyingRaw = folder.File("lying.raw");
  WriteAll(lyingRaw, "abcdef");
  // Claims 2000000000 × 4 = 8000000000 cells for a file of 6 bytes.
  WriteAll(folder.File("lying.txt"), "2000000000\r\n4\r\n");
  const std::string lyingAscii = folder.File("lying.asc");
  std::string header = "ncols 100000\nnrows 100000\nxllcorner 0\nyllcorner 0\ncellsize 1\n"
                       "nodata_value -9999\n";
  // Spaces pad the text to 200 bytes and the single value 7 makes 201, so the file is far too
  // short for the cells its header claims.
  header += std::string(201 - header.size() - 1, ' ') + "7";
  ASSERT_EQ(header.size(), 201u);
  WriteAll(lyingAscii, header);
  struct Case {
    std::string path;
    int filter;
    std::string says;
  };
  // The figures come to two bytes a cell, with a GB of 2^30 bytes: 8000000000 × 2 = 16000000000
  // bytes is 14.9 GB, and 100000 × 100000 × 2 = 20000000000 is 18.6 GB.
  const Case cases[] = {
      // a byte in the grid, and as many in the picture and in its bitmap
      {lyingRaw, 1,
       "cannot open " + lyingRaw + ": a raster of 2000000000 lines and 4 columns needs 14.9 GB "
       "of memory, more than the 8.0 GB available"},
      {lyingAscii, 3,
       lyingAscii + ": a raster of 100000 lines and 100000 columns needs 18.6 GB of memory, "
       "more than the 8.0 GB available"},
  };
  // Fixes the memory the command sees, so that the exact texts above hold on any machine. It lives
  // to the end of the test and so covers the last opening too, where 4000 cells fit easily.
  const AvailableMemory memory(8 * GiB);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Session s;
    OpenFirstImage(s, folder);
    const Picture shown = PictureOf(s);
    s.user.AnswerFile("OPEN IMAGE", c.path, c.filter).Dismiss("more than the 8.0 GB available");
    s.main.LeaveTransferModeAndOpenGrayToneImage();
    ASSERT_EQ(s.user.Messages.size(), 1u);
    EXPECT_EQ(s.user.Messages[0].Caption, "ERROR");
    EXPECT_EQ(s.user.Messages[0].Text, c.says);
    EXPECT_EQ(PictureOf(s), shown);
  }
  // One that fits is read as far as the file goes, as any short file is.
  WriteAll(folder.File("lying.txt"), "4000\r\n1\r\n");
  Session s;
  s.user.AnswerFile("OPEN IMAGE", lyingRaw, 1).Dismiss("6 of 4000 values read");
  s.main.LeaveTransferModeAndOpenGrayToneImage();
  EXPECT_EQ(s.main.Size, (RasterSize{4000, 1}));
  EXPECT_EQ(s.main.GrayRows[5][0], 'f');
}

// Rows come before columns, one keyword is in capitals and nodata_value is absent, so neither
// position nor case may decide what an entry means, and the header ends at the first line that
// starts with a number.
TEST(OpenGrayToneImage, AsciiHeaderEntriesAreTakenByTheirKeywords) {
  ScratchFolder folder;
  const std::string path = folder.File("rows_first.asc");
  WriteAll(path, "NROWS 2\nncols 3\ncellsize 5\nyllcenter 12.5\nxllcorner 100\n1 2 3 4 5 6\n");
  Session s;
  s.user.AnswerFile("OPEN IMAGE", path, 3);
  s.main.LeaveTransferModeAndOpenGrayToneImage();
  EXPECT_TRUE(s.user.Messages.empty());
  EXPECT_EQ(s.main.Size, (RasterSize{2, 3}));
  EXPECT_EQ(Cells(s.main.GrayRows), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(s.main.XMin, 100);
  // yllcenter gives the middle of the lowest cell, so half a cell is taken off to reach its edge:
  // 12.5 - 5 / 2 = 10. xllcorner is already an edge and stays 100.
  EXPECT_EQ(s.main.YMin, 10);
  EXPECT_EQ(s.main.PixelSize, 5);
}
