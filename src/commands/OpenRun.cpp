/*
 * Carries one opening from the choice of a file to its picture, and can take it back. The
 * constructor copies the description of the open raster; ChooseFile then overwrites the state, and
 * the Take functions fill in what the file says. Grids and the picture are moved into saved_ just
 * before new ones replace them, each with a flag telling that it is held. Fail and StoppedByUser
 * end in Restore, which puts back whatever is held, so after either of them a caller has only to
 * return.
 */
#include "commands/OpenRun.h"

#include <algorithm>
#include <cerrno>

#include "app/MainForm.h"
#include "commands/Commands.h"
#include "commands/ReliefPicture.h"
#include "commands/SaveFiles.h"
#include "commands/Zone.h"
#include "formats/DescriptiveFile.h"
#include "formats/ProjectionFile.h"
#include "formats/TextNumbers.h"
#include "platform/File.h"
#include "raster/Image.h"
#include "state/ReliefOfRaster.h"
#include "views/PointerInfo.h"

namespace {

constexpr const char* CaptionPrefix = " 1.- ";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// "" when the file can be opened for reading; otherwise why not.
std::string OpenError(const std::string& path) {
  if (platform::IsFolder(path)) return "cannot open " + path + ": it is a folder";
  // Opened only to learn whether it can be; the handle closes itself on return.
  const platform::UniqueFile file = platform::OpenForReading(path);
  if (!file) return FileErrorText("open", path, errno);
  return {};
}

// "7680 bytes of 240 lines and 32 columns", and " of 2-byte values" for wider values.
std::string DeclaredBytesText(RasterSize size, std::size_t valueBytes) {
  const auto width = static_cast<std::int64_t>(valueBytes);
  std::string declared = text::FormatInt(size.Cells() * width) + " bytes of " +
                         text::FormatInt(size.Lines) + " lines and " +
                         text::FormatInt(size.Columns) + " columns";
  if (width > 1) declared += " of " + text::FormatInt(width) + "-byte values";
  return declared;
}

}  // namespace

// Gives "/data" for "/data/a.raw", "data" for "data//a.raw" (repeated separators are dropped),
// "C:\" for "C:\a.bmp", and "" for a bare name.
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
  // The cast picks the OpenedRaster part of the main form, the same part that Restore assigns
  // back.
  saved_.Raster = static_cast<const OpenedRaster&>(main);
  saved_.CaptionText = main.ImageForm.CaptionText;
  // Restore does not put this one back; ShowPicture does when the shading is stopped.
  saved_.UnitDivisor = main.UnitDivisor;
}

OpenRun::~OpenRun() {
  // Done here so that each way out of an opening gives the arrow back, but only if ChooseFile set
  // the hourglass.
  if (hourGlass_) main_.Ui.SetCursor(platform::CursorArrow);
}

const std::string& OpenRun::Path() const { return main_.SourcePath; }
RasterSize OpenRun::Size() const { return main_.Size; }

bool OpenRun::ChooseFile(platform::FileDialog& dialog, RasterKind sourceKind,
                         const ChosenFile* chosen) {
  // The dialog is not run for a file already chosen, but is filled in all the same, as the callers
  // read the filter index from it.
  if (chosen) {
    dialog.FileName = chosen->Path;
    dialog.FilterIndex = chosen->FilterIndex;
  } else if (!main_.Ui.RunFileDialog(dialog)) {
    // Nothing has been changed yet, so a cancelled dialog needs no Restore here.
    return false;
  }
  // From here on the state speaks of the new file, and Path() names it.
  main_.SourceKind = sourceKind;
  main_.FileName = dialog.FileName;
  const std::string caption = CaptionPrefix + main_.FileName;
  main_.SourcePath = main_.FileName;
  main_.ImageForm.CaptionText = caption;
  main_.WindowCaption = caption;
  // Only the forms that carry them give a CRS, a no-data value or cells of a height of their own.
  main_.Crs.clear();
  main_.CrsFromProjectionFile = false;
  main_.HasNoDataValue = false;
  main_.PixelSizeY = 0;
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
  // A descriptive file that is there but cannot be used ends the opening; only an absent one leads
  // to the size dialog.
  if (description.State == DescriptiveFileRead::Status::Bad) {
    Fail(description.Error);
    return false;
  }
  if (absent) {
    main_.Ui.ShowModal(main_.ImageSizeForm);
  } else {
    main_.Size = description.Size;
  }
  if (const std::string error = CheckRasterSize(Size()); !error.empty()) {
    // A descriptive file is not written with a size that cannot be opened.
    Fail("cannot open " + Path() + " as " + error +
         (absent ? " (the size typed)" : " (the size given by " + main_.DescFileName + ")"));
    return false;
  }
  // The size typed is written once the raw file has been read and found to be of that size:
  // a size that cannot be held or that the file contradicts is not kept, and the next opening
  // asks again.
  sizeTyped_ = absent;
  return true;
}

