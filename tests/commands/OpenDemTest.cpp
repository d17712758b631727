/*
 * Opens DEM files through the main form with scripted dialogs and checks the altitudes, the
 * relief, the window and the messages that result. A test writes small files into a scratch
 * folder, queues the file answer and the dialogs that follow it, and then runs the open command,
 * which consumes them in turn. The filter index given with the file picks the format: 1 for 2-byte
 * integers, 2 for 4-byte integers, 3 for a raw raster whose width is asked, 4 for an ASCII grid.
 * Raw values are kept as stored and divided by the chosen unit when read, while ASCII values are
 * already in meters. Tests of failed or cancelled opens start with another DEM open and require it
 * to stay open and shown.
 */
#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/ExtractTestSupport.h"
#include "commands/OpenTestSupport.h"
#include "raster/Image.h"
#include "terrain/ShadeRelief.h"
#include "support/AvailableMemory.h"

using namespace open_test;
using platform::CursorArrow;
using platform::CursorHourGlass;
using platform::MessageIcon;

namespace {

// The raw files written by the helpers are of this size, 12 cells, with unequal sides so that
// swapped lines and columns show up.
constexpr int Lines = 3;
constexpr int Columns = 4;

// Stored values of a small sloping DEM.
template <typename T>
std::vector<T> Slope(T base, T step) {
  // The factors of step are 0, 1, 4, 9 on the first line, 4, 5, 8, 13 on the second and 8, 9, 12,
  // 17 on the third. The extremes are thus base and base + 17 × step, which the expected dialog
  // texts rely on.
  std::vector<T> values;
  for (int line = 0; line < Lines; ++line)
    for (int column = 0; column < Columns; ++column)
      values.push_back(static_cast<T>(base + step * (line * Columns + column * column)));
  return values;
}

// Writes the raw file and, unless told not to, the descriptive file of the same name that gives
// its size. Without the latter the open has to ask for the size, or a test can write a description
// of its own.
template <typename T>
std::string RawDem(const ScratchFolder& folder, const std::string& name,
                   const std::vector<T>& values, bool withDescription = true) {
  const std::string path = folder.File(name + ".raw");
  WriteRaw(path, values);
  if (withDescription) WriteDescription(folder.File(name + ".txt"), Lines, Columns);
  return path;
}

// Each stored value ÷ divisor.
template <typename T>
std::vector<double> Meters(const std::vector<T>& stored, int divisor) {
  // The results are compared for exact equality, so the quotient is formed in long double and then
  // rounded to double: 65535 ÷ 100 must be the very double 655.35.
  std::vector<double> meters;
  for (const T value : stored)
    meters.push_back(static_cast<double>(static_cast<long double>(value) / divisor));
  return meters;
}

// The relief of Lines × Columns altitudes.
std::vector<std::uint8_t> Relief(const std::vector<double>& meters, double pixelSize) {
  // Uses the same ShadeRelief as the program, so a comparison with it proves that the right
  // altitudes and pixel size were shaded, not that the shading formula is right. The altitudes
  // must number at least 12, line after line.
  DoubleGrid dem = NewDoubleGrid({Lines, Columns});
  for (int line = 0; line < Lines; ++line)
    for (int column = 0; column < Columns; ++column)
      dem[line][column] = meters[static_cast<std::size_t>(line * Columns + column)];
  ByteGrid gray = NewByteGrid({Lines, Columns});
  ShadeRelief(dem, pixelSize, {Lines, Columns}, gray);
  return Cells(gray);
}

// Opens an ASCII DEM of 2 × 2 that is then the raster open and shown.
void OpenFirstDem(Session& s, const ScratchFolder& folder) {
  const std::string path = folder.File("first.asc");
  WriteAll(path, "ncols 2\nnrows 2\nxllcorner 10\nyllcorner 20\ncellsize 5\nnodata_value -1\n"
                 "1.5 2.5 3.5 40\n");
  s.user.AnswerFile("OPEN DEM", path, 4);
  s.main.LeaveTransferModeAndOpenDem();
  EXPECT_EQ(Cells(s.main.DemRows), (std::vector<double>{1.5, 2.5, 3.5, 40}));
  // The logs are emptied so that a test counts only the messages, dialogs and cursor changes of
  // its own open.
  s.user.Messages.clear();
  s.user.FormsShown.clear();
  s.user.CursorLog.clear();
}

// Opens a "DEM Raster" of 4-byte integers in meters, and gives them.
std::vector<std::int32_t> OpenWideDemRaster(Session& s, const ScratchFolder& folder) {
  // The values run from -40000 to -40000 + 17 × 3001 = 11017. The lowest does not fit a signed
  // 2-byte integer, so reading the file with the wrong width cannot give the same cells.
  const std::vector<std::int32_t> stored = Slope<std::int32_t>(-40000, 3001);
  s.user.AnswerFile("OPEN DEM", RawDem(folder, "wide", stored), 3)
      .Click(s.main.NumBytesForm.FourBytes)
      .Click(s.main.NumBytesForm.Ok);
  AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::Meters);
  s.main.LeaveTransferModeAndOpenDem();
  EXPECT_EQ(StoredCells<std::int32_t>(s.main.DemRows), stored);
  return stored;
}

}  // namespace

