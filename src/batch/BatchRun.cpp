#include "batch/BatchRun.h"

#include <iostream>

#include "app/MainForm.h"
#include "batch/BatchUi.h"
#include "commands/Commands.h"
#include "commands/Measure.h"
#include "formats/ProfileCsv.h"
#include "commands/Locate.h"
#include "commands/Zone.h"
#include "formats/SafeOutput.h"
#include "formats/TextNumbers.h"
#include "raster/Parallel.h"
#include "terrain/Histogram.h"
#include "terrain/Statistics.h"
#include "views/MeasureTexts.h"

namespace {

// Filter index of the image dialogs (raw, bmp, asc, and gdal when opening) and of the SAVE DEM
// dialog (m2, m4, asc, tif).
int FilterOf(const std::string& kind) {
  // One table serves several dialogs because raw and m2, bmp and m4, gdal and tif hold the same
  // positions in their own lists. Any other kind gives 3, the place of asc, so the kinds must have
  // been checked beforehand.
  if (kind == "raw" || kind == "m2") return 1;
  if (kind == "bmp" || kind == "m4") return 2;
  if (kind == "gdal" || kind == "tif") return 4;
  return 3;
}

// Filter index of the SAVE RESULT dialog: raw, bmp, asc, png, tif.
int SaveImageFilter(const std::string& kind) {
  if (kind == "png") return 4;
  if (kind == "tif") return 5;
  return FilterOf(kind);
}

// Filter index of the OPEN DEM dialog; raw2 and raw4 are "DEM Raster".
int OpenDemFilter(const std::string& kind) {
  if (kind == "m2") return static_cast<int>(DemFileKind::Integer2);
  if (kind == "m4") return static_cast<int>(DemFileKind::Integer4);
  if (kind == "asc") return static_cast<int>(DemFileKind::Ascii);
  if (kind == "gdal") return static_cast<int>(DemFileKind::Gdal);
  // The filter does not tell raw2 from raw4: both give the same index.
  return static_cast<int>(DemFileKind::Raster);
}

const char* KindName(RasterKind sourceKind) {
  switch (sourceKind) {
    case RasterKind::GrayToneImage: return "image";
    case RasterKind::Dem: return "dem";
    default: return "none";
  }
}

// The CRS on one line: each line end within it becomes a space.
std::string OneLine(std::string text) {
  // Replaces character by character, so a carriage return with a line feed becomes two spaces.
  // This keeps the output at one key per line.
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

ReliefMethod MethodNamed(const std::string& name) {
  if (name == "horn") return ReliefMethod::Horn;
  if (name == "zevenbergen-thorne") return ReliefMethod::ZevenbergenThorne;
  if (name == "multidirectional") return ReliefMethod::Multidirectional;
  if (name == "combined") return ReliefMethod::Combined;
  if (name == "igor") return ReliefMethod::Igor;
  return ReliefMethod::Standard;
}

// The options of a relief action (checked as the command line was read); those not given
// keep their defaults.
ReliefOptions ReliefOptionsOf(const BatchAction& action) {
  ReliefOptions options;
  options.Method = MethodNamed(action.Get("--method"));
  auto real = [&](const char* option, double& value) {
    if (action.Has(option)) value = *StrictReal(action.Get(option));
  };
  real("--azimuth", options.AzimuthDegrees);
  real("--altitude", options.AltitudeDegrees);
  real("--z-factor", options.ZFactor);
  real("--scale", options.Scale);
  options.ComputeEdges = action.Has("--compute-edges");
  if (action.Has("--cells-in"))
    options.CellsIn = action.Get("--cells-in") == "degrees" ? CellUnits::Degrees : CellUnits::Meters;
  return options;
}

void PrintInfo(const TMainForm& main, std::ostream& out) {
  auto real = [](double v) { return text::FormatFixed(v, 6); };
  auto whole = [](std::int64_t v) { return text::FormatInt(v); };
  // the georeference with every digit it has
  auto exact = [](double v) { return text::FormatExact(v); };
  out << "kind: " << KindName(main.SourceKind) << "\n"
      << "lines: " << whole(main.Size.Lines) << "\n"
      << "columns: " << whole(main.Size.Columns) << "\n"
      << "unit_divisor: " << whole(main.UnitDivisor) << "\n"
      << "pixel_size: " << exact(main.PixelSize) << "\n";
  // the height of a cell, where it is not its width
  if (main.CellHeight() != main.PixelSize) out << "pixel_size_y: " << exact(main.CellHeight()) << "\n";
  out << "xmin: " << exact(main.XMin) << "\n"
      << "ymin: " << exact(main.YMin) << "\n"
      << "nodata_value: " << (main.HasNoDataValue ? real(main.NoDataValue) : "") << "\n"
      << "crs: " << OneLine(main.Crs) << "\n";
  double longitude = 0;
  double latitude = 0;
  std::string why;
  if (!main.Crs.empty() && RasterCentre(main, longitude, latitude, why))
    out << "center_longitude: " << exact(longitude) << "\n"
        << "center_latitude: " << exact(latitude) << "\n";
  out
      << "zone_lines: " << whole(main.ExtractSize.Lines) << "\n"
      << "zone_columns: " << whole(main.ExtractSize.Columns) << "\n"
      << "min_altitude: " << real(main.ZoneRange.Min()) << "\n"
      << "max_altitude: " << real(main.ZoneRange.Max()) << "\n"
      << "source: " << main.SourcePath << "\n"
      << "output: " << main.OutputName << "\n";
}

// The statistics of the valid cells; without any, their count alone.
void PrintStatistics(const CellStatistics& statistics, std::ostream& out) {
  for (const MeasureLine& line : StatisticsLines(statistics)) out << line.Key << ": " << line.Value << "\n";
}

// One line a bin, after the header; the header alone when the range is that of the valid
// cells and there is none.
void PrintHistogram(const BatchAction& action, const RasterValues& values, std::ostream& out) {
  const int bins = action.Has("--bins") ? static_cast<int>(*StrictInteger(action.Get("--bins"))) : DefaultHistogramBins;
  double lower = 0;
  double upper = 0;
  out << "lower,upper,count\n";
  if (action.Has("--range")) {
    const std::vector<double> range = *RealList(action.Get("--range"));
    lower = range[0];
    upper = range[1];
  } else {
    const CellStatistics statistics = StatisticsOf(values.Rows, values.NoDataCells);
    if (statistics.ValidCells() == 0) return;
    lower = statistics.Minimum;
    upper = statistics.Maximum;
  }
  const Histogram histogram = HistogramOf(values.Rows, values.NoDataCells, bins, lower, upper);
  std::string lines;
  for (int bin = 0; bin < histogram.Bins(); ++bin)
    lines += text::FormatFixed(histogram.BinLower(bin), 6) + "," + text::FormatFixed(histogram.BinUpper(bin), 6) +
             "," + text::FormatInt(histogram.Count(bin)) + "\n";
  out << lines;
}

// The profile along the points of the operand, on standard output or into the --csv file.
void PrintProfile(TMainForm& main, const BatchAction& action, std::ostream& out) {
  const RasterValues values = ValuesToMeasure(main, false);
  if (!values) return;
  ProfileRequest request;
  request.Coordinates = *RealList(action.Operands[0]);
  request.InCells = action.Has("--cells");
  if (action.Has("--step")) request.StepMeters = *StrictReal(action.Get("--step"));
  if (action.Has("--bilinear")) request.Value = ProfileValue::Bilinear;
  const std::vector<ProfileSample> samples = MeasureProfile(main, values, request);
  if (samples.empty()) return;
  if (action.Has("--csv")) {
    SaveProfileCsv(main, action.Get("--csv"), samples);
    return;
  }
  FormatProfileCsv(samples, [&](std::string_view piece) { out << piece; });
}

// The cell of the action's point, as "key: value" lines; an ERROR when there is none.
void PrintLocation(const BatchAction& action, TMainForm& main, std::ostream& out) {
  const std::vector<double> point = *RealList(action.Operands[0]);
  const Location location = LocatePoint(main, point[0], point[1], action.Get("--srs"));
  if (!location.Error.empty()) {
    ShowError(main.Ui, location.Error);
    return;
  }
  if (!location.HasLongitudeLatitude && !main.Crs.empty())
    main.Ui.ShowMessage("no longitude and latitude: " + location.NoLongitudeLatitude,
                        platform::MessageSeverity::Caution, platform::MessageIcon::Warning);
  auto exact = [](double v) { return text::FormatExact(v); };
  out << "line: " << text::FormatInt(location.Cell.Line) << "\n"
      << "column: " << text::FormatInt(location.Cell.Column) << "\n"
      << "x: " << exact(location.X) << "\n"
      << "y: " << exact(location.Y) << "\n"
      << "longitude: " << (location.HasLongitudeLatitude ? exact(location.Longitude) : "") << "\n"
      << "latitude: " << (location.HasLongitudeLatitude ? exact(location.Latitude) : "") << "\n"
      << "altitude: " << (location.HasAltitude ? exact(location.Altitude) : "") << "\n";
}

// The zone of the action's map extent answers the extraction dialog; false after an ERROR.
bool AnswerMapExtent(const BatchAction& action, TMainForm& main, BatchUi& ui) {
  const std::vector<double> corners = *RealList(action.Get("--map"));
  const std::optional<ZoneFrame> frame = ShowZoneOfExtent(
      main, main.Ui, {corners[0], corners[1], corners[2], corners[3]}, action.Get("--srs"));
  if (frame) ui.AnswerFrame(*frame);
  return frame.has_value();
}

void Run(const BatchAction& action, TMainForm& main, BatchUi& ui, std::ostream& out) {
  ui.Begin(action);
  const std::string& name = action.Name;
  // The batch never shows a picture: opens load the raster as a transfer's opens do.
  main.TransferMode = true;
  if (name == "open-image") {
    ui.AnswerOpen(action.Operands[0], FilterOf(action.Get("--as")));
    main.OpenGrayToneImage();
  } else if (name == "open-dem") {
    ui.AnswerOpen(action.Operands[0], OpenDemFilter(action.Get("--as")));
    main.OpenDem();
  } else if (name == "extract") {
    if (action.Has("--map") && !AnswerMapExtent(action, main, ui)) return;
    main.ExtractZone();
  } else if (name == "locate") {
    PrintLocation(action, main, out);
  } else if (name == "save-image") {
    ui.AnswerSave(action.Operands[0], SaveImageFilter(action.Get("--as")));
    main.SaveExtractedImage();
  } else if (name == "save-dem") {
    ui.AnswerSave(action.Operands[0], FilterOf(action.Get("--as")));
    main.SaveDem();
  } else if (name == "transfer") {
    const bool image = action.Operands[0] == "image";
    const std::string kind = action.Get("--as");
    ui.AnswerOpen(action.Operands[1], image ? FilterOf(kind) : OpenDemFilter(kind));
    ui.AnswerSave(action.Operands[2], FilterOf(action.Get("--to")));
    main.Transfer();
  } else if (name == "relief") {
    SetReliefOptions(main, ReliefOptionsOf(action));
  } else if (name == "colors") {
    const std::string& file = action.Operands[0];
    const ColourMatch match = action.Has("--nearest") ? ColourMatch::Nearest
                              : action.Has("--exact") ? ColourMatch::Exact
                                                      : ColourMatch::Interpolated;
    if (file == "none")
      SetTintOptions(main, {});
    else
      TintWithColourFile(main, file, match, action.Has("--alpha"), action.Has("--over-relief"));
  } else if (name == "info") {
    PrintInfo(main, out);
  } else if (name == "stats") {
    if (const RasterValues values = ValuesToMeasure(main, action.Has("--zone")))
      PrintStatistics(StatisticsOf(values.Rows, values.NoDataCells), out);
  } else if (name == "histogram") {
    if (const RasterValues values = ValuesToMeasure(main, action.Has("--zone")))
      PrintHistogram(action, values, out);
  } else if (name == "profile") {
    PrintProfile(main, action, out);
  }
}

}  // namespace

int RunBatch(const BatchCommandLine& commandLine, std::ostream& out, std::ostream& err) {
  SetWorkerCount(commandLine.Threads);
  BatchUi ui(commandLine.Quiet, commandLine.Strict, out, err);
  TMainForm main(ui);
  // A GeoTIFF DEM is read where its altitudes are used: nothing to wait for at the open, and
  // only the rows a work needs are read, once it needs them.
  main.ReadGeoTiffWhereUsed = true;
  for (const BatchAction& action : commandLine.Actions) Run(action, main, ui, out);
  return 0;
}

int BatchMain(const std::vector<std::string>& args) {
  // Installed before anything else, so that it is in force before any output is written.
  RemovePendingFilesWhenInterrupted();
  std::string error;
  const auto commandLine = ParseBatchCommandLine(args, error);
  if (!commandLine) {
    std::cerr << "quarrix-batch: " << error << "\n";
    return 2;
  }
  // Help and version print on standard output and return before the form is built; if both were
  // set, help would come first.
  if (commandLine->Help) {
    std::cout << BatchHelp(commandLine->HelpTopic);
    return 0;
  }
  if (commandLine->Version) {
    std::cout << "quarrix-batch " << ProgramVersion() << "\n";
    return 0;
  }
  return RunBatch(*commandLine, std::cout, std::cerr);
}