void OpenRun::WriteTypedSize() {
  if (!sizeTyped_) return;
  // Cleared before writing, so the size is written once at most, even if the write fails.
  sizeTyped_ = false;
  // Through a temporary file, so that a failed write leaves no descriptive file that would
  // refuse the next opening.
  const FileResult saved = SaveFile(main_.DescFileName, [&](PendingFile& file) {
    return WriteMinimalDescriptiveFile(file, Size());
  });
  if (!saved.Ok)
    Caution(saved.Error + "; the size typed is used for this opening only, and will be asked " +
            "again next time");
}

void OpenRun::FailNoMemory(std::size_t cellBytes) {
  Fail("cannot open " + Path() + ": " + NoMemoryText(Size(), cellBytes));
}

// Adds to the new grid what showing it will take: the gray picture and, for a DEM, a relief of one
// byte per cell. In transfer mode nothing is shown, so only the grid counts. "" means that there
// is room.
std::string OpenRun::NoRoomText(RasterSize size, std::uint64_t gridBytes) const {
  std::uint64_t shownBytes = 0;
  if (!main_.TransferMode) {
    shownBytes = GrayPictureBytes(size);
    if (main_.SourceKind == RasterKind::Dem) shownBytes = AddBytes(shownBytes, RowGridBytes(size, 1));
  }
  return CheckMemory(size, AddBytes(gridBytes, shownBytes));
}

bool OpenRun::HasRoomFor(std::uint64_t gridBytes) {
  const std::string error = NoRoomText(Size(), gridBytes);
  if (error.empty()) return true;
  Fail("cannot open " + Path() + ": " + error);
  return false;
}

RawReadResult OpenRun::MappedRead() const {
  RawReadResult read;
  read.Opened = true;
  std::uint64_t length = 0;
  int error = 0;
  // If the length cannot be read, FileBytes keeps its initial value, and the read still counts as
  // opened.
  if (platform::FileLength(Path(), length, error)) read.FileBytes = static_cast<std::int64_t>(length);
  return read;
}

// Judges a raw read after the fact: true keeps the raster, perhaps after a caution, and false
// means that the former one is back. A file of the wrong length is not refused, only reported.
bool OpenRun::CheckRawRead(const RawReadResult& read, std::int64_t totalValues,
                           std::size_t valueBytes) {
  if (StoppedByUser(read.Cancelled)) return false;
  if (!read.Opened || !read.Error.empty()) {
    Fail(read.Error);
    return false;
  }
  const std::int64_t declaredBytes = totalValues * static_cast<std::int64_t>(valueBytes);
  // A negative FileBytes stands for an unknown length, which cannot contradict a size.
  const bool lengthKnown = read.FileBytes >= 0;
  const std::string holds = Path() + " holds " + text::FormatInt(read.FileBytes) + " bytes";
  const std::string declared = DeclaredBytesText(Size(), valueBytes);
  // For example, 240 lines and 32 columns typed for 1-byte values declare 7680 bytes; a file of
  // 7000 opens with a caution and the size is not written.
  if (sizeTyped_ && lengthKnown && read.FileBytes != declaredBytes) {
    // A typing error kept in a descriptive file would spoil every later opening.
    sizeTyped_ = false;
    std::string warning = holds + ", not the " + declared + " typed: it opens as typed, and " +
                          "no descriptive file is written";
    if (read.MissingValues > 0)
      warning += "; the " + text::FormatInt(read.MissingValues) + " missing values are 0";
    Caution(warning);
    return true;
  }
  // Reached when the size typed fits the file or the length is unknown; does nothing when the size
  // came from a descriptive file.
  WriteTypedSize();
  if (const std::string warning = ShortRawText(Path(), read, totalValues); !warning.empty())
    Caution(warning);
  else if (lengthKnown && read.FileBytes > declaredBytes)
    Caution(holds + ", more than the " + declared + " that " + main_.DescFileName +
            " gives: it is read as declared");
  return true;
}