TEST(OpenDem, SixteenBitValuesAreShownInTheDynamicScaleAndBroughtToMeters) {
  ScratchFolder folder;
  // Indices 0, 3, 6 and 9 become 2500 and index 5 becomes 65535, which leaves 7 cells of 1500. The
  // value 0xFFFF would read as -1 if the cells were taken as signed.
  std::vector<std::uint16_t> stored(Lines * Columns, 1500);
  for (std::size_t i = 0; i < stored.size(); i += 3) stored[i] = 2500;
  stored[5] = 0xFFFF;
  const std::string path = RawDem(folder, "hills_m2", stored);
  Session s;
  s.user.AnswerFile("OPEN DEM", path, 1);
  AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::Centimeters, "25");
  s.main.LeaveTransferModeAndOpenDem();

  const TMainForm& m = s.main;
  EXPECT_TRUE(s.user.Messages.empty());
  EXPECT_EQ(s.user.FormsShown, std::vector<std::string>{"TDynamicScaleForm"});
  EXPECT_EQ(m.DynamicScaleForm.MinEdit.Text, "1500");
  EXPECT_EQ(m.DynamicScaleForm.MaxEdit.Text, "65535");
  // The histogram of the stored values, over their range, which is marked whole.
  const platform::HistogramChart& chart = m.DynamicScaleForm.Chart;
  ASSERT_EQ(chart.Counts.size(), 256u);
  EXPECT_EQ(chart.Lower, 1500);
  EXPECT_EQ(chart.Upper, 65535);
  EXPECT_EQ(chart.Counts[0], 7);    // the cells of 1500
  // Each of the 256 bars spans (65535 - 1500) ÷ 256, about 250.1. The value 2500 lies 1000 above
  // the lower end, and 1000 ÷ 250.1 is just under 4, so it falls into bar 3.
  EXPECT_EQ(chart.Counts[3], 4);    // of 2500, in [1500 + 3 × 250.1, 1500 + 4 × 250.1)
  EXPECT_EQ(chart.Counts[255], 1);  // of 65535, the upper end
  EXPECT_EQ(chart.Marked, (std::pair<double, double>(1500, 65535)));
  EXPECT_EQ(m.SourceKind, RasterKind::Dem);
  EXPECT_EQ(m.DemFileType, DemFileKind::Integer2);
  EXPECT_EQ(m.FileName, path);
  EXPECT_EQ(m.WindowCaption, " 1.- " + path);
  EXPECT_EQ(m.ImageForm.CaptionText, " 1.- " + path);
  EXPECT_EQ(m.SourceDir, folder.Path().string());
  EXPECT_EQ(m.DescFileName, folder.File("hills_m2.txt"));
  EXPECT_EQ(m.UnitDivisor, 100);
  EXPECT_EQ(m.PixelSize, 25.0);
  EXPECT_EQ(StoredCells<std::uint16_t>(m.DemRows), stored);
  // The stored values are held in one integer type, so asking for the other gives nothing.
  EXPECT_TRUE(StoredCells<std::int32_t>(m.DemRows).empty());
  const std::vector<double> meters = Meters(stored, 100);
  EXPECT_EQ(meters[0], 25.0);
  EXPECT_EQ(meters[1], 15.0);
  EXPECT_EQ(meters[5], 655.35);
  EXPECT_EQ(Cells(m.DemRows), meters);
  EXPECT_EQ(Cells(m.GrayRows), Relief(meters, 25));
  // The window is compared with the relief as well as the rows above, so a relief computed rightly
  // but drawn wrongly is noticed.
  EXPECT_EQ(WindowPixels(m), Relief(meters, 25));
  EXPECT_EQ(s.host.CurrentCaption, " 1.- " + path);
  EXPECT_EQ(s.host.BringToFrontCalls, 1);
  EXPECT_EQ(s.user.CursorLog, (std::vector<int>{CursorArrow, CursorHourGlass, CursorArrow}));
}

