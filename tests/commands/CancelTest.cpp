// Long work that the user stops with Cancel in its progress box: at its first report, part
// way or at its last. An open leaves the state, the image window and the folder as they were;
// a save leaves no file behind, the files of its names as they were and the state as it was
// before the command; a transfer stopped in its open saves nothing and changes nothing.

#include "commands/Commands.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "commands/ExtractTestSupport.h"
#include "commands/Measure.h"
#include "commands/OpenTestSupport.h"
#include "formats/Bmp.h"
#include "formats/GdalRaster.h"
#include "formats/SafeOutput.h"

namespace {

namespace fs = std::filesystem;

// Every file of the folder and below, with its bytes.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().string()] = ReadAll(entry.path().string());
  return files;
}

// Everything of the state besides the open raster that a command may change.
struct State {
  std::vector<std::uint8_t> ExtractRows;
  std::vector<double> ExtractDemRows;
  RasterSize ExtractSize;
  bool ExtractIsDem = false;
  std::array<std::int32_t, 4> ExtractFrame{};
  std::tuple<std::int32_t, double, double, double, DemFileKind, double, bool, std::string,
             std::int32_t, std::int32_t>
      ExtractPlace;
  double MinAltitude = 0;
  double MaxAltitude = 0;
  std::int32_t UnitDivisor = 0;
  std::int32_t NumBytes = 0;
  std::string OutputName;
  std::string ResultCaption;
  bool TransferMode = false;
  bool operator==(const State&) const = default;
};

State StateOf(const TMainForm& m) {
  const ZoneGeoreference& place = m.ExtractGeoreference;
  const ZoneFrame& frame = m.ExtractFrame;
  return {open_test::Cells(m.ExtractRows),
          open_test::Cells(m.ExtractDemRows),
          m.ExtractSize,
          m.ExtractIsDem,
          {frame.FirstLine, frame.LastLine, frame.FirstColumn, frame.LastColumn},
          {place.SourceLines, place.XMin, place.YMin, place.PixelSize, place.DemFileType,
           place.NoDataValue, place.HasNoDataValue, place.Crs, place.StoredBytes, place.UnitDivisor},
          m.ZoneRange.Min(),
          m.ZoneRange.Max(),
          m.UnitDivisor,
          m.NumBytes,
          m.OutputName,
          m.ResultCaption,
          m.TransferMode};
}

// Where the user presses Cancel.
enum class Point { First, PartWay, Last };
constexpr Point Points[] = {Point::First, Point::PartWay, Point::Last};

const char* NameOf(Point point) {
  switch (point) {
    case Point::First: return "at the first report";
    case Point::PartWay: return "part way";
    case Point::Last: return "at the last report";
  }
  return "?";
}

void ScriptCancel(ScriptedUser& user, Point point) {
  switch (point) {
    case Point::First: user.CancelWorkAtReport(1); break;
    case Point::PartWay: user.CancelWorkAtReport(2); break;
    case Point::Last: user.CancelWorkAtFraction(1.0); break;
  }
}

// The work reported `what`, was cancelled where the script said, and reported nothing after.
void ExpectStoppedAt(const ScriptedUser& user, Point point, const std::string& what) {
  ASSERT_FALSE(user.ProgressReports.empty());
  const ScriptedUser::ProgressReport& last = user.ProgressReports.back();
  EXPECT_TRUE(last.Cancelled);
  EXPECT_EQ(last.What, what);
  // a fixture that reports no step between its first and its last shows no part way
  const double expected = point == Point::First ? 0.0 : point == Point::Last ? 1.0 : 0.5;
  if (point == Point::PartWay) {
    EXPECT_TRUE(last.Fraction > 0 && last.Fraction < 1) << last.Fraction;
  } else {
    EXPECT_EQ(last.Fraction, expected);
  }
}

// A raster of one column, long enough for a raw read to take several blocks of lines.
constexpr int LongLines = 3 << 20;