// The reader's result is judged before anything is copied, so a stopped or failed read leaves no
// half-filled header in the state.
bool OpenRun::TakeAsciiHeader(const AsciiGridRead& read) {
  if (StoppedByUser(read.Cancelled)) return false;
  if (!read.Ok || !read.Error.empty()) {
    Fail(read.Error);
    return false;
  }
  main_.Size = read.Header.Size;
  main_.XMin = read.Header.XMin;
  main_.YMin = read.Header.YMin;
  main_.PixelSize = read.Header.PixelSize;
  main_.NoDataValue = read.Header.NoDataValue;
  // A header of five entries names no no-data value; the value is copied anyway, and this flag
  // says whether it counts.
  main_.HasNoDataValue = !read.Header.FiveEntries;
  if (const std::string warning = ShortBodyText(Path(), read); !warning.empty()) Caution(warning);
  // A projection file that cannot be used costs the grid its CRS, not its opening: the error
  // becomes a caution.
  const ProjectionFileRead projection = ReadProjectionFile(FoundProjectionFilePath(Path()));
  main_.Crs = projection.Crs;
  main_.CrsFromProjectionFile = true;
  if (!projection.Error.empty())
    Caution(projection.Error + "; the grid opens without a coordinate reference system");
  return true;
}

void OpenRun::TakeGdalInfo(const GdalRasterInfo& info) {
  main_.Size = info.Size;
  main_.XMin = info.XMin;
  main_.YMin = info.YMin;
  main_.PixelSize = info.PixelSize;
  main_.PixelSizeY = info.PixelSizeY;
  main_.NoDataValue = info.NoDataValue;
  main_.HasNoDataValue = info.HasNoData;
  main_.Crs = info.Crs;
  main_.GdalStoredBytes = info.StoredBytes;
  if (info.BandCount > 1)
    Caution(Path() + " has " + text::FormatInt(info.BandCount) + " bands; band 1 was read");
}

void OpenRun::SetAsideGrayRows() {
  // Only the first call saves. After a refused bitmap, a second one would replace the user's rows
  // with those of the bitmap.
  if (saved_.HoldsGrayRows) return;
  saved_.GrayRows = std::move(main_.GrayRows);
  saved_.GrayNoData = std::move(main_.GrayNoData);
  saved_.HoldsGrayRows = true;
}

// Call it once per run: a second call would replace the saved DemRows with those of this opening.
// The gray rows are emptied because they belong to the former raster; ShowPicture finds them
// without the new size and shades the relief.
void OpenRun::TakeDem(AltitudeRows altitudes) {
  SetAsideGrayRows();
  saved_.DemRows = std::move(main_.DemRows);
  saved_.HoldsDemRows = true;
  main_.DemRows = std::move(altitudes);
  main_.GrayRows = {};
  main_.GrayNoData = {};
}

void OpenRun::HoldRefusedGrid(ByteGrid grid, RasterSize size) {
  SetAsideGrayRows();
  main_.GrayRows = std::move(grid);
  main_.Size = size;
}

