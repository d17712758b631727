#include "commands/OpenRun.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "app/MainForm.h"
#include "commands/SaveFiles.h"
#include "formats/DescriptiveFile.h"
#include "formats/TextNumbers.h"
#include "platform/File.h"
#include "raster/Image.h"

namespace {

constexpr const char* CaptionPrefix = " 1.- ";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// "" when the file can be opened for reading; otherwise why not.
std::string OpenError(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return "cannot open " + path + ": it is a folder";
  errno = 0;
  const platform::UniqueFile file(std::fopen(path.c_str(), "rb"));
  if (!file) return FileErrorText("open", path, errno);
  return {};
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  const std::size_t last = path.find_last_of("/\\");
  if (last == std::string::npos) return {};
  std::size_t end = last;
  while (end > 0 && IsSeparator(path[end - 1])) --end;
  // A root folder ("/", "C:\") keeps its separator.
  const bool root = end == 0 || (end == 2 && path[1] == ':');
  return path.substr(0, root ? last + 1 : end);
}

OpenRun::OpenRun(TMainForm& main) : main_(main) {
  saved_.FileName = main.FileName;
  saved_.DescFileName = main.DescFileName;
  saved_.WindowCaption = main.WindowCaption;
  saved_.SourceDir = main.SourceDir;
  saved_.SourcePath = main.SourcePath;
  saved_.CaptionText = main.ImageForm.CaptionText;
  saved_.NumLines = main.NumLines;
  saved_.NumColumns = main.NumColumns;
  saved_.PixelSize = main.PixelSize;
  saved_.XMin = main.XMin;
  saved_.YMin = main.YMin;
  saved_.NoDataValue = main.NoDataValue;
  saved_.DemFileType = main.DemFileType;
  saved_.SourceKind = main.SourceKind;
}

OpenRun::~OpenRun() {
  if (hourGlass_) main_.Ui.SetCursor(platform::CursorArrow);
}

const std::string& OpenRun::Path() const { return main_.SourcePath; }
std::int32_t OpenRun::Lines() const { return main_.NumLines; }
std::int32_t OpenRun::Columns() const { return main_.NumColumns; }

bool OpenRun::ChooseFile(platform::FileDialog& dialog, std::int32_t sourceKind) {
  if (!main_.Ui.RunFileDialog(dialog)) return false;
  main_.SourceKind = sourceKind;
  main_.FileName = dialog.FileName;
  const std::string caption = CaptionPrefix + main_.FileName;
  main_.SourcePath = main_.FileName;
  main_.ImageForm.CaptionText = caption;
  main_.WindowCaption = caption;
  main_.Ui.SetCursor(platform::CursorHourGlass);
  hourGlass_ = true;
  return true;
}

bool OpenRun::TakeRawNamesAndSize() {
  main_.SourceDir = DirectoryOf(main_.FileName);
  main_.DescFileName = DescriptiveFilePath(main_.FileName);
  // Asking the size of a file that is not there would be of no use.
  if (const std::string error = OpenError(Path()); !error.empty()) {
    Fail(error);
    return false;
  }
  const DescriptiveFileRead description = ReadDescriptiveFile(main_.DescFileName);
  const bool absent = description.State == DescriptiveFileRead::Status::Absent;
  if (description.State == DescriptiveFileRead::Status::Bad) {
    Fail(description.Error);
    return false;
  }
  if (absent) {
    main_.Ui.ShowModal(main_.ImageSizeForm);
  } else {
    main_.NumLines = description.Lines;
    main_.NumColumns = description.Columns;
  }
  if (const std::string error = CheckRasterSize(Lines(), Columns()); !error.empty()) {
    // A descriptive file is not written with a size that cannot be opened.
    Fail("cannot open " + Path() + " as " + error +
         (absent ? " (the size typed)" : " (the size given by " + main_.DescFileName + ")"));
    return false;
  }
  // The size typed is written once the grids are allocated: a size that cannot be held is
  // not kept, and the next opening asks again.
  sizeTyped_ = absent;
  return true;
}

void OpenRun::WriteTypedSize() {
  if (!sizeTyped_) return;
  sizeTyped_ = false;
  // Through a temporary file, so that a failed write leaves no descriptive file that would
  // refuse the next opening.
  const std::string error = SaveFile(main_.DescFileName, [&](const std::string& path) {
    return WriteMinimalDescriptiveFile(path, Lines(), Columns());
  });
  if (!error.empty())
    Caution(error + "; the size typed is used for this opening only, and will be asked " +
            "again next time");
}

void OpenRun::FailNoMemory(std::size_t cellBytes) {
  Fail("cannot open " + Path() + ": " + NoMemoryText(Lines(), Columns(), cellBytes));
}

bool OpenRun::CheckRawRead(const RawReadResult& read, std::int64_t lines, std::int64_t columns) {
  if (!read.Opened || !read.Error.empty()) {
    Fail(read.Error);
    return false;
  }
  if (const std::string warning = ShortRawText(Path(), read, lines * columns); !warning.empty())
    Caution(warning);
  return true;
}

bool OpenRun::TakeAsciiHeader(const AsciiGridRead& read) {
  if (!read.Ok || !read.Error.empty()) {
    Fail(read.Error);
    return false;
  }
  main_.NumColumns = read.Header.Columns;
  main_.NumLines = read.Header.Lines;
  main_.XMin = read.Header.XMin;
  main_.YMin = read.Header.YMin;
  main_.PixelSize = read.Header.PixelSize;
  main_.NoDataValue = read.Header.NoDataValue;
  if (const std::string warning = ShortBodyText(Path(), read); !warning.empty()) Caution(warning);
  return true;
}

void OpenRun::HoldRefusedGrid(ByteGrid grid, std::int32_t lines, std::int32_t columns) {
  if (!saved_.HoldsGrayRows) {
    saved_.GrayRows = std::move(main_.GrayRows);
    saved_.HoldsGrayRows = true;
  }
  main_.GrayRows = std::move(grid);
  main_.NumLines = lines;
  main_.NumColumns = columns;
}

void OpenRun::ShowPicture() {
  if (main_.TransferMode) return;
  platform::WindowHost* host = main_.ImageForm.Host();
  {
    const IMAGE picture = GrayImageOf(main_.GrayRows, Columns(), Lines());
    if (host) host->SetCaption(main_.ImageForm.CaptionText);
    main_.ImageForm.ShowImage(picture);
  }
  if (host) host->BringToFront();
  if (!main_.ImageForm.Bitmap())
    Caution(Path() + " is open, but there is not enough memory to show its picture");
}

void OpenRun::Fail(const std::string& text) {
  main_.Ui.ShowMessage(text, platform::MessageSeverity::Error, platform::MessageIcon::Warning,
                       true);
  Restore();
}

void OpenRun::Caution(const std::string& text) {
  main_.Ui.ShowMessage(text, platform::MessageSeverity::Caution, platform::MessageIcon::Warning,
                       true);
}

ProgressFn OpenRun::Progress() const {
  platform::Ui& ui = main_.Ui;
  std::string what = "Reading " + Path();
  return [&ui, what = std::move(what)](double fraction) { ui.Progress(what, fraction); };
}

void OpenRun::Restore() {
  main_.FileName = saved_.FileName;
  main_.DescFileName = saved_.DescFileName;
  main_.WindowCaption = saved_.WindowCaption;
  main_.SourceDir = saved_.SourceDir;
  main_.SourcePath = saved_.SourcePath;
  main_.ImageForm.CaptionText = saved_.CaptionText;
  main_.NumLines = saved_.NumLines;
  main_.NumColumns = saved_.NumColumns;
  main_.PixelSize = saved_.PixelSize;
  main_.XMin = saved_.XMin;
  main_.YMin = saved_.YMin;
  main_.NoDataValue = saved_.NoDataValue;
  main_.DemFileType = saved_.DemFileType;
  main_.SourceKind = saved_.SourceKind;
  if (saved_.HoldsGrayRows) {
    main_.GrayRows = std::move(saved_.GrayRows);
    saved_.HoldsGrayRows = false;
  }
}