TEST(OpenDem, ThirtyTwoBitValuesAreSignedAndTheDynamicScaleIsTheTrueRange) {
  ScratchFolder folder;
  struct Case {
    std::vector<std::int32_t> stored;
    Unit unit;
    int divisor;
    const char* smallest;
    const char* largest;
  };
  // With the factor 17 of the last cell, -125 - 170 = -295 and 2000000 + 17000 = 2017000. In the
  // first case the step is negative, so the smallest value is the last cell and not the first.
  const Case cases[] = {
      {Slope<std::int32_t>(-125, -10), Unit::Decimeters, 10, "-295", "-125"},
      {Slope<std::int32_t>(2000000, 1000), Unit::Millimeters, 1000, "2000000", "2017000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smallest);
    const std::string path = RawDem(folder, "dem_m4", c.stored);
    Session s;
    // The dialog is answered without a pixel size, so the 10 set here must remain in force; the
    // relief below is computed with it.
    s.main.PixelSize = 10;
    s.user.AnswerFile("OPEN DEM", path, 2);
    AnswerDynamicScale(s.user, s.main.DynamicScaleForm, c.unit);
    s.main.LeaveTransferModeAndOpenDem();
    EXPECT_EQ(s.main.DynamicScaleForm.MinEdit.Text, c.smallest);
    EXPECT_EQ(s.main.DynamicScaleForm.MaxEdit.Text, c.largest);
    EXPECT_EQ(s.main.DemFileType, DemFileKind::Integer4);
    EXPECT_EQ(StoredCells<std::int32_t>(s.main.DemRows), c.stored);
    EXPECT_TRUE(StoredCells<std::uint16_t>(s.main.DemRows).empty());
    const std::vector<double> meters = Meters(c.stored, c.divisor);
    EXPECT_EQ(Cells(s.main.DemRows), meters);
    EXPECT_EQ(WindowPixels(s.main), Relief(meters, 10));
  }
  // Checks the helper itself: an integer division would give -12 and hide a lost half meter in the
  // comparisons above.
  EXPECT_EQ(Meters(std::vector<std::int32_t>{-125}, 10)[0], -12.5);
}

TEST(OpenDem, OkWithoutAUnitIsRefusedUntilOneIsChosenAndTheUnitThenStays) {
  ScratchFolder folder;
  const std::vector<std::uint16_t> stored = Slope<std::uint16_t>(1000, 7);
  const std::string path = RawDem(folder, "dem_m2", stored);
  Session s;
  // The first OK is refused and the dialog stays up, so the same showing goes on to take the unit
  // and a second OK.
  s.user.AnswerFile("OPEN DEM", path, 1)
      .Click(s.main.DynamicScaleForm.Ok)
      .Dismiss("No Dynamic Scale")
      .Click(s.main.DynamicScaleForm.Centimeters)
      .Click(s.main.DynamicScaleForm.Ok);
  s.main.LeaveTransferModeAndOpenDem();
  ASSERT_EQ(s.user.Messages.size(), 1u);
  EXPECT_EQ(s.user.Messages[0].Caption, "ERROR");
  EXPECT_EQ(s.main.UnitDivisor, 100);
  EXPECT_EQ(Cells(s.main.DemRows), Meters(stored, 100));

  // The next showing opens with centimeters checked (OK changes no check) and takes OK at once.
  s.main.DynamicScaleForm.Centimeters.Checked = false;
  s.user.AnswerFile("OPEN DEM", path, 1).Click(s.main.DynamicScaleForm.Ok);
  s.main.LeaveTransferModeAndOpenDem();
  EXPECT_TRUE(s.main.DynamicScaleForm.Centimeters.Checked);
  EXPECT_EQ(s.main.UnitDivisor, 100);
  EXPECT_EQ(Cells(s.main.DemRows), Meters(stored, 100));

  // Cancel does not stop the open: the unit in force converts.
  s.main.DemRows = {};
  s.user.AnswerFile("OPEN DEM", path, 1).Click(s.main.DynamicScaleForm.Cancel);
  s.main.LeaveTransferModeAndOpenDem();
  EXPECT_EQ(s.user.Messages.size(), 1u);
  EXPECT_EQ(Cells(s.main.DemRows), Meters(stored, 100));
}

TEST(OpenDem, CancellingTheDynamicScaleBeforeAnyUnitEndsTheOpenWithThePreviousDem) {
  ScratchFolder folder;
  const std::string path = RawDem(folder, "dem_m2", Slope<std::uint16_t>(1000, 7));
  Session s;
  OpenFirstDem(s, folder);
  const Picture shown = PictureOf(s);
  // The earlier DEM is an ASCII grid, whose open sets no unit. Cancel therefore has no unit to
  // fall back on, unlike a cancel after centimeters were once chosen.
  s.user.AnswerFile("OPEN DEM", path, 1)
      .Type(s.main.DynamicScaleForm.PixelSizeEdit, "30")
      .Click(s.main.DynamicScaleForm.Cancel)
      .Dismiss("No Dynamic Scale");
  s.main.LeaveTransferModeAndOpenDem();
  ASSERT_EQ(s.user.Messages.size(), 1u);
  EXPECT_EQ(s.user.Messages[0].Caption, "ERROR");
  EXPECT_EQ(s.user.Messages[0].Icon, MessageIcon::Warning);
  EXPECT_NE(s.user.Messages[0].Text.find(path), std::string::npos);
  // 0 means that no unit has been chosen yet; the abandoned open must not leave one behind.
  EXPECT_EQ(s.main.UnitDivisor, 0);
  EXPECT_EQ(PictureOf(s), shown);
  EXPECT_EQ(s.user.CursorLog, (std::vector<int>{CursorHourGlass, CursorArrow}));
}

TEST(OpenDem, DemRasterOfTwoBytesReadsAsDemIntegerTwo) {
  ScratchFolder folder;
  const std::vector<std::uint16_t> stored = Slope<std::uint16_t>(300, 11);
  const std::string path = RawDem(folder, "same", stored);
  Session s;
  s.user.AnswerFile("OPEN DEM", path, 1);
  AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::Decimeters);
  s.main.LeaveTransferModeAndOpenDem();
  // Kept aside because the second open replaces the altitudes. Both opens read the same file, once
  // with its width given by the filter and once with the width asked.
  const std::vector<double> asInteger2 = Cells(s.main.DemRows);

  s.user.AnswerFile("OPEN DEM", path, 3)
      .Click(s.main.NumBytesForm.TwoBytes)
      .Click(s.main.NumBytesForm.Ok);
  AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::Decimeters);
  s.main.LeaveTransferModeAndOpenDem();
  EXPECT_EQ(s.user.FormsShown, (std::vector<std::string>{"TDynamicScaleForm", "TNumBytesForm",
                                                         "TDynamicScaleForm"}));
  // The kind records the filter used, not the width found, so the two opens differ here although
  // their cells are equal.
  EXPECT_EQ(s.main.DemFileType, DemFileKind::Raster);
  EXPECT_EQ(s.main.NumBytes, 2);
  EXPECT_EQ(StoredCells<std::uint16_t>(s.main.DemRows), stored);
  EXPECT_EQ(Cells(s.main.DemRows), asInteger2);
  EXPECT_EQ(asInteger2, Meters(stored, 10));
  EXPECT_EQ(s.main.DescFileName, folder.File("same.txt"));
}

