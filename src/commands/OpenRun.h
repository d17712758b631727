#pragma once
// One run of an open command, from the file dialog to the picture: the steps that opening an
// image and opening a DEM share.
//
// Once a file is chosen, the run sets the names and captions in the state at once and shows
// the hourglass; sizes go into the state as they are read or typed; grids are read into the
// command's own grids, which it hands to the state once everything has been read. When the
// open cannot go on, Fail shows why and puts back all the run has changed (the OpenedRaster
// part of the state, the image window's caption and GrayRows), so that the raster that was
// open before stays open, shown and consistent; Restore does the same when the user ends the
// open in a dialog or stops its reading. The arrow comes back when the
// run ends, however it ends, once the hourglass has been shown.

#include <cstdint>
#include <memory>
#include <string>

#include "state/AppState.h"
#include "formats/AsciiGrid.h"
#include "formats/GdalRaster.h"
#include "formats/RasterFormats.h"
#include "formats/RawRows.h"
#include "platform/Bitmap.h"
#include "raster/RasterSize.h"
#include "raster/RowGrid.h"

namespace platform {
struct FileDialog;
}
class TMainForm;
struct ChosenFile;

// The folder of a file: its path without the last component and without the separator before
// it, a root folder keeping its separator ("C:\images\a.raw" gives "C:\images", "C:\a.raw"
// gives "C:\", "/a.raw" gives "/"); "" for a bare name. Both / and \ separate components.
std::string DirectoryOf(const std::string& path);

class OpenRun {
 public:
  explicit OpenRun(TMainForm& main);
  ~OpenRun();
  OpenRun(const OpenRun&) = delete;
  OpenRun& operator=(const OpenRun&) = delete;

  // Shows the dialog, unless a file was chosen without it; false when it is cancelled. Once a
  // file is chosen (the dialog then holds its name and filter index): SourceKind, FileName,
  // SourcePath, WindowCaption and the image window's CaptionText, then the hourglass.
  bool ChooseFile(platform::FileDialog& dialog, RasterKind sourceKind, const ChosenFile* chosen);

  // For a raw raster: SourceDir and DescFileName, then Size from the descriptive file or,
  // when it is absent, from the size dialog; a size typed there goes into a minimal
  // descriptive file once the raw file has been read and found to be of exactly that size.
  // False, after Fail, when the raw file cannot be opened, the descriptive file does not
  // begin with two integers, or the size is not one a raster can have.
  bool TakeRawNamesAndSize();

  // New zero-filled grids of Size, once the memory that they and the picture take together
  // has been found available; false, after Fail, when it is not or memory runs out (the
  // grids are then all released).
  template <typename... Grids>
  bool Allocate(Grids&... grids) {
    if (!HasRoomFor(GridsBytes(Size(), CellBytes(grids)...))) return false;
    if ((AllocateOne(grids) && ...)) return true;
    ((grids = {}), ...);
    FailNoMemory((CellBytes(grids) + ...));
    return false;
  }

  // What an ASCII grid's reader asks before it allocates its grid: whether grids of the
  // `Cells` types and the picture, all of the size in the header, fit in the memory available.
  template <typename... Cells>
  AsciiMemoryCheck MemoryCheckFor() const {
    return [this](RasterSize size) { return NoRoomText(size, GridsBytes(size, sizeof(Cells)...)); };
  }

  // The raw file's values in a new grid of Size: the file itself, mapped, when it holds them
  // all; otherwise read in blocks of lines into memory, once that has been found available
  // (Allocate). A file shorter than the grid leaves its missing cells at 0 and a CAUTION
  // counts them; a longer one is read as far as the grid goes, and a CAUTION gives both
  // sizes. A size typed in the size dialog that is not exactly the file's gets a CAUTION, and
  // no descriptive file. False, after Fail, when it cannot be read, or after Restore, when
  // the user stopped the reading.
  template <typename Grid>
  bool ReadRaw(Grid& grid) {
    const std::size_t valueBytes = sizeof(grid[0][0]);
    int error = 0;
    grid = Grid::MapFile(Path(), Size(), error);
    if (grid) return HasRoomFor(0) && CheckRawRead(MappedRead(), Size().Cells(), valueBytes);
    return Allocate(grid) &&
           CheckRawRead(ReadRawRows(Path(), grid, Progress()), Size().Cells(), valueBytes);
  }

