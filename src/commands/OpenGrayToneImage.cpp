/*
 * Opens a gray-tone image: the dialog's filter chooses the reader, and the reader puts gray rows
 * and size in the state. An OpenRun carries the work common to the kinds of file and puts the
 * former raster back when a read fails or is stopped. A reader's Outcome steers the loop: only a
 * refused bitmap brings the dialog back.
 */
#include "commands/Commands.h"

#include "app/MainForm.h"
#include "commands/OpenRun.h"
#include "formats/AsciiGrid.h"
#include "formats/Bmp.h"
#include "formats/GdalRaster.h"
#include "formats/TextNumbers.h"

namespace {

// The kinds of image file, numbered as the filters of the OPEN IMAGE dialog.
enum class ImageFileKind { Raw = 1, Bitmap = 2, Ascii = 3, Gdal = 4 };

enum class Outcome {
  Read,     // the image is in the state
  Ended,    // the open failed and said why, or the user stopped it
  Refused,  // a colour bitmap: the dialog comes again
};

Outcome ReadRawImage(TMainForm& main, OpenRun& run) {
  // Read into a local grid, so the state takes the rows only once the size is known and the whole
  // read has succeeded.
  ByteGrid gray;
  if (!run.TakeRawNamesAndSize() || !run.ReadRaw(gray))
    return Outcome::Ended;
  main.GrayRows = std::move(gray);
  return Outcome::Read;
}

Outcome ReadBmpImage(TMainForm& main, OpenRun& run) {
  BmpReadResult read = ReadBmpFile(main.SourcePath, run.Progress());
  // Tested before the error, as a stop by the user restores the former raster without an error
  // message.
  if (run.StoppedByUser(read.Cancelled)) return Outcome::Ended;
  if (!read) {
    run.Fail(main.SourcePath + ": " + read.Error);
    return Outcome::Ended;
  }
  if (read.BitsPerPixel != 8) {
    // The refused grid and its size go into the state, and the gray rows held until then are set
    // aside in the run.
    run.HoldRefusedGrid(std::move(read.Grid), read.Size);
    main.Ui.ShowMessage("This program does not take into account RBV Bitmap",
                        platform::MessageSeverity::Caution, platform::MessageIcon::None);
    return Outcome::Refused;
  }
  main.GrayRows = std::move(read.Grid);
  main.Size = read.Size;
  return Outcome::Read;
}

Outcome ReadAsciiGridImage(TMainForm& main, OpenRun& run) {
  AsciiImageRead read =
      ReadAsciiImage(main.SourcePath, run.Progress(), run.MemoryCheckFor<std::uint8_t>());
  // Fills the size, origin, cell size and CRS from the header; the rows follow only if that
  // succeeds.
  if (!run.TakeAsciiHeader(read)) return Outcome::Ended;
  main.GrayRows = std::move(read.Grid);
  return Outcome::Read;
}

Outcome ReadGdalRasterImage(TMainForm& main, OpenRun& run) {
  GdalRead<ByteGrid> read =
      ReadGdalImage(main.SourcePath, run.Progress(), run.MemoryCheckFor<std::uint8_t>());
  if (!run.TakeGdalRead(read)) return Outcome::Ended;
  main.GrayRows = std::move(read.Grid);
  return Outcome::Read;
}

Outcome ReadImage(TMainForm& main, OpenRun& run, int filterIndex) {
  // The index comes from the dialog or from a ChosenFile and may match no enumerator; the default
  // case catches it.
  switch (static_cast<ImageFileKind>(filterIndex)) {
    case ImageFileKind::Raw: return ReadRawImage(main, run);
    case ImageFileKind::Bitmap: return ReadBmpImage(main, run);
    case ImageFileKind::Ascii: return ReadAsciiGridImage(main, run);
    case ImageFileKind::Gdal: return ReadGdalRasterImage(main, run);
    default:
      run.Fail(main.SourcePath + ": no kind of image for the filter " +
               text::FormatInt(filterIndex));
      return Outcome::Ended;
  }
}

}  // namespace

OpenOutcome OpenGrayToneImage(TMainForm& main, const ChosenFile* chosen) {
  // One run serves all rounds of the loop, so what it saved is the raster open before the first
  // dialog, not a refused bitmap.
  OpenRun run(main);
  for (;;) {
    if (!run.ChooseFile(main.OpenImageDialog, RasterKind::GrayToneImage, chosen))
      return OpenOutcome::NoFileChosen;
    const Outcome outcome = ReadImage(main, run, main.OpenImageDialog.FilterIndex);
    // After a refused file the user chooses another in the dialog.
    chosen = nullptr;
    if (outcome == Outcome::Refused) continue;
    if (outcome == Outcome::Ended)
      return run.Stopped() ? OpenOutcome::Stopped : OpenOutcome::NotOpened;
    // The result can be ignored: false comes only from stopping the shading of a DEM's relief.
    run.ShowPicture();
    return OpenOutcome::Opened;
  }
}