TEST(OpenDem, ASecondDemRasterOpenTakesTheWidthChosenTheFirstTime) {
  ScratchFolder folder;
  Session s;
  const std::vector<std::int32_t> stored = OpenWideDemRaster(s, folder);

  s.main.DemRows = {};
  // No width is clicked: OK takes the 4 bytes chosen at the first open, although the dialog shows
  // no button checked. The unit is likewise left at meters.
  s.user.AnswerFile("OPEN DEM", folder.File("wide.raw"), 3).Click(s.main.NumBytesForm.Ok);
  AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::None);
  s.main.LeaveTransferModeAndOpenDem();
  EXPECT_FALSE(s.main.NumBytesForm.FourBytes.Checked);
  EXPECT_EQ(s.main.NumBytes, 4);
  EXPECT_EQ(StoredCells<std::int32_t>(s.main.DemRows), stored);
  EXPECT_EQ(Cells(s.main.DemRows), Meters(stored, 1));
}

TEST(OpenDem, AZoneOfADemRasterKeepsItsWidthAfterACancelledOpenChoseAnother) {
  ScratchFolder folder;
  Session s;
  const std::vector<std::int32_t> stored = OpenWideDemRaster(s, folder);
  // Picks another width and then abandons the open. The zone cut afterwards must describe the DEM
  // that is still open, with 4 bytes a value, and not the width last clicked in the dialog.
  s.user.AnswerFile("OPEN DEM", folder.File("wide.raw"), 3)
      .Click(s.main.NumBytesForm.TwoBytes)
      .Click(s.main.NumBytesForm.Cancel);
  s.main.LeaveTransferModeAndOpenDem();
  ASSERT_EQ(StoredCells<std::int32_t>(s.main.DemRows), stored);

  extract_test::ScriptExtraction(s.user, s.main.ExtractForm, 0, 0, Lines - 1, Columns - 1);
  s.main.ExtractZone();
  EXPECT_EQ(s.main.ExtractGeoreference.StoredBytes, 4);
  EXPECT_EQ(s.main.ExtractGeoreference.UnitDivisor, 1);
}

TEST(OpenDem, CancellingTheBytesDialogKeepsTheEarlierDemWholeAndWritesNothing) {
  ScratchFolder folder;
  // No descriptive file: the size is typed before the bytes dialog is shown.
  const std::string path = folder.File("abandoned.raw");
  // 3 × 4 cells of 2 bytes, every byte 1. Any value read from it is 0x0101, whatever the byte
  // order.
  WriteAll(path, std::string(Lines * Columns * 2, '\1'));
  Session s;
  OpenFirstDem(s, folder);
  // Copies just the part of the form that describes the open raster, for one comparison of all of
  // it after the cancel.
  const OpenedRaster before = s.main;
  const Picture shown = PictureOf(s);
  s.user.AnswerFile("OPEN DEM", path, 3)
      .Type(s.main.ImageSizeForm.LinesEdit, std::to_string(Lines))
      .Type(s.main.ImageSizeForm.ColumnsEdit, std::to_string(Columns))
      .Click(s.main.ImageSizeForm.Ok)
      .Click(s.main.NumBytesForm.TwoBytes)
      .Click(s.main.NumBytesForm.Cancel);
  s.main.LeaveTransferModeAndOpenDem();
  EXPECT_TRUE(s.user.Messages.empty());
  EXPECT_TRUE(s.main.NumBytesForm.Cancelled);
  EXPECT_TRUE(static_cast<const OpenedRaster&>(s.main) == before);
  EXPECT_EQ(Cells(s.main.DemRows), (std::vector<double>{1.5, 2.5, 3.5, 40}));
  EXPECT_EQ(PictureOf(s), shown);
  EXPECT_EQ(s.user.CursorLog, (std::vector<int>{CursorHourGlass, CursorArrow}));
  // The size was typed and accepted, yet the descriptive file is not written at that point: an
  // open that is given up leaves nothing in the folder.
  EXPECT_FALSE(std::filesystem::exists(folder.File("abandoned.txt")));
  // What is cut and read next is the earlier DEM's.
  extract_test::ScriptExtraction(s.user, s.main.ExtractForm, 1, 0, 1, 1);
  s.main.ExtractZone();
  EXPECT_EQ(Cells(s.main.ExtractDemRows), (std::vector<double>{3.5, 40}));

  // The next opening asks again, and goes on with OK.
  s.user.AnswerFile("OPEN DEM", path, 3)
      .Clear(s.main.ImageSizeForm.LinesEdit)
      .Clear(s.main.ImageSizeForm.ColumnsEdit)
      .Type(s.main.ImageSizeForm.LinesEdit, std::to_string(Lines))
      .Type(s.main.ImageSizeForm.ColumnsEdit, std::to_string(Columns))
      .Click(s.main.ImageSizeForm.Ok)
      .Click(s.main.NumBytesForm.Ok);
  AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::Meters);
  s.main.LeaveTransferModeAndOpenDem();
  EXPECT_EQ(StoredCells<std::uint16_t>(s.main.DemRows), std::vector<std::uint16_t>(Lines * Columns, 0x0101));
}