TEST(CancelOpen, EveryLongOpenStoppedAnywhereLeavesTheStateTheWindowAndTheFolderAsTheyWere) {
  using namespace open_test;
  ScratchFolder folder;
  // No descriptive file: the size is typed. One byte short of it, the file is read, not mapped.
  const std::string rawImage = folder.File("tall.raw");
  WriteAll(rawImage, std::string(LongLines - 1, '\x07'));
  const std::string bmp = folder.File("picture.bmp");
  {
    ByteGrid grid = NewByteGrid({1000, 4});
    ASSERT_TRUE(WriteBmpFile(bmp, grid, {1000, 4}, ImageKind::Gray).Ok);
  }
  std::string body;
  for (int line = 0; line < 1000; ++line) body += "1 2\n";
  const std::string asciiImage = folder.File("image.asc");
  WriteAll(asciiImage, "ncols 2\nnrows 1000\nxllcorner 0\nyllcorner 0\ncellsize 1\n" + body);
  const std::string m2 = folder.File("tall_m2.raw");
  WriteRaw(m2, std::vector<std::uint16_t>(LongLines, 300));
  WriteDescription(folder.File("tall_m2.txt"), LongLines, 1);
  const std::string m4 = folder.File("tall_m4.raw");
  WriteRaw(m4, std::vector<std::int32_t>(LongLines, -5));
  WriteDescription(folder.File("tall_m4.txt"), LongLines, 1);
  const std::string asciiDem = folder.File("dem.asc");
  WriteAll(asciiDem, "ncols 2\nnrows 1000\nxllcorner 5\nyllcorner 6\ncellsize 7\n" + body);
  const std::string first = folder.File("first.asc");
  WriteAll(first, "ncols 2\nnrows 2\nxllcorner 10\nyllcorner 20\ncellsize 5\nnodata_value -1\n"
                  "1.5 2.5 3.5 40\n");

  // What is stopped: the reading, or for raw DEMs, which are mapped, the shading of their
  // relief as it is shown.
  struct Case {
    const char* name;
    bool dem;
    std::string path;
    int filterIndex;
    const char* work = "Reading ";
  };
  std::vector<Case> cases = {{"raw image", false, rawImage, 1},
                             {"BMP", false, bmp, 2},
                             {"ASCII image", false, asciiImage, 3},
                             {"DEM integer 2", true, m2, 1, "Shading "},
                             {"DEM integer 4", true, m4, 2, "Shading "},
                             {"DEM ascii", true, asciiDem, 4}};
  const std::string tiff = folder.File("dem.tif");
  if (GdalBuiltIn()) {
    PendingFile pending(tiff);
    GeoTiffLayout layout;
    layout.PixelSize = 7;
    ASSERT_TRUE(WriteGeoTiffDem(pending, AltitudeRows(NewDoubleGrid({1000, 2})), layout).Ok);
    std::string error;
    ASSERT_TRUE(pending.Commit(error)) << error;
    cases.push_back({"GeoTIFF", true, tiff, 5});
  }
  for (const Case& c : cases) {
    for (const Point point : Points) {
      SCOPED_TRACE(std::string(c.name) + ", " + NameOf(point));
      Session s;
      // The raster open before, with a zone of it.
      s.user.AnswerFile("OPEN DEM", first, 4);
      s.main.LeaveTransferModeAndOpenDem();
      extract_test::ScriptExtraction(s.user, s.main.ExtractForm, 0, 0, 1, 0);
      s.main.ExtractZone();
      ASSERT_TRUE(s.user.Messages.empty());
      const Picture shown = PictureOf(s);
      const State before = StateOf(s.main);
      const auto files = FilesIn(folder.Path());
      s.user.CursorLog.clear();

      s.user.AnswerFile(c.dem ? "OPEN DEM" : "OPEN IMAGE", c.path, c.filterIndex);
      if (c.path == rawImage)
        s.user.Type(s.main.ImageSizeForm.LinesEdit, std::to_string(LongLines))
            .Type(s.main.ImageSizeForm.ColumnsEdit, "1")
            .Click(s.main.ImageSizeForm.Ok);
      if (std::string(c.work) == "Shading ")
        AnswerDynamicScale(s.user, s.main.DynamicScaleForm, Unit::Centimeters);
      ScriptCancel(s.user, point);
      const OpenOutcome outcome = c.dem ? OpenDem(s.main) : OpenGrayToneImage(s.main);

      EXPECT_EQ(outcome, OpenOutcome::Stopped);
      ExpectStoppedAt(s.user, point, c.work + c.path);
      EXPECT_TRUE(s.user.Messages.empty());
      // A relief stopped as it is shown gives the window its picture back: painted again.
      Picture after = PictureOf(s);
      if (std::string(c.work) == "Shading ") after.Draws = shown.Draws;
      EXPECT_EQ(after, shown);
      EXPECT_TRUE(StateOf(s.main) == before);
      EXPECT_EQ(FilesIn(folder.Path()), files);  // the size typed is not kept
      EXPECT_EQ(s.user.CursorLog, (std::vector<int>{platform::CursorHourGlass, platform::CursorArrow}));
      EXPECT_TRUE(s.user.Done());
    }
  }
}