// Returns false only when the user stops the shading, after the former raster is back. Lack of
// memory for the picture still gives true, as the raster itself is open.
bool OpenRun::ShowPicture() {
  // An image has no no-data cells.
  if (main_.SourceKind != RasterKind::Dem) main_.GrayNoData = {};
  if (main_.TransferMode) {
    main_.Ui.SetStatusText(status_panel::TransferMode,
                           Path() + " is loaded for the transfer, not shown");
    return true;
  }
  platform::WindowHost* host = main_.ImageForm.Host();
  // Read before the caption is replaced, so that Restore can put the old title back.
  saved_.WindowTitle = host ? host->Caption() : "";
  if (host) host->SetCaption(main_.ImageForm.CaptionText);
  if (main_.SourceKind == RasterKind::Dem && !main_.GrayRows.HasSize(Size())) {
    if (!ShowReliefAsItIsShaded()) {
      // The unit chosen for the DEM goes with it.
      stopped_ = true;
      // Set here because Restore leaves the unit alone, and the DEM that comes back needs the one
      // it was opened with.
      main_.UnitDivisor = saved_.UnitDivisor;
      Restore();
      return false;
    }
  } else {
    main_.ImageForm.ShowGray(main_.GrayRows, Size(), Size().Lines, &main_.GrayNoData);
  }
  if (main_.Tint.Tinted()) ShowDemPicture(main_);
  if (host) host->BringToFront();
  CautionIfRasterLostCells(main_, main_.Ui);
  if (!main_.ImageForm.Bitmap())
    Caution(Path() + " is open, but there is not enough memory to show its picture");
  return true;
}

bool OpenRun::ShowReliefAsItIsShaded() {
  ByteGrid relief = ByteGrid::Allocate(Size());
  // True although nothing was shaded: false would be taken for a stop by the user and undo the
  // opening.
  if (!relief) return true;
  // What the window shows first is shaded first; the rest follows in steps, shown as each is
  // done. The picture shown before comes back if the user stops.
  saved_.ZoomFactor = main_.ImageForm.ZoomFactor;
  // Taken out of the window rather than copied; it is held until the shading is complete.
  saved_.Picture = main_.ImageForm.TakeBitmap();
  saved_.HoldsPicture = true;
  ByteGrid noData;
  // On a stop the picture is still marked as held, so the caller's Restore returns it with its
  // zoom and title. The relief is in local grids until then, and the state never sees a partial
  // one.
  if (!ShadeReliefIntoWindow(main_, relief, noData, Progress("Shading "))) return false;
  main_.GrayRows = std::move(relief);
  main_.GrayNoData = std::move(noData);
  // The new picture is complete, so the old one is freed, and a later Restore would leave the
  // window alone.
  saved_.Picture.reset();
  saved_.HoldsPicture = false;
  return true;
}

// The text must be complete before the call: after Restore, Path() names the former raster again.
void OpenRun::Fail(const std::string& text) {
  main_.Ui.ShowMessage(text, platform::MessageSeverity::Error, platform::MessageIcon::Warning);
  Restore();
}

bool OpenRun::StoppedByUser(bool cancelled) {
  if (cancelled) {
    // Tells the callers, through Stopped(), to report a stop rather than a failure; no message is
    // shown here.
    stopped_ = true;
    Restore();
  }
  return cancelled;
}

void OpenRun::Caution(const std::string& text) {
  main_.Ui.ShowMessage(text, platform::MessageSeverity::Caution, platform::MessageIcon::Warning);
}

ProgressFn OpenRun::Progress(const std::string& work) const {
  return ProgressOf(main_.Ui, work + Path());
}

void OpenRun::Restore() {
  // Copied, not moved, so a second Restore in the same run gives the same result.
  static_cast<OpenedRaster&>(main_) = saved_.Raster;
  main_.ImageForm.CaptionText = saved_.CaptionText;
  if (saved_.HoldsGrayRows) {
    main_.GrayRows = std::move(saved_.GrayRows);
    main_.GrayNoData = std::move(saved_.GrayNoData);
    // Cleared with each return, as the saved grid has been moved from and a second Restore would
    // otherwise put an empty one in the state.
    saved_.HoldsGrayRows = false;
  }
  if (saved_.HoldsDemRows) {
    main_.DemRows = std::move(saved_.DemRows);
    saved_.HoldsDemRows = false;
  }
  // Held only while a relief is being shaded; in other failures the window has kept its picture
  // and title.
  if (saved_.HoldsPicture) {
    if (platform::WindowHost* host = main_.ImageForm.Host()) host->SetCaption(saved_.WindowTitle);
    main_.ImageForm.PutBackBitmap(std::move(saved_.Picture), saved_.ZoomFactor);
    saved_.HoldsPicture = false;
  }
}