TEST(OpenDem, DemRasterWithNoWidthEverChosenEndsWithThePreviousDem) {
  ScratchFolder folder;
  const std::string path = RawDem(folder, "nowidth", Slope<std::uint16_t>(5, 1));
  Session s;
  OpenFirstDem(s, folder);
  const Picture shown = PictureOf(s);
  // OK without a width ends the open after the message, whereas the dynamic scale dialog stays up
  // until a unit is chosen.
  s.user.AnswerFile("OPEN DEM", path, 3)
      .Click(s.main.NumBytesForm.Ok)
      .Dismiss("Choose 2 bytes or 4 bytes");
  s.main.LeaveTransferModeAndOpenDem();
  ASSERT_EQ(s.user.Messages.size(), 1u);
  EXPECT_EQ(s.user.Messages[0].Caption, "ERROR");
  EXPECT_NE(s.user.Messages[0].Text.find(path), std::string::npos);
  EXPECT_EQ(PictureOf(s), shown);
}

TEST(OpenDem, AnAsciiDemIsInMetersWithItsHeaderAndAsksNothing) {
  ScratchFolder folder;
  const std::string path = folder.File("dem.asc");
  WriteAll(path,
           "NCOLS 4\r\nNROWS 3\r\nXLLCORNER 500000\r\nYLLCORNER 4100000.25\r\nCELLSIZE 12.5\r\n"
           "NODATA_VALUE -9999\r\n"
           "10.5 11 12 13\r\n14 15.25 16 17\r\n-1 -2 -3 -9999\r\n");
  Session s;
  // Planted to show what an ASCII open must not use or change: a divisor of 1000 would turn 10.5
  // into 0.0105, and the folder and descriptive file name belong to raw files.
  s.main.UnitDivisor = 1000;
  s.main.SourceDir = "kept";
  s.main.DescFileName = "kept.txt";
  s.user.AnswerFile("OPEN DEM", path, 4);
  s.main.LeaveTransferModeAndOpenDem();
  // The no-data value stays in the altitudes as an ordinary -9999; it is set apart only when the
  // picture is drawn.
  const std::vector<double> meters{10.5, 11, 12, 13, 14, 15.25, 16, 17, -1, -2, -3, -9999};
  EXPECT_TRUE(s.user.FormsShown.empty());
  EXPECT_TRUE(s.user.Messages.empty());
  EXPECT_EQ(s.main.DemFileType, DemFileKind::Ascii);
  EXPECT_EQ(s.main.Size.Lines, 3);
  EXPECT_EQ(s.main.Size.Columns, 4);
  EXPECT_EQ(s.main.XMin, 500000.0);
  EXPECT_EQ(s.main.YMin, 4100000.25);
  EXPECT_EQ(s.main.PixelSize, 12.5);
  EXPECT_EQ(s.main.NoDataValue, -9999.0);
  EXPECT_EQ(Cells(s.main.DemRows), meters);
  EXPECT_TRUE(StoredCells<std::uint16_t>(s.main.DemRows).empty());
  EXPECT_TRUE(StoredCells<std::int32_t>(s.main.DemRows).empty());
  // The no-data cell, in the last line and column that the relief leaves unshaded, is drawn
  // in the no-data colour.
  std::vector<std::uint8_t> shown = Relief(meters, 12.5);
  shown.back() = static_cast<std::uint8_t>(NoDataColor & 0xFF);
  EXPECT_EQ(WindowPixels(s.main), shown);
  EXPECT_EQ(s.main.SourceDir, "kept");
  EXPECT_EQ(s.main.DescFileName, "kept.txt");
}

TEST(OpenDem, WithoutADescriptiveFileTheSizeIsAskedOnceForEveryRawKind) {
  ScratchFolder folder;
  const std::vector<std::uint16_t> stored = Slope<std::uint16_t>(9, 2);
  for (const int filter : {1, 3}) {
    SCOPED_TRACE(filter);
    const std::string name = "bare" + std::to_string(filter);
    const std::string path = RawDem(folder, name, stored, false);
    Session s;
    // Set directly, so that a plain OK suffices in the bytes dialog of filter 3.
    s.main.NumBytes = 2;
    s.user.AnswerFile("OPEN DEM", path, filter)
        .Type(s.main.ImageSizeForm.LinesEdit, std::to_string(Lines))
        .Type(s.main.ImageSizeForm.ColumnsEdit, std::to_string(Columns))
        .Click(s.main.ImageSizeForm.Ok);
    if (filter == 3) s.user.Click(s.main.NumBytesForm.Ok);
    AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::Meters);
    // The answers for the second open are queued before the first one runs. If the second asked
    // for the size again, it would find no answer for that dialog in the script.
    s.user.AnswerFile("OPEN DEM", path, filter);
    if (filter == 3) s.user.Click(s.main.NumBytesForm.Ok);
    AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::None);
    s.main.LeaveTransferModeAndOpenDem();
    // The first open writes the size it was given next to the raw file, lines first. The second
    // open finds it there, which is why the size dialog is counted once.
    EXPECT_EQ(ReadAll(folder.File(name + ".txt")), "3\r\n4\r\n");
    s.main.LeaveTransferModeAndOpenDem();
    EXPECT_EQ(std::count(s.user.FormsShown.begin(), s.user.FormsShown.end(), "TImageSizeForm"), 1);
    EXPECT_EQ(StoredCells<std::uint16_t>(s.main.DemRows), stored);
  }
}