// A zone held, then a save of each form stopped at each point, into a folder with or without
// former files of the names written.
class CancelSave : public extract_test::ExtractRoad {
 protected:
  // The whole open raster of one column as the zone, long enough for the writers of raw and
  // BMP files to take several blocks of lines.
  void HoldZone(bool dem) {
    OpenImage(LongLines, 1);
    if (dem) {
      DoubleGrid meters = NewDoubleGrid(main.Size);
      for (int line = 0; line < LongLines; ++line) meters[line][0] = 100 + line % 1000 / 10.0;
      main.DemRows = AltitudeRows(std::move(meters));
      main.PixelSize = 5;
      main.DemFileType = DemFileKind::Integer2;
      main.UnitDivisor = 10;
      main.XMin = 1000;
      main.YMin = 2000;
      main.SourceKind = RasterKind::Dem;
    }
    Extract(0, 0, LongLines - 1, 0);
  }

  // The save's dialogs, the corner and cell size typed anew so that a change would show.
  void AnswerQuestions(const extract_test::SaveFormCase& form) {
    if (!form.asksCorner) return;
    user.Clear(main.UTMCoordForm.XMinEdit).Type(main.UTMCoordForm.XMinEdit, "123");
    user.Click(main.UTMCoordForm.Ok);
    if (form.dem) return;
    user.Clear(main.PixelSizeForm.PixelSizeEdit).Type(main.PixelSizeForm.PixelSizeEdit, "2.5");
    user.Click(main.PixelSizeForm.Ok);
  }
};

TEST_F(CancelSave, EverySaveStoppedAnywhereLeavesNoFileTheFormerFilesAndTheStateAsTheyWere) {
  for (const extract_test::SaveFormCase& form : extract_test::EverySaveForm()) {
    // What a stopped save leaves is the zone held: the saves that follow write the same.
    HoldZone(form.dem);
    for (const Point point : Points) {
      // Over former files when stopped part way, into a folder without them otherwise.
      const bool former = point == Point::PartWay;
      SCOPED_TRACE(std::string(form.name) + ", " + NameOf(point) +
                   (former ? ", over former files" : ""));
      const fs::path place = folder.Path() / (std::string(form.name) + NameOf(point) +
                                              (former ? " former" : ""));
      fs::create_directories(place);
      const std::string base = (place / "zone").string();
      if (former)
        for (const std::string& suffix : form.suffixes) WriteAll(base + suffix, "former " + suffix);
      const auto files = FilesIn(folder.Path());
      const OpenedRaster raster = main;
      const State before = StateOf(main);
      user.ProgressReports.clear();

      const auto answers = [&] {
        AnswerQuestions(form);
        ScriptCancel(user, point);
      };
      if (form.dem)
        SaveDem(base, form.filterIndex, answers);
      else
        SaveImage(base, form.filterIndex, answers);

      const std::string written = base + form.suffixes[0];
      ExpectStoppedAt(user, point, "Saving " + written);
      EXPECT_TRUE(user.Messages.empty());
      EXPECT_EQ(FilesIn(folder.Path()), files);
      EXPECT_TRUE(static_cast<const OpenedRaster&>(main) == raster);
      EXPECT_TRUE(StateOf(main) == before);
      EXPECT_TRUE(user.Done());
    }
  }
}
TEST_F(CancelSave, TheSameSaveGoesThroughAfterACancel) {
  HoldZone(false);
  const std::string base = folder.File("zone");
  SaveImage(base, 1, [&] { user.CancelWorkAtReport(2); });
  EXPECT_EQ(folder.Entries(), 0u);
  SaveImage(base, 1);
  EXPECT_EQ(ReadAll(base + ".raw"), extract_test::Bytes(extract_test::ToneRows(0, 0, LongLines - 1, 0)));
  EXPECT_EQ(folder.Entries(), 2u);
  EXPECT_TRUE(user.Messages.empty());
}