  // Takes the header of an ASCII grid just read into Size, XMin, YMin, PixelSize and
  // NoDataValue, with a CAUTION when the body was short, and the text of its projection file
  // into Crs, with a CAUTION when that file is there and cannot be read. False, after Fail,
  // when the grid could not be read, or after Restore, when the user stopped the reading.
  bool TakeAsciiHeader(const AsciiGridRead& read);
  // Takes what GDAL read of a raster into Size, XMin, YMin, PixelSize, PixelSizeY, NoDataValue
  // and Crs, with a CAUTION when the raster has more bands than the one read. False, after
  // Fail, when the raster could not be read, or after Restore, when the user stopped the
  // reading.
  template <typename Cell>
  bool TakeGdalRead(const GdalRead<Cell>& read) {
    if (StoppedByUser(read.Cancelled)) return false;
    if (!read) {
      Fail(read.Error);
      return false;
    }
    TakeGdalInfo(read.Info);
    return true;
  }

  // The altitudes of the DEM read go to DemRows; its relief is shaded once it is shown.
  void TakeDem(AltitudeRows altitudes);

  // The grid and size of a refused colour bitmap go into GrayRows and Size as they are; the
  // grid that was open is kept aside, to be put back if the run fails later.
  void HoldRefusedGrid(ByteGrid grid, RasterSize size);

  // The picture of GrayRows in the image window, unless TransferMode is set: for a DEM, its
  // relief shaded into GrayRows first; the window's caption from CaptionText, the picture,
  // then the window to the front. False, after Restore (the window shows again what it
  // showed), when the user stopped the shading.
  bool ShowPicture();

  // An ERROR box that says why the open ends (`text` names the file), and every field the run
  // has changed put back.
  void Fail(const std::string& text);
  // A CAUTION box; the open goes on.
  void Caution(const std::string& text);
  // Every field the run has changed put back, without a word: the user has ended the open.
  void Restore();
  // True, after Restore, when the user stopped a read (`cancelled`).
  bool StoppedByUser(bool cancelled);
  // The user stopped a read of this run.
  bool Stopped() const { return stopped_; }

  // Tells the front end how far a long read (or other work on the file) is.
  ProgressFn Progress(const std::string& work = "Reading ") const;

 private:
  void TakeGdalInfo(const GdalRasterInfo& info);
  // GrayRows as the run found it, kept for Restore (once).
  void SetAsideGrayRows();
  // The relief of the DEM shaded into GrayRows and shown as it is shaded, what the window
  // shows first; nothing when memory runs out. False when the user stopped it.
  bool ShowReliefAsItIsShaded();
  // What the run may change before the raster is read, as it was when the run started.
  struct Saved {
    OpenedRaster Raster;
    std::string CaptionText;     // of the image window
    bool HoldsGrayRows = false;  // GrayRows was set aside by HoldRefusedGrid or TakeDem
    ByteGrid GrayRows;
    ByteGrid GrayNoData;
    bool HoldsDemRows = false;  // DemRows was set aside by TakeDem
    AltitudeRows DemRows;
    // The image window's picture and zoom, set aside while a new picture is shown as it is made.
    bool HoldsPicture = false;
    std::unique_ptr<platform::Bitmap> Picture;  // none when the window showed none
    int ZoomFactor = 1;
    std::string WindowTitle;
    std::int32_t UnitDivisor = 0;  // before the dynamic-scale dialog
  };

  template <typename T>
  bool AllocateOne(RowGrid<T>& grid) {
    grid = RowGrid<T>::Allocate(Size());
    return static_cast<bool>(grid);
  }
  template <typename T>
  static std::size_t CellBytes(const RowGrid<T>&) {
    return sizeof(T);
  }
  // The memory of grids of `size` whose cells take `cellBytes` bytes each.
  template <typename... CellSizes>
  static std::uint64_t GridsBytes(RasterSize size, CellSizes... cellBytes) {
    std::uint64_t bytes = 0;
    ((bytes = AddBytes(bytes, RowGridBytes(size, cellBytes))), ...);
    return bytes;
  }
  // "" when grids of `gridBytes` and, unless TransferMode is set, the picture of a raster of
  // `size` (and the relief of a DEM) fit in the memory available; otherwise why not.
  std::string NoRoomText(RasterSize size, std::uint64_t gridBytes) const;
  // The same for the open raster's size; false, after Fail, when they do not fit.
  bool HasRoomFor(std::uint64_t gridBytes);
  const std::string& Path() const;  // SourcePath
  RasterSize Size() const;          // of the open raster
  bool CheckRawRead(const RawReadResult& read, std::int64_t totalValues, std::size_t valueBytes);
  // What reading a raw file that is mapped whole finds: every value, and the file's length.
  RawReadResult MappedRead() const;
  // The minimal descriptive file of a size typed in the size dialog, with a CAUTION when it
  // cannot be written.
  void WriteTypedSize();
  void FailNoMemory(std::size_t cellBytes);

  TMainForm& main_;
  Saved saved_;
  bool hourGlass_ = false;
  bool sizeTyped_ = false;  // the size dialog gave the size: write it once the file matches it
  bool stopped_ = false;
};