namespace {

// Opens the "_m4" DEM at `path` in meters as a transfer's open does: read, not shown.
void OpenInTransferMode(Session& s, const std::string& path, const std::string& pixelSize = "") {
  // OpenDem is called directly, not through LeaveTransferModeAndOpenDem, so the flag set here
  // stays true during and after the open.
  s.main.TransferMode = true;
  s.user.AnswerFile("OPEN DEM", path, 2);
  AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::Meters, pixelSize);
  s.main.OpenDem();
}

}  // namespace

TEST(OpenDem, InTransferModeTheDemIsReadButNeitherShadedNorShown) {
  ScratchFolder folder;
  const std::vector<std::int32_t> stored = Slope<std::int32_t>(100, 3);
  const std::string path = RawDem(folder, "quiet_m4", stored);
  Session s;
  OpenInTransferMode(s, path, "2");
  EXPECT_TRUE(s.main.TransferMode);
  EXPECT_EQ(Cells(s.main.DemRows), Meters(stored, 1));
  EXPECT_FALSE(s.main.GrayRows);
  EXPECT_EQ(s.main.ImageForm.Bitmap(), nullptr);
  EXPECT_TRUE(s.host.Captions.empty());
  EXPECT_EQ(s.host.BringToFrontCalls, 0);
  EXPECT_EQ(s.user.Cursor, CursorArrow);
  // A zone's relief is shaded from the altitudes as the picture's would be.
  extract_test::ScriptExtraction(s.user, s.main.ExtractForm, 0, 0, Lines - 1, Columns - 1);
  s.main.ExtractZone();
  EXPECT_EQ(Cells(s.main.ExtractRows), Relief(Meters(stored, 1), 2));
}