// A transfer is an open, then a save: stopped in its open it changes nothing and saves
// nothing; stopped in its save it leaves no file, and the raster it opened open.
TEST_F(CancelSave, ATransferStoppedInItsOpenOrItsSaveSavesNothing) {
  const std::string image = folder.File("picture.raw");
  WriteAll(image, std::string(LongLines, '\x09'));
  WriteAll(folder.File("picture.txt"), extract_test::Crlf(std::to_string(LongLines) + "\n1\n"));
  // One byte short of its size, a file is read, not mapped: its open takes time.
  const std::string shortImage = folder.File("short.raw");
  WriteAll(shortImage, std::string(LongLines - 1, '\x09'));
  WriteAll(folder.File("short.txt"), extract_test::Crlf(std::to_string(LongLines) + "\n1\n"));
  for (const Point point : Points) {
    SCOPED_TRACE(NameOf(point));
    HoldZone(false);
    main.TransferMode = false;
    const auto files = FilesIn(folder.Path());
    const std::vector<std::uint8_t> zone = open_test::Cells(main.ExtractRows);
    const OpenedRaster raster = main;

    // Stopped in the open.
    user.Click(main.TransferForm.Image).Click(main.TransferForm.Ok);
    user.AnswerFile("OPEN IMAGE", shortImage, 1);
    ScriptCancel(user, point);
    main.Transfer();
    ExpectStoppedAt(user, point, "Reading " + shortImage);
    EXPECT_TRUE(static_cast<const OpenedRaster&>(main) == raster);
    EXPECT_EQ(open_test::Cells(main.ExtractRows), zone);
    EXPECT_FALSE(main.TransferMode);
    EXPECT_EQ(FilesIn(folder.Path()), files);

    // Stopped in the save.
    user.Click(main.TransferForm.Image).Click(main.TransferForm.Ok);
    user.AnswerFile("OPEN IMAGE", image, 1);
    user.AnswerFile(extract_test::SaveResult, folder.File("whole"), 1);
    ScriptCancel(user, point);
    main.Transfer();
    ExpectStoppedAt(user, point, "Saving " + folder.File("whole.raw"));
    EXPECT_EQ(main.SourcePath, image);
    EXPECT_EQ(FilesIn(folder.Path()), files);
    EXPECT_TRUE(user.Messages.empty());
    EXPECT_TRUE(user.Done());
  }
}

// Statistics measured for the window: told as they go, from 0 to 1, the same figures as
// measured at once; stopped anywhere, none, and the status bar says so.
TEST(CancelMeasure, StatisticsAreToldAsTheyGoAndStoppedAnywhereGiveNone) {
  open_test::Session s;
  DoubleGrid meters = DoubleGrid::Allocate({3000, 3});
  for (int line = 0; line < 3000; ++line)
    for (int column = 0; column < 3; ++column) meters[line][column] = line % 7 == 0 ? -1 : line + column;
  s.main.SourceKind = RasterKind::Dem;
  s.main.Size = {3000, 3};
  s.main.HasNoDataValue = true;
  s.main.NoDataValue = -1;
  s.main.DemRows = AltitudeRows(std::move(meters));
  const RasterValues values = OpenRasterValues(s.main);
  s.user.CursorLog.clear();

  const std::optional<MeasuredValues> measured = MeasureStatistics(s.main, values, 50, "dem.asc");
  ASSERT_TRUE(measured);
  const CellStatistics whole = StatisticsOf(values.Rows, values.NoDataCells);
  EXPECT_EQ(std::memcmp(&measured->Statistics, &whole, sizeof whole), 0);
  EXPECT_EQ(measured->Bins.Counts(),
            HistogramOf(values.Rows, values.NoDataCells, 50, whole.Minimum, whole.Maximum).Counts());
  const auto& reports = s.user.ProgressReports;
  ASSERT_GT(reports.size(), 4u);
  EXPECT_EQ(reports.front().Fraction, 0);
  EXPECT_EQ(reports.back().Fraction, 1);
  for (std::size_t i = 1; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].What, "Measuring dem.asc");
    EXPECT_GE(reports[i].Fraction, reports[i - 1].Fraction);
  }
  EXPECT_EQ(s.user.CursorLog, (std::vector<int>{platform::CursorHourGlass, platform::CursorArrow}));

  for (const Point point : Points) {
    SCOPED_TRACE(NameOf(point));
    s.user.ProgressReports.clear();
    s.user.CursorLog.clear();
    ScriptCancel(s.user, point);
    EXPECT_FALSE(MeasureStatistics(s.main, values, 50, "dem.asc"));
    ExpectStoppedAt(s.user, point, "Measuring dem.asc");
    EXPECT_EQ(s.user.Status[status_panel::Position],
              "Measuring dem.asc was cancelled: the Statistics window is as it was");
    EXPECT_EQ(s.user.CursorLog, (std::vector<int>{platform::CursorHourGlass, platform::CursorArrow}));
    EXPECT_TRUE(s.user.Messages.empty());
    s.user.Status[status_panel::Position].clear();
  }
}

}  // namespace
