#pragma once
// One run of an open command, from the file dialog to the picture: the steps that opening an
// image and opening a DEM share.
//
// Once a file is chosen, the run sets the names and captions in the state at once and shows
// the hourglass; sizes go into the state as they are read or typed; grids are read into the
// command's own grids, which it hands to the state once everything has been read. When the
// open cannot go on, Fail shows why and puts back every field the run has changed, so that the
// raster that was open before stays open, shown and consistent. The arrow comes back when the
// run ends, however it ends, once the hourglass has been shown.

#include <cstdint>
#include <string>

#include "formats/AsciiGrid.h"
#include "formats/RasterFormats.h"
#include "formats/RawRows.h"
#include "raster/RowGrid.h"

namespace platform {
struct FileDialog;
}
class TMainForm;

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

  // Shows the dialog; false when it is cancelled. Once a file is chosen (the dialog then holds
  // its name and filter index): SourceKind, FileName, SourcePath, WindowCaption and the image
  // window's CaptionText, then the hourglass.
  bool ChooseFile(platform::FileDialog& dialog, std::int32_t sourceKind);

  // For a raw raster: SourceDir and DescFileName, then NumLines and NumColumns from the
  // descriptive file or, when it is absent, from the size dialog; a size typed there goes
  // into a minimal descriptive file once the grids of that size are allocated. False, after
  // Fail, when the raw file cannot be opened, the descriptive file does not begin with two
  // integers, or the size is not one a raster can have.
  bool TakeRawNamesAndSize();

  // New zero-filled grids of NumLines × NumColumns; false, after Fail, when memory runs out
  // (the grids are then all released).
  template <typename... Grids>
  bool Allocate(Grids&... grids) {
    if ((AllocateOne(grids) && ...)) {
      WriteTypedSize();
      return true;
    }
    ((grids = {}), ...);
    FailNoMemory((CellBytes(grids) + ...));
    return false;
  }

  // Reads the raw file into the grid, line by line. A file shorter than the grid leaves its
  // missing cells at 0 and a CAUTION counts them; false, after Fail, when it cannot be read.
  template <typename Grid>
  bool ReadRaw(Grid& grid) {
    return CheckRawRead(ReadRawRows(Path(), grid, Progress()), grid.Lines(), grid.Columns());
  }

  // Takes the header of an ASCII grid just read into NumColumns, NumLines, XMin, YMin,
  // PixelSize and NoDataValue, with a CAUTION when the body was short. False, after Fail,
  // when the grid could not be read.
  bool TakeAsciiHeader(const AsciiGridRead& read);

  // The grid and size of a refused colour bitmap go into GrayRows, NumLines and NumColumns as
  // they are; the grid that was open is kept aside, to be put back if the run fails later.
  void HoldRefusedGrid(ByteGrid grid, std::int32_t lines, std::int32_t columns);

  // The picture of GrayRows in the image window, unless TransferMode is set: the window's
  // caption from CaptionText, ShowImage, then the window to the front.
  void ShowPicture();

  // An ERROR box that says why the open ends (`text` names the file), and every field the run
  // has changed put back.
  void Fail(const std::string& text);
  // A CAUTION box; the open goes on.
  void Caution(const std::string& text);

  // Tells the front end how far a long read is.
  ProgressFn Progress() const;

 private:
  // What the run may change before the raster is read, as it was when the run started.
  struct Saved {
    std::string FileName;
    std::string DescFileName;
    std::string WindowCaption;
    std::string SourceDir;
    std::string SourcePath;
    std::string CaptionText;
    std::int32_t NumLines = 0;
    std::int32_t NumColumns = 0;
    double PixelSize = 0;
    double XMin = 0;
    double YMin = 0;
    double NoDataValue = 0;
    std::int32_t DemFileType = 0;
    std::int32_t SourceKind = 0;
    bool HoldsGrayRows = false;  // GrayRows was set aside by HoldRefusedGrid
    ByteGrid GrayRows;
  };

  template <typename T>
  bool AllocateOne(RowGrid<T>& grid) {
    grid = RowGrid<T>::Allocate(Columns(), Lines());
    return static_cast<bool>(grid);
  }
  template <typename T>
  static std::size_t CellBytes(const RowGrid<T>&) {
    return sizeof(T);
  }
  const std::string& Path() const;  // SourcePath
  std::int32_t Lines() const;       // NumLines
  std::int32_t Columns() const;     // NumColumns
  bool CheckRawRead(const RawReadResult& read, std::int64_t lines, std::int64_t columns);
  // The minimal descriptive file of a size typed in the size dialog, with a CAUTION when it
  // cannot be written.
  void WriteTypedSize();
  void FailNoMemory(std::size_t cellBytes);
  void Restore();

  TMainForm& main_;
  Saved saved_;
  bool hourGlass_ = false;
  bool sizeTyped_ = false;  // the size dialog gave the size: write it once allocated
};