TEST(OpenDem, AFileThatCannotBeOpenedLeavesThePreviousDemOpenAndShown) {
  ScratchFolder folder;
  const std::string huge = RawDem(folder, "huge", Slope<std::uint16_t>(1, 1), false);
  // The product is 4 × 10^18 cells, far beyond a 32-bit count. The refusal must name the size as
  // given, not one that has wrapped around.
  WriteDescription(folder.File("huge.txt"), 2000000000, 2000000000);
  const std::string badDescription = RawDem(folder, "bad", Slope<std::uint16_t>(1, 1), false);
  WriteAll(folder.File("bad.txt"), "\r\n");
  const std::string badAscii = folder.File("bad.asc");
  WriteAll(badAscii, "ncols 0 nrows 3 xllcorner 0 yllcorner 0 cellsize 1 nodata_value 0\n");
  const std::string negativeCell = folder.File("negativecell.asc");
  WriteAll(negativeCell, "ncols 2 nrows 1 xllcorner 0 yllcorner 0 cellsize -5 nodata_value 0 1 2");
  // The first text of says is the one that the scripted user waits for before dismissing the box;
  // the others must stand in the same message.
  struct Case {
    std::string path;
    int filter;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {folder.File("missing_m2.raw"), 1, {"missing_m2.raw", "No such file"}},
      {folder.File("missing_m4.raw"), 2, {"missing_m4.raw"}},
      {folder.File("missing.raw"), 3, {"missing.raw"}},
      {folder.File("missing.asc"), 4, {"missing.asc"}},
      {huge, 1, {huge, "2000000000 lines and 2000000000 columns", "GB"}},
      {badDescription, 2, {"bad.txt", "two integers"}},
      {badAscii, 4, {badAscii, "0 columns"}},
      {negativeCell, 4, {negativeCell, "the value of cellsize, \"-5\", is not a finite number above 0"}},
      {TestData("gdal-aaigrid/not-aaigrid/r_test.asc"), 4, {"r_test.asc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Session s;
    OpenFirstDem(s, folder);
    const Picture shown = PictureOf(s);
    s.user.AnswerFile("OPEN DEM", c.path, c.filter).Dismiss(c.says.front());
    s.main.LeaveTransferModeAndOpenDem();
    ASSERT_EQ(s.user.Messages.size(), 1u);
    for (const std::string& part : c.says)
      EXPECT_NE(s.user.Messages[0].Text.find(part), std::string::npos) << s.user.Messages[0].Text;
    EXPECT_EQ(s.user.Messages[0].Caption, "ERROR");
    // None of these failures may wait for a dialog: the file, its description or its header is
    // refused before the user is asked anything.
    EXPECT_TRUE(s.user.FormsShown.empty());
    EXPECT_EQ(PictureOf(s), shown);
    EXPECT_EQ(s.user.CursorLog, (std::vector<int>{CursorHourGlass, CursorArrow}));
  }
}

TEST(OpenDem, ShortFilesOpenWithACautionThatCountsTheMissingValues) {
  ScratchFolder folder;
  std::vector<std::int32_t> stored = Slope<std::int32_t>(500, 5);
  // Cuts the 12 values to 7, which is 28 bytes; the two bytes added below make 30, and the half
  // value at the end must not be counted as an eighth.
  stored.resize(7);
  const std::string path = folder.File("short_m4.raw");
  WriteRaw(path, stored);
  // A value cut by the end of the file is not a value.
  std::string bytes = ReadAll(path);
  WriteAll(path, bytes + std::string("\x01\x02", 2));
  WriteDescription(folder.File("short_m4.txt"), Lines, Columns);
  const std::string ascii = folder.File("short.asc");
  WriteAll(ascii, "ncols 4 nrows 3 xllcorner 0 yllcorner 0 cellsize 1 nodata_value 0 1 2 3 4 5");

  Session s;
  s.user.AnswerFile("OPEN DEM", path, 2).Dismiss("7 of 12 values read");
  AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::Meters);
  s.main.LeaveTransferModeAndOpenDem();
  ASSERT_EQ(s.user.Messages.size(), 1u);
  EXPECT_EQ(s.user.Messages[0].Caption, "CAUTION");
  EXPECT_NE(s.user.Messages[0].Text.find("5 missing values are 0"), std::string::npos);
  // The filled-in zeros count in the range shown, as the values read from the file begin at 500.
  EXPECT_EQ(s.main.DynamicScaleForm.MinEdit.Text, "0");
  stored.resize(Lines * Columns, 0);
  EXPECT_EQ(StoredCells<std::int32_t>(s.main.DemRows), stored);
  EXPECT_EQ(Cells(s.main.DemRows), Meters(stored, 1));

  s.user.AnswerFile("OPEN DEM", ascii, 4).Dismiss("5 of 12 values read");
  s.main.LeaveTransferModeAndOpenDem();
  EXPECT_EQ(s.user.Messages.back().Caption, "CAUTION");
  EXPECT_EQ(Cells(s.main.DemRows),
            (std::vector<double>{1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5}));
}

TEST(OpenDem, LongReadsTellHowFarTheyAre) {
  ScratchFolder folder;
  const std::string raw = RawDem(folder, "told_m4", Slope<std::int32_t>(1, 1));
  const std::string ascii = folder.File("told.asc");
  WriteAll(ascii, "ncols 1 nrows 1 xllcorner 0 yllcorner 0 cellsize 1 nodata_value 0 7");
  for (const auto& [path, filter] : {std::pair{raw, 2}, std::pair{ascii, 4}}) {
    SCOPED_TRACE(path);
    ScriptedUser user;
    TMainForm main(user);
    user.AnswerFile("OPEN DEM", path, filter);
    if (filter == 2) AnswerDynamicScale(user, main.DynamicScaleForm, Unit::Meters);
    main.LeaveTransferModeAndOpenDem();
    const auto& reports = user.ProgressReports;
    // The last report is read below, so the test stops here if there is none.
    ASSERT_FALSE(reports.empty());
    // A raw file is mapped, not read; an ASCII grid is read. Then the relief is shaded.
    const std::string reading = "Reading " + path;
    // Looks for a finished report of reading anywhere in the list, since shading reports follow
    // it. The raw file must have none.
    const bool read = std::any_of(reports.begin(), reports.end(), [&](const auto& report) {
      return report.What == reading && report.Fraction == 1.0;
    });
    EXPECT_EQ(read, filter != 2);
    EXPECT_EQ(reports.back().What, "Shading " + path);
    EXPECT_EQ(reports.back().Fraction, 1.0);
  }
}

// Every grid an open holds is counted before the first is made: the stored values read into
// memory (a raw file shorter than its size is not mapped) or the altitudes, the relief and its
// picture.
TEST(OpenDem, ADemThatCannotFitInTheMemoryAvailableIsRefusedBeforeAnyGridIsMade) {
  ScratchFolder folder;
  const std::string lyingM2 = folder.File("lying_m2.raw");
  // Six bytes against a description of 2000000000 lines: the file is too short to be mapped, so
  // its stored values count as memory too.
  WriteAll(lyingM2, "abcdef");
  WriteAll(folder.File("lying_m2.txt"), "2000000000\r\n1\r\n");
  const std::string lyingRaster = folder.File("lying.raw");
  WriteAll(lyingRaster, "abcdef");
  WriteAll(folder.File("lying.txt"), "2000000000\r\n1\r\n");
  const std::string lyingAscii = folder.File("lying.asc");
  WriteAll(lyingAscii, "ncols 100000 nrows 100000 xllcorner 0 yllcorner 0 cellsize 1 7");
  struct Case {
    std::string path;
    int filter;
    std::string says;
  };
  // A cell needs its stored value plus one byte each for relief and picture. Two-byte values make
  // 4 bytes, 8 × 10^9 in all, or 7.5 GB of 2^30 bytes; four-byte values make 6, or 11.2 GB; an
  // ASCII cell is a double and makes 10, or 93.1 GB for 10^10 cells.
  const Case cases[] = {
      {lyingM2, 1,
       "cannot open " + lyingM2 + ": a raster of 2000000000 lines and 1 columns needs 7.5 GB of "
       "memory, more than the 4.0 GB available"},
      {lyingRaster, 3,
       "cannot open " + lyingRaster + ": a raster of 2000000000 lines and 1 columns needs 11.2 GB "
       "of memory, more than the 4.0 GB available"},
      {lyingAscii, 4,
       lyingAscii + ": a raster of 100000 lines and 100000 columns needs 93.1 GB of memory, "
       "more than the 4.0 GB available"},
  };
  const AvailableMemory memory(4 * GiB);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Session s;
    OpenFirstDem(s, folder);
    const Picture shown = PictureOf(s);
    s.user.AnswerFile("OPEN DEM", c.path, c.filter);
    // The width has to be known before the memory can be counted, so this dialog still appears.
    // The dynamic scale is not scripted, as the refusal comes before it.
    if (c.filter == 3) s.user.Click(s.main.NumBytesForm.FourBytes).Click(s.main.NumBytesForm.Ok);
    s.user.Dismiss("more than the 4.0 GB available");
    s.main.LeaveTransferModeAndOpenDem();
    ASSERT_EQ(s.user.Messages.size(), 1u);
    EXPECT_EQ(s.user.Messages[0].Caption, "ERROR");
    EXPECT_EQ(s.user.Messages[0].Text, c.says);
    EXPECT_EQ(PictureOf(s), shown);
  }
}

TEST(OpenDem, InTransferModeNoPictureIsCountedInTheMemoryAnOpenNeeds) {
  ScratchFolder folder;
  // 500000 lines of one column, read into memory (the file is short): stored values of 1 MB,
  // and a relief and its picture of 1 MB more
  const std::string path = folder.File("narrow_m2.raw");
  WriteRaw(path, std::vector<std::uint16_t>{7, 8});
  WriteDescription(folder.File("narrow_m2.txt"), 500000, 1);
  // 3 << 19 is 1572864 bytes, or 1.5 MB. It lies between the 1000000 bytes of the stored values
  // alone and the 2000000 needed with the relief and its picture.
  const AvailableMemory memory(3 << 19);
  Session s;
  s.user.AnswerFile("OPEN DEM", path, 1).Dismiss("more than the 1.5 MB available");
  s.main.LeaveTransferModeAndOpenDem();
  EXPECT_FALSE(s.main.DemRows);

  // The same file under the same limit now opens, since neither relief nor picture is made. The
  // altitudes are not counted as doubles either, which would take 4000000 bytes.
  s.main.TransferMode = true;
  s.user.AnswerFile("OPEN DEM", path, 1).Dismiss("2 of 500000 values read");
  AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::Meters);
  s.main.OpenDem();
  ASSERT_TRUE(s.main.DemRows.HasSize({500000, 1}));
  // The second value of the file, past which the cells are filled in; it shows that the two values
  // present were read.
  EXPECT_EQ(s.main.DemRows.At(1, 0), 8.0);
}

// A raw file is mapped while it is open: one shortened then reads 0 past its new end, and
// says so, and what is cut from it is not saved.
TEST(OpenDem, ARawFileShortenedWhileOpenIsToldOfAndItsZoneIsNotSaved) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows does not let a mapped file be shortened";
#else
  ScratchFolder folder;
  const std::vector<std::int32_t> stored = Slope<std::int32_t>(100, 3);
  const std::string path = RawDem(folder, "cut_m4", stored);
  Session s;
  OpenInTransferMode(s, path);
  ASSERT_TRUE(s.main.DemRows.HasSize({Lines, Columns}));
  // Leaves 8 bytes, the first two of 12 values, after the open has already accepted the file at
  // its full length.
  std::filesystem::resize_file(path, 2 * sizeof(std::int32_t));

  extract_test::ScriptExtraction(s.user, s.main.ExtractForm, 0, 0, Lines - 1, Columns - 1);
  s.user.Dismiss(path + " was shortened while it was open: its cells past the new end read as 0");
  s.main.ExtractZone();
  EXPECT_EQ(s.user.Messages.size(), 1u);
  std::vector<double> expected(Lines * Columns, 0.0);
  // The values kept are 100 and 103, in meters with a divisor of 1; the 10 cells past the new end
  // read as 0.
  expected[0] = stored[0];
  expected[1] = stored[1];
  EXPECT_EQ(Cells(s.main.ExtractDemRows), expected);

  // The zone still holds those zeros, so saving it is refused with a second message and no file is
  // made, even though the folder is writable and the name is free.
  s.user.AnswerFile(extract_test::SaveDemTitle, folder.File("zone"), 2)
      .Dismiss("the file the zone is cut from was shortened while it was open");
  s.main.SaveDem();
  EXPECT_EQ(s.user.Messages.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(folder.File("zone_m4.raw")));
#endif
}

// The relief of a mapped DEM is shown as it is shaded; stopped before the end, it leaves the
// window as it was, even when it showed nothing yet.
TEST(OpenDem, AReliefStoppedAsItIsShownLeavesAWindowThatShowedNothingEmpty) {
  ScratchFolder folder;
  const std::string path = RawDem(folder, "stopped_m4", Slope<std::int32_t>(100, 3));
  Session s;
  // A caption planted beforehand, so that a window restored to its earlier state can be told from
  // one that was given the new DEM's caption or an empty one.
  s.host.CurrentCaption = "Image (1:1)";
  s.user.AnswerFile("OPEN DEM", path, 2);
  AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::Meters);
  s.user.CancelWorkAtFraction(1.0);
  // Calls the function behind the command to see its outcome: a stop by the user is reported as
  // such.
  EXPECT_EQ(OpenDem(s.main), OpenOutcome::Stopped);
  EXPECT_EQ(s.main.ImageForm.Bitmap(), nullptr);
  EXPECT_EQ(s.host.CurrentCaption, "Image (1:1)");
  EXPECT_FALSE(s.main.DemRows);
  EXPECT_FALSE(s.main.GrayRows);
  EXPECT_EQ(s.main.SourceKind, RasterKind::None);
  // Meters had been chosen in the dialog before the stop, yet the unit goes back to 0: the new
  // state is taken over as a whole or not at all.
  EXPECT_EQ(s.main.UnitDivisor, 0);
}
