#include "formats/GdalRaster.h"

namespace {

// What reading through GDAL gives when GDAL is not there, `why` saying so.
template <typename Grid>
GdalRead<Grid> WithoutGdal(const std::string& path, const std::string& why) {
  GdalRead<Grid> result;
  result.Error = path + ": " + why;
  return result;
}

}  // namespace

#ifdef QUARRIX_HAVE_GDAL

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "formats/DemUnits.h"
#include "formats/SafeOutput.h"
#include "formats/TextNumbers.h"
#include "formats/TiffTiles.h"
#include "geo/GdalLibrary.h"
#include "platform/File.h"
#include "raster/Parallel.h"

namespace {

const gdal::Library& Gdal() { return gdal::Functions(); }
using gdal::QuietErrors;


// A deleter returns nothing, so WriteGeoTiffDem finds a failed close through GDAL's last error
// instead.
struct DatasetCloser {
  void operator()(void* dataset) const { Gdal().GDALClose(dataset); }
};
using Dataset = std::unique_ptr<void, DatasetCloser>;

// Must run before a dataset is opened or a driver is looked up by name. call_once keeps two
// threads from registering at the same time.
void RegisterDrivers() {
  static std::once_flag registered;
  std::call_once(registered, [] { Gdal().GDALAllRegister(); });
}

// The corner and cell sizes from the geotransform (x of the top-left corner, cell width,
// row rotation, y of the top-left corner, column rotation, cell height, negative going down).
std::string TakeGeotransform(GDALDatasetH dataset, GdalRasterInfo& info, bool required) {
  double transform[6] = {};
  if (Gdal().GDALGetGeoTransform(dataset, transform) != CE_None)
    return required ? "it has no geotransform, so its corner and cell size are unknown" : "";
  if (transform[2] != 0 || transform[4] != 0)
    return "its geotransform is rotated; only north-up rasters are read";
  if (!(transform[1] > 0) || !(transform[5] < 0))
    return "its geotransform is not north-up: its cells are " + text::FormatFixed(transform[1], 6) +
           " wide and " + text::FormatFixed(transform[5], 6) +
           " high, where north-up cells have a width above 0 and a height below 0";
  info.PixelSize = transform[1];
  info.PixelSizeY = -transform[5];
  info.XMin = transform[0];
  info.YMin = transform[3] + transform[5] * info.Size.Lines;
  return {};
}

// The width of the stored form that holds every value of the type (see GdalRasterInfo).
int StoredBytesOf(GDALDataType type) {
  // Signed 16-bit values need the 4-byte form because the 2-byte one is unsigned and cannot hold
  // -5. Types not listed, reals among them, give 0.
  switch (type) {
    case GDT_Byte:
    case GDT_UInt16: return 2;
    case GDT_Int16:
    case GDT_Int32: return 4;
    default: return 0;
  }
}

template <typename Cell>
constexpr GDALDataType TypeOf() {
  if constexpr (std::is_same_v<Cell, std::uint8_t>) return GDT_Byte;
  if constexpr (std::is_same_v<Cell, float>) return GDT_Float32;
  return GDT_Float64;
}

// A setting of GDAL's for what this thread does while this lives.
class ThreadOption {
 public:
  ThreadOption(const char* name, const char* value) : name_(name) {
    Gdal().CPLSetThreadLocalConfigOption(name, value);
  }
  ~ThreadOption() { Gdal().CPLSetThreadLocalConfigOption(name_, nullptr); }
  ThreadOption(const ThreadOption&) = delete;
  ThreadOption& operator=(const ThreadOption&) = delete;

 private:
  const char* name_;
};

// A rectangle of band 1 read at once: whole blocks of the file (tiles or strips), so that no
// block is decoded for two of them.
struct BandPiece {
  int FirstLine = 0;
  int EndLine = 0;
  int FirstColumn = 0;
  int EndColumn = 0;
};

// The pieces of a band of `size` in blocks of `blockSize`, line after line of pieces: enough of
// them that `workers` share them evenly, of whole blocks, and of at least 64 lines where the
// blocks are strips of a few lines.
std::vector<BandPiece> BandPieces(RasterSize size, RasterSize blockSize, int workers) {
  const int blockLines = std::clamp(blockSize.Lines, 1, size.Lines);
  const int blockColumns = std::clamp(blockSize.Columns, 1, size.Columns);
  const int pieceLines = blockLines * ((64 + blockLines - 1) / blockLines);
  const int pieceRows = (size.Lines + pieceLines - 1) / pieceLines;
  const int blocksAcross = (size.Columns + blockColumns - 1) / blockColumns;
  const int groups = std::clamp((8 * workers + pieceRows - 1) / pieceRows, 1, blocksAcross);
  std::vector<BandPiece> pieces;
  pieces.reserve(static_cast<std::size_t>(pieceRows) * static_cast<std::size_t>(groups));
  for (int line = 0; line < size.Lines; line += pieceLines)
    for (int group = 0; group < groups; ++group) {
      const auto columnAt = [&](int g) {
        return std::min(size.Columns, static_cast<int>(static_cast<long long>(blocksAcross) * g / groups) *
                                          blockColumns);
      };
      pieces.push_back({line, std::min(size.Lines, line + pieceLines), columnAt(group),
                        group + 1 == groups ? size.Columns : columnAt(group + 1)});
    }
  return pieces;
}

// Datasets of one file, one for each worker that reads it: a dataset of GDAL's is used by one
// thread at a time.
class DatasetPool {
 public:
  explicit DatasetPool(const std::string& path) : path_(path) {}

  // A dataset of the file, opened by the GeoTIFF driver; none when it cannot be opened. Its
  // uncompressed blocks go straight from the file into the cells, never through GDAL's cache.
  Dataset Take() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!free_.empty()) {
        Dataset dataset = std::move(free_.back());
        free_.pop_back();
        return dataset;
      }
    }
    const char* const drivers[] = {"GTiff", nullptr};
    const ThreadOption directReads("GTIFF_DIRECT_IO", "YES");
    return Dataset(Gdal().GDALOpenEx(path_.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers, nullptr, nullptr));
  }

  void Give(Dataset dataset) {
    const std::lock_guard<std::mutex> lock(mutex_);
    free_.push_back(std::move(dataset));
  }

 private:
  std::string path_;
  std::mutex mutex_;
  std::vector<Dataset> free_;
};

// How the cells of band 1 come into the grid: their scale and offset.
struct BandCells {
  double Scale = 1;
  double Offset = 0;

  // The scale and offset applied to `count` cells read as they are stored.
  template <typename Cell>
  void Apply(Cell* cells, int count) const {
    if (Scale == 1 && Offset == 0) return;
    for (int i = 0; i < count; ++i) cells[i] = static_cast<Cell>(cells[i] * Scale + Offset);
  }
};

// The cells of `piece` from band 1 into the grid, scaled; false when GDAL cannot read them.
// The blocks read are dropped from GDAL's cache, which would otherwise hold them as long as the
// file is open.
template <typename Cell>
bool ReadPiece(GDALRasterBandH band, const BandPiece& piece, const BandCells& cells, RowGrid<Cell>& grid) {
  const int columns = piece.EndColumn - piece.FirstColumn;
  const int lines = piece.EndLine - piece.FirstLine;
  Cell* first = grid[static_cast<std::size_t>(piece.FirstLine)] + piece.FirstColumn;
  const auto lineSpace = static_cast<GSpacing>(grid.Columns()) * static_cast<GSpacing>(sizeof(Cell));
  const bool read = Gdal().GDALRasterIOEx(band, GF_Read, piece.FirstColumn, piece.FirstLine, columns, lines, first,
                                          columns, lines, TypeOf<Cell>(), sizeof(Cell), lineSpace,
                                          nullptr) == CE_None;
  Gdal().GDALFlushRasterCache(band);
  if (!read) return false;
  for (int line = piece.FirstLine; line < piece.EndLine; ++line)
    cells.Apply(grid[static_cast<std::size_t>(line)] + piece.FirstColumn, columns);
  return true;
}

// The pieces of one step on the workers, each with a dataset of its own from `pool`; the
// index of the first piece that could not be read, or pieces.size().
template <typename Cell>
std::size_t ReadPiecesOnWorkers(DatasetPool& pool, const std::vector<BandPiece>& pieces, std::size_t first,
                                std::size_t end, const BandCells& cells, RowGrid<Cell>& grid) {
  std::vector<char> failed(end - first, 0);
  ForEachRowBand(
      static_cast<int>(end - first),
      [&](int a, int b) {
        const QuietErrors quiet;
        Dataset dataset = pool.Take();
        GDALRasterBandH band = dataset ? Gdal().GDALGetRasterBand(dataset.get(), 1) : nullptr;
        for (int i = a; i < b; ++i)
          failed[static_cast<std::size_t>(i)] = !band || !ReadPiece(band, pieces[first + i], cells, grid);
        if (dataset) pool.Give(std::move(dataset));
      },
      1);
  const auto bad = std::find(failed.begin(), failed.end(), 1);
  return bad == failed.end() ? pieces.size() : first + static_cast<std::size_t>(bad - failed.begin());
}

// Band 1 of a raster opened, and how its cells come into a grid.
struct OpenedBand {
  Dataset File;
  GDALRasterBandH Band = nullptr;
  GDALDataType Type = GDT_Unknown;
  BandCells Cells;
};

// Opens the raster and takes what lies around its cells into `info`; "" or why not.
std::string OpenBandOne(const std::string& path, bool isDem, OpenedBand& opened, GdalRasterInfo& info) {
  opened.File.reset(Gdal().GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
  if (!opened.File) return QuietErrors::Last("GDAL does not read it as a raster");
  GDALDatasetH dataset = opened.File.get();
  info.BandCount = Gdal().GDALGetRasterCount(dataset);
  if (info.BandCount < 1) return "it has no raster band";
  info.Size = {Gdal().GDALGetRasterYSize(dataset), Gdal().GDALGetRasterXSize(dataset)};
  if (info.Size.Lines <= 0 || info.Size.Columns <= 0) return "it holds no cells";
  if (std::string problem = TakeGeotransform(dataset, info, isDem); !problem.empty()) return problem;
  opened.Band = Gdal().GDALGetRasterBand(dataset, 1);
  opened.Type = Gdal().GDALGetRasterDataType(opened.Band);
  if (!isDem && opened.Type != GDT_Byte)
    return std::string("band 1 holds ") + Gdal().GDALGetDataTypeName(opened.Type) +
           " values, not the bytes of a gray-tone image";
  if (const char* wkt = Gdal().GDALGetProjectionRef(dataset); wkt) info.Crs = wkt;
  int hasScale = 0;
  int hasOffset = 0;
  opened.Cells.Scale = isDem ? Gdal().GDALGetRasterScale(opened.Band, &hasScale) : 1;
  opened.Cells.Offset = isDem ? Gdal().GDALGetRasterOffset(opened.Band, &hasOffset) : 0;
  int hasNoData = 0;
  const double noData = Gdal().GDALGetRasterNoDataValue(opened.Band, &hasNoData);
  info.HasNoData = hasNoData != 0;
  if (info.HasNoData) info.NoDataValue = noData * opened.Cells.Scale + opened.Cells.Offset;
  if (isDem && opened.Cells.Scale == 1 && opened.Cells.Offset == 0) info.StoredBytes = StoredBytesOf(opened.Type);
  return {};
}

// A number GDAL gives as text; none when there is no text or it is not a whole number.
std::optional<std::uint64_t> WholeNumber(const char* text) {
  if (!text) return std::nullopt;
  std::uint64_t number = 0;
  const char* end = text + std::strlen(text);
  const auto [stop, failure] = std::from_chars(text, end, number);
  if (failure != std::errc() || stop != end) return std::nullopt;
  return number;
}

// Band 1 of an uncompressed GeoTIFF mapped into memory, its altitudes computed from the cells
// of its blocks where they are read: nothing is read at the open, and the pages read are the
// system's cache of the file.
class MappedBand final : public AltitudeFile {
 public:
  // The band of `size` in blocks of `blockSize` (tiles, or strips as wide as the band), of
  // cells of `type`, in the file's byte order, which is the machine's.
  MappedBand(RasterSize size, RasterSize blockSize, GDALDataType type, const BandCells& cells)
      : size_(size), blockSize_(blockSize), type_(type), cellBytes_(Gdal().GDALGetDataTypeSizeBytes(type)),
        cells_(cells), blocksAcross_((size.Columns + blockSize.Columns - 1) / blockSize.Columns) {}

  // Maps the file and finds its blocks, which must all lie within it; false when the band
  // cannot be read so.
  bool Map(const std::string& path, GDALRasterBandH band) {
    std::uint64_t length = 0;
    int error = 0;
    if (cellBytes_ <= 0 || !platform::FileLength(path, length, error) || length < 8 ||
        !file_.Map(path, length, error))
      return false;
    const auto* header = file_.Data();
    const bool littleEndian = header[0] == 'I' && header[1] == 'I';
    if (littleEndian != (std::endian::native == std::endian::little)) return false;
    const int blocksDown = (size_.Lines + blockSize_.Lines - 1) / blockSize_.Lines;
    offsets_.reserve(static_cast<std::size_t>(blocksDown) * static_cast<std::size_t>(blocksAcross_));
    for (int down = 0; down < blocksDown; ++down)
      for (int across = 0; across < blocksAcross_; ++across) {
        const std::string block = text::FormatInt(across) + "_" + text::FormatInt(down);
        const auto offset = WholeNumber(Gdal().GDALGetMetadataItem(band, ("BLOCK_OFFSET_" + block).c_str(), "TIFF"));
        const auto bytes = WholeNumber(Gdal().GDALGetMetadataItem(band, ("BLOCK_SIZE_" + block).c_str(), "TIFF"));
        // The last strip may hold only the lines left.
        const int lines = std::min(blockSize_.Lines, size_.Lines - down * blockSize_.Lines);
        const std::uint64_t needed = (static_cast<std::uint64_t>(lines - 1) * static_cast<std::uint64_t>(blockSize_.Columns) +
                                      static_cast<std::uint64_t>(blockSize_.Columns)) *
                                     static_cast<std::uint64_t>(cellBytes_);
        if (!offset || !bytes || *offset == 0 || *bytes < needed || *offset > length || *bytes > length - *offset)
          return false;
        offsets_.push_back(*offset);
      }
    return true;
  }

  void ReadRow(int line, int firstColumn, int count, double* meters) const override {
    const int down = line / blockSize_.Lines;
    const auto lineInBlock = static_cast<std::size_t>(line % blockSize_.Lines);
    for (int column = firstColumn; column < firstColumn + count;) {
      const int across = column / blockSize_.Columns;
      const int end = std::min(firstColumn + count, (across + 1) * blockSize_.Columns);
      const std::size_t cell = lineInBlock * static_cast<std::size_t>(blockSize_.Columns) +
                               static_cast<std::size_t>(column - across * blockSize_.Columns);
      const std::uint8_t* cells =
          file_.Data() + offsets_[static_cast<std::size_t>(down) * static_cast<std::size_t>(blocksAcross_) +
                                  static_cast<std::size_t>(across)] +
          cell * static_cast<std::size_t>(cellBytes_);
      double* into = meters + (column - firstColumn);
      const int length = end - column;
      switch (type_) {
        case GDT_Byte: Widen<std::uint8_t>(cells, length, into); break;
        case GDT_UInt16: Widen<std::uint16_t>(cells, length, into); break;
        case GDT_Int16: Widen<std::int16_t>(cells, length, into); break;
        case GDT_UInt32: Widen<std::uint32_t>(cells, length, into); break;
        case GDT_Int32: Widen<std::int32_t>(cells, length, into); break;
        case GDT_Float32: Widen<float>(cells, length, into); break;
        default: Widen<double>(cells, length, into); break;
      }
      cells_.Apply(into, length);
      column = end;
    }
  }

  bool LostCells() const override { return file_.WasCut(); }

  // Whether cells of `type` are read so.
  static bool Reads(GDALDataType type) {
    switch (type) {
      case GDT_Byte:
      case GDT_UInt16:
      case GDT_Int16:
      case GDT_UInt32:
      case GDT_Int32:
      case GDT_Float32:
      case GDT_Float64: return true;
      default: return false;
    }
  }

 private:
  // `count` cells of type Cell, at any alignment, as doubles.
  template <typename Cell>
  static void Widen(const std::uint8_t* bytes, int count, double* into) {
    Cell cells[256];
    for (int done = 0; done < count;) {
      const int piece = std::min(count - done, 256);
      std::memcpy(cells, bytes + static_cast<std::size_t>(done) * sizeof(Cell), static_cast<std::size_t>(piece) * sizeof(Cell));
      VECTOR_LOOP
      for (int i = 0; i < piece; ++i) into[done + i] = static_cast<double>(cells[i]);
      done += piece;
    }
  }

  RasterSize size_;
  RasterSize blockSize_;
  GDALDataType type_;
  int cellBytes_ = 0;
  BandCells cells_;
  int blocksAcross_ = 0;
  platform::FileMapping file_;
  std::vector<std::uint64_t> offsets_;  // of the blocks in the file, row of blocks after row
};

// Band 1 of the file opened mapped into memory, when it may be read so: a GeoTIFF whose blocks
// are stored uncompressed, in the machine's byte order, and all lie within the file, so that
// no later read meets a damaged block (which the read of the whole band names as the file is
// opened). None otherwise.
std::shared_ptr<const AltitudeFile> MapBandOne(const std::string& path, const OpenedBand& opened, RasterSize size) {
  GDALDatasetH dataset = opened.File.get();
  const char* driver = Gdal().GDALGetDriverShortName(Gdal().GDALGetDatasetDriver(dataset));
  if (!driver || std::string(driver) != "GTiff" || !MappedBand::Reads(opened.Type)) return nullptr;
  for (const char* item : {"COMPRESSION", "NBITS", "PIXELTYPE"})
    if (Gdal().GDALGetMetadataItem(dataset, item, "IMAGE_STRUCTURE") ||
        Gdal().GDALGetMetadataItem(opened.Band, item, "IMAGE_STRUCTURE"))
      return nullptr;
  const char* interleave = Gdal().GDALGetMetadataItem(dataset, "INTERLEAVE", "IMAGE_STRUCTURE");
  if (Gdal().GDALGetRasterCount(dataset) > 1 && (!interleave || std::string(interleave) != "BAND")) return nullptr;
  RasterSize blockSize;
  Gdal().GDALGetBlockSize(opened.Band, &blockSize.Columns, &blockSize.Lines);
  if (blockSize.Lines <= 0 || blockSize.Columns <= 0)
    return nullptr;
  auto band = std::make_shared<MappedBand>(size, blockSize, opened.Type, opened.Cells);
  if (!band->Map(path, opened.Band)) return nullptr;
  return band;
}

// The cells of the band opened into a new grid of `size`; no grid when it cannot be read, with
// `error` set (naming the file), or when the user stopped the read, with `cancelled` set.
template <typename Cell>
RowGrid<Cell> ReadCells(const std::string& path, OpenedBand& opened, RasterSize size, const ProgressFn& progress,
                        std::string& error, bool& cancelled) {
  RowGrid<Cell> grid = RowGrid<Cell>::Allocate(size);
  if (!grid) {
    error = path + ": not enough memory for its cells";
    return grid;
  }
  // A GeoTIFF's blocks are read on all the workers, each with a dataset of its own; other
  // drivers may have to read a file from its start to reach a line, and read on this thread.
  RasterSize blockSize;
  Gdal().GDALGetBlockSize(opened.Band, &blockSize.Columns, &blockSize.Lines);
  const char* driver = Gdal().GDALGetDriverShortName(Gdal().GDALGetDatasetDriver(opened.File.get()));
  const bool onWorkers = driver && std::string(driver) == "GTiff";
  const std::vector<BandPiece> pieces = BandPieces(size, blockSize, onWorkers ? WorkerCount() : 1);
  DatasetPool pool(path);
  ProgressStep step(progress, size.Lines);
  // Steps of a few pieces for each worker, and at least two, so that the read tells how far it is.
  const std::size_t piecesPerStep =
      std::min(static_cast<std::size_t>(4 * WorkerCount()), (pieces.size() + 1) / 2);
  std::size_t firstUnread = 0;
  while (firstUnread < pieces.size() && !step.Stopped()) {
    const std::size_t end = std::min(pieces.size(), firstUnread + piecesPerStep);
    std::size_t failed = pieces.size();
    if (onWorkers) {
      failed = ReadPiecesOnWorkers(pool, pieces, firstUnread, end, opened.Cells, grid);
    } else {
      for (std::size_t i = firstUnread; i < end && failed == pieces.size(); ++i)
        if (!ReadPiece(opened.Band, pieces[i], opened.Cells, grid)) failed = i;
    }
    if (failed != pieces.size()) {
      firstUnread = failed;
      break;
    }
    firstUnread = end;
    step.Done(pieces[end - 1].EndColumn == size.Columns ? pieces[end - 1].EndLine : pieces[end - 1].FirstLine);
  }
  if (firstUnread < pieces.size() && !step.Stopped()) {
    // A piece could not be read: the lines from its first, one after the other, so that the
    // message names the first line that cannot be read and GDAL's words are those of its
    // usual reads.
    for (int line = pieces[firstUnread].FirstLine; line < size.Lines && !step.Stopped(); ++line) {
      if (!ReadPiece(opened.Band, {line, line + 1, 0, size.Columns}, opened.Cells, grid)) {
        // What happened to the user's file first; GDAL's own words as the detail.
        error = "cannot read " + path + ": the file is damaged or ends early (line " + text::FormatInt(line + 1) +
                ")\nGDAL: " + QuietErrors::Last("it gave no reason");
        return {};
      }
      step.Done(line + 1);
    }
  }
  if (!step.Finish()) {
    cancelled = true;
    return {};
  }
  return grid;
}

// Band 1 read as `readCells(opened, info, error, cancelled)` reads it, into Grid.
template <typename Grid, typename ReadGrid>
GdalRead<Grid> ReadBandOne(const std::string& path, const AsciiMemoryCheck& memoryCheck, bool isDem,
                           const ReadGrid& readCells) {
  GdalRead<Grid> result;
  RegisterDrivers();
  const QuietErrors quiet;
  OpenedBand opened;
  if (std::string problem = OpenBandOne(path, isDem, opened, result.Info); !problem.empty()) {
    result.Error = path + ": " + problem;
    return result;
  }
  if (memoryCheck)
    if (const std::string problem = memoryCheck(result.Info.Size); !problem.empty()) {
      result.Error = path + ": " + problem;
      return result;
    }
  result.Grid = readCells(opened, result.Info, result.Error, result.Cancelled);
  return result;
}

struct SpatialReferenceReleaser {
  void operator()(void* reference) const { Gdal().OSRDestroySpatialReference(reference); }
};
using SpatialReference = std::unique_ptr<void, SpatialReferenceReleaser>;

// No sidecar (.aux.xml) beside the file while it is written: what the file holds is in its tags.
class NoSidecars : ThreadOption {
 public:
  NoSidecars() : ThreadOption("GDAL_PAM_ENABLED", "NO") {}
};

// Has to agree with the buffers in WriteRows: unsigned 16-bit for 2, signed 32-bit for 4, doubles
// for anything else.
GDALDataType StoredType(int storedBytes) {
  if (storedBytes == 2) return GDT_UInt16;
  if (storedBytes == 4) return GDT_Int32;
  return GDT_Float64;
}

// The corner, cell size and CRS; "" or why not.
std::string PlaceGeoTiff(GDALDatasetH dataset, RasterSize size, const GeoTiffPlace& place) {
  const double height = CellHeightOf(place.PixelSize, place.PixelSizeY);
  double transform[6] = {place.XMin, place.PixelSize, 0, place.YMin + height * size.Lines, 0, -height};
  if (Gdal().GDALSetGeoTransform(dataset, transform) != CE_None)
    return QuietErrors::Last("its corner and cell size cannot be set");
  if (place.Crs.empty()) return {};
  SpatialReference reference(Gdal().OSRNewSpatialReference(nullptr));
  if (gdal::TakeCrs(reference.get(), place.Crs, place.CrsFromProjectionFile) != OGRERR_NONE)
    return "GDAL does not take its coordinate reference system: " + place.Crs;
  if (Gdal().GDALSetSpatialRef(dataset, reference.get()) != CE_None)
    return QuietErrors::Last("its coordinate reference system cannot be set");
  return {};
}

// The georeference and the band's no-data value and scale; "" or why not.
std::string DescribeGeoTiff(GDALDatasetH dataset, RasterSize size, const GeoTiffLayout& layout) {
  if (std::string problem = PlaceGeoTiff(dataset, size, layout); !problem.empty()) return problem;
  GDALRasterBandH band = Gdal().GDALGetRasterBand(dataset, 1);
  const bool integers = layout.StoredBytes != 0;
  if (layout.HasNoData) {
    const double noData =
        !integers ? layout.NoDataValue
        : layout.StoredBytes == 2 ? MetersToStored16(layout.NoDataValue, layout.UnitDivisor)
                                  : MetersToStored32(layout.NoDataValue, layout.UnitDivisor);
    if (Gdal().GDALSetRasterNoDataValue(band, noData) != CE_None)
      return QuietErrors::Last("its no-data value cannot be set");
  }
  if (integers && layout.UnitDivisor != 1 &&
      Gdal().GDALSetRasterScale(band, 1.0 / layout.UnitDivisor) != CE_None)
    return QuietErrors::Last("the unit of its values cannot be set");
  return {};
}

// The rows into the band, as reals or as the stored integers; `cancelled` once the user
// stopped the write.
std::string WriteRows(GDALRasterBandH band, const AltitudeRows& grid, const GeoTiffLayout& layout,
                      const ProgressFn& progress, bool& cancelled) {
  const int columns = grid.Columns();
  // Room lent to Row for each line; the values are to be read through the pointer Row returns, not
  // from here.
  std::vector<double> meters(static_cast<std::size_t>(columns));
  const GDALDataType type = StoredType(layout.StoredBytes);
  // Only the buffer of the chosen width gets any cells; for reals both stay empty.
  std::vector<std::uint16_t> stored16(layout.StoredBytes == 2 ? columns : 0);
  std::vector<std::int32_t> stored32(layout.StoredBytes == 4 ? columns : 0);
  ProgressStep step(progress, grid.Lines());
  for (int line = 0; line < grid.Lines() && !step.Stopped(); ++line) {
    const double* row = grid.Row(line, meters.data());
    // GDALRasterIO takes one non-const pointer for both directions; with GF_Write it only reads
    // from it, so the grid is not changed.
    void* cells = const_cast<double*>(row);
    if (layout.StoredBytes == 2) {
      MetersToStoredRow(row, stored16.size(), layout.UnitDivisor, stored16.data());
      cells = stored16.data();
    } else if (layout.StoredBytes == 4) {
      MetersToStoredRow(row, stored32.size(), layout.UnitDivisor, stored32.data());
      cells = stored32.data();
    }
    // `type` describes the buffer and is also the type the band was created with, so `cells` must
    // point at elements of exactly that type.
    if (Gdal().GDALRasterIO(band, GF_Write, 0, line, columns, 1, cells, columns, 1, type, 0, 0) != CE_None)
      return QuietErrors::Last("line " + text::FormatInt(line + 1) + " cannot be written");
    step.Done(line + 1);
  }
  // A stopped write also returns "", so the caller has to look at `cancelled` as well as at the
  // text.
  cancelled = !step.Finish();
  return {};
}

}  // namespace

// Asking does not load the library: the dialogs that offer GDAL's forms are made at every
// start.
bool GdalBuiltIn() { return true; }

namespace {

// What a GeoTIFF is made of: its size, bands, cell type and creation options; what is set
// on it before its cells (`describe`) and how its cells are written (`writeCells`, which sets
// `cancelled` once the user stopped it). Both give "" or why not.
struct GeoTiffWrite {
  RasterSize Size;
  int Bands = 1;
  GDALDataType Type = GDT_Byte;
  std::vector<std::string> Options;
  std::function<std::string(GDALDatasetH)> Describe;
  std::function<std::string(GDALDatasetH, bool& cancelled)> WriteCells;
};

// The GeoTIFF created under `name` and described; none, with `problem` set, when it cannot be.
Dataset CreateGeoTiff(const std::string& name, const GeoTiffWrite& write, std::string& problem) {
  GDALDriverH driver = Gdal().GDALGetDriverByName("GTiff");
  if (!driver) {
    problem = "GDAL has no GeoTIFF driver";
    return {};
  }
  std::vector<char*> options;
  for (const std::string& option : write.Options) options.push_back(const_cast<char*>(option.c_str()));
  options.push_back(nullptr);
  Dataset dataset(Gdal().GDALCreate(driver, name.c_str(), write.Size.Columns, write.Size.Lines, write.Bands,
                                    write.Type, options.data()));
  if (!dataset) {
    problem = QuietErrors::Last("GDAL cannot create the GeoTIFF");
    return {};
  }
  problem = write.Describe(dataset.get());
  if (!problem.empty()) return {};
  return dataset;
}

FileResult WriteGeoTiff(PendingFile& file, const GeoTiffWrite& write) {
  auto fail = [&](const std::string& reason) {
    return FileResult{false, "cannot save " + file.Target() + ": " + reason};
  };
  if (!gdal::Loaded()) return fail(gdal::Unavailable());
  if (!file.Ok()) return {false, file.Error()};
  const std::string& temporary = file.TempPath();
  if (!file.Handle().IsNamed(temporary))
    return fail("another file was put under its temporary name " + temporary);
  RegisterDrivers();
  QuietErrors quiet;
  const NoSidecars noSidecars;
  std::string problem;
  Dataset dataset = CreateGeoTiff(file.Handle().NameToReopen(temporary), write, problem);
  if (!dataset) return fail(problem);
  bool cancelled = false;
  if (std::string problem = write.WriteCells(dataset.get(), cancelled); !problem.empty()) return fail(problem);
  if (cancelled) return {.Ok = false, .Error = {}, .Cancelled = true};
  // The tiles still held are written as the dataset closes.
  Gdal().CPLErrorReset();
  dataset.reset();
  if (Gdal().CPLGetLastErrorType() >= CE_Failure) return fail(QuietErrors::Last("it cannot be written"));
  return {true, {}};
}

// The pictures' tiles are compressed at the quickest level of DEFLATE: a relief then takes
// about 6 % more than at the default level, in less than half the time, and colours keep
// most of the gain at a third of the time.
constexpr int PictureDeflateLevel = 1;

// The tiles of an 8-bit picture compressed as a GeoTIFF's DEFLATE tiles, on any thread.
std::size_t DeflateTile(const std::uint8_t* data, std::size_t bytes, std::uint8_t* out, std::size_t room) {
  const QuietErrors quiet;
  std::size_t made = 0;
  return Gdal().CPLZLibDeflate(data, bytes, PictureDeflateLevel, out, room, &made) ? made : 0;
}

// The picture written as `write` makes it, but with its tiles compressed on all the workers
// and appended to the file after its structure, which GDAL makes in memory with no tile in
// it. False when GDAL's structure is not one whose tiles this can write, and nothing was
// written; otherwise true with the outcome in `result`.
bool WritePictureTiles(PendingFile& file, const ByteGrid& grid, const GeoTiffWrite& write, const ProgressFn& progress,
                       FileResult& result) {
  if (!gdal::Loaded() || !file.Ok()) return false;
  RegisterDrivers();
  const QuietErrors quiet;
  const NoSidecars noSidecars;
  static std::atomic<int> made{0};
  const std::string name = "/vsimem/quarrix-picture-" + text::FormatInt(++made) + ".tif";
  GeoTiffWrite empty = write;
  empty.Options.emplace_back("SPARSE_OK=TRUE");
  std::string problem;
  Dataset dataset = CreateGeoTiff(name, empty, problem);
  Gdal().CPLErrorReset();
  dataset.reset();
  vsi_l_offset length = 0;
  const GByte* bytes = Gdal().VSIGetMemFileBuffer(name.c_str(), &length, FALSE);
  std::vector<std::uint8_t> structure;
  if (problem.empty() && bytes && Gdal().CPLGetLastErrorType() < CE_Failure) structure.assign(bytes, bytes + length);
  Gdal().VSIUnlink(name.c_str());
  EmptyTiledTiff tiff;
  if (structure.empty() || !ReadEmptyTiledTiff(std::move(structure), write.Size, write.Bands, tiff).empty())
    return false;
  result = WriteTiledTiff(file, tiff, grid, write.Size, write.Bands, DeflateTile, progress);
  return true;
}

// The lines of an 8-bit picture, `bands` interleaved bytes a pixel, into its bands, a row of
// tiles at a time, so that GDAL compresses the tiles of a row on its workers.
std::string WritePictureLines(GDALDatasetH dataset, const ByteGrid& grid, RasterSize size, int bands,
                              const ProgressFn& progress, bool& cancelled) {
  constexpr int tileLines = 256;
  const GSpacing lineSpace =
      grid.Lines() > 1 ? static_cast<GSpacing>(grid[1] - grid[0]) : static_cast<GSpacing>(size.Columns) * bands;
  ProgressStep step(progress, size.Lines);
  for (int line = 0; line < size.Lines && !step.Stopped();) {
    const int count = std::min(tileLines, size.Lines - line);
    auto* cells = const_cast<std::uint8_t*>(grid[static_cast<std::size_t>(line)]);
    const bool copied = Gdal().GDALDatasetRasterIOEx(dataset, GF_Write, 0, line, size.Columns, count, cells,
                                                     size.Columns, count, GDT_Byte, bands, nullptr, bands,
                                                     lineSpace, 1, nullptr) == CE_None;
    // The row of tiles goes to the file now, compressed on the workers, and the memory that
    // held it serves the next.
    if (copied) {
      Gdal().CPLErrorReset();
      Gdal().GDALFlushCache(dataset);
    }
    if (!copied || Gdal().CPLGetLastErrorType() >= CE_Failure)
      return QuietErrors::Last("lines " + text::FormatInt(line + 1) + " to " + text::FormatInt(line + count) +
                               " cannot be written");
    line += count;
    step.Done(line);
  }
  cancelled = !step.Finish();
  return {};
}

}  // namespace

FileResult WriteGeoTiffDem(PendingFile& file, const AltitudeRows& grid, const GeoTiffLayout& layout,
                           const ProgressFn& progress) {
  const bool integers = layout.StoredBytes != 0;
  GeoTiffWrite write;
  write.Size = grid.Size();
  write.Type = StoredType(layout.StoredBytes);
  write.Options = {"TILED=YES", "COMPRESS=DEFLATE", integers ? "PREDICTOR=2" : "PREDICTOR=3",
                   "BIGTIFF=IF_SAFER"};
  write.Describe = [&](GDALDatasetH dataset) { return DescribeGeoTiff(dataset, write.Size, layout); };
  write.WriteCells = [&](GDALDatasetH dataset, bool& cancelled) {
    return WriteRows(Gdal().GDALGetRasterBand(dataset, 1), grid, layout, progress, cancelled);
  };
  return WriteGeoTiff(file, write);
}

FileResult WriteGeoTiffPicture(PendingFile& file, const ByteGrid& grid, RasterSize size, int bands,
                               const GeoTiffPlace& place, bool noDataZero, const ProgressFn& progress) {
  const auto lineBytes = static_cast<std::int64_t>(size.Columns) * bands;
  if ((bands != 1 && bands != 3 && bands != 4) || !size.HasCells() || !grid || grid.Lines() < size.Lines ||
      grid.Columns() < lineBytes)
    return {false, "cannot save " + file.Target() + ": the picture is not " + text::FormatInt(size.Lines) +
                       " lines of " + text::FormatInt(size.Columns) + " pixels of 1, 3 or 4 bytes"};
  GeoTiffWrite write;
  write.Size = size;
  write.Bands = bands;
  write.Type = GDT_Byte;
  write.Options = {"TILED=YES", "COMPRESS=DEFLATE", "ZLEVEL=" + text::FormatInt(PictureDeflateLevel), "PREDICTOR=2",
                   "BIGTIFF=IF_SAFER"};
  if (bands >= 3) write.Options.emplace_back("PHOTOMETRIC=RGB");
  if (bands == 4) write.Options.emplace_back("ALPHA=YES");
  write.Describe = [&](GDALDatasetH dataset) -> std::string {
    if (std::string problem = PlaceGeoTiff(dataset, size, place); !problem.empty()) return problem;
    if (!noDataZero) return {};
    for (int band = 1; band <= bands; ++band)
      if (Gdal().GDALSetRasterNoDataValue(Gdal().GDALGetRasterBand(dataset, band), 0) != CE_None)
        return QuietErrors::Last("its no-data value cannot be set");
    return {};
  };
  if (FileResult tiled; WritePictureTiles(file, grid, write, progress, tiled)) return tiled;
  // Where GDAL's structure is not one of those, GDAL writes the tiles too, on its workers.
  write.Options.push_back("NUM_THREADS=" + text::FormatInt(WorkerCount()));
  write.WriteCells = [&](GDALDatasetH dataset, bool& cancelled) {
    return WritePictureLines(dataset, grid, size, bands, progress, cancelled);
  };
  return WriteGeoTiff(file, write);
}

GdalRead<AltitudeRows> ReadGdalDem(const std::string& path, const ProgressFn& progress,
                                   const AsciiMemoryCheck& memoryCheck) {
  if (!gdal::Loaded()) return WithoutGdal<AltitudeRows>(path, gdal::Unavailable());
  return ReadBandOne<AltitudeRows>(
      path, memoryCheck, true,
      [&](OpenedBand& opened, const GdalRasterInfo& info, std::string& error, bool& cancelled) {
        // 32-bit reals as they are are held as such: half the memory of their meters as
        // 64-bit reals, and the same altitudes.
        if (opened.Type == GDT_Float32 && opened.Cells.Scale == 1 && opened.Cells.Offset == 0)
          return AltitudeRows(ReadCells<float>(path, opened, info.Size, progress, error, cancelled));
        return AltitudeRows(ReadCells<double>(path, opened, info.Size, progress, error, cancelled));
      });
}

GdalRead<AltitudeRows> OpenGdalDem(const std::string& path, const ProgressFn& progress,
                                   const AsciiMemoryCheck& memoryCheck) {
  if (!gdal::Loaded()) return WithoutGdal<AltitudeRows>(path, gdal::Unavailable());
  GdalRead<AltitudeRows> result;
  RegisterDrivers();
  {
    const QuietErrors quiet;
    OpenedBand opened;
    if (OpenBandOne(path, true, opened, result.Info).empty())
      if (auto band = MapBandOne(path, opened, result.Info.Size)) {
        result.Grid = AltitudeRows(std::move(band), result.Info.Size);
        return result;
      }
  }
  // Read whole, as the band is where it cannot be mapped, with the same messages.
  return ReadGdalDem(path, progress, memoryCheck);
}

GdalRead<ByteGrid> ReadGdalImage(const std::string& path, const ProgressFn& progress,
                                 const AsciiMemoryCheck& memoryCheck) {
  if (!gdal::Loaded()) return WithoutGdal<ByteGrid>(path, gdal::Unavailable());
  return ReadBandOne<ByteGrid>(
      path, memoryCheck, false,
      [&](OpenedBand& opened, const GdalRasterInfo& info, std::string& error, bool& cancelled) {
        return ReadCells<std::uint8_t>(path, opened, info.Size, progress, error, cancelled);
      });
}

#else

#include "formats/SafeOutput.h"

namespace {
constexpr const char* NotBuiltInText = "this build of the program does not read rasters through GDAL";
}  // namespace

bool GdalBuiltIn() { return false; }

// Leaves the pending file as it is and takes only its target's name for the message.
FileResult WriteGeoTiffDem(PendingFile& file, const AltitudeRows&, const GeoTiffLayout&,
                           const ProgressFn&) {
  return {false, "cannot save " + file.Target() +
                     ": this build of the program does not write GeoTIFF through GDAL"};
}

FileResult WriteGeoTiffPicture(PendingFile& file, const ByteGrid&, RasterSize, int, const GeoTiffPlace&,
                               bool, const ProgressFn&) {
  return WriteGeoTiffDem(file, {}, {}, {});
}

GdalRead<AltitudeRows> ReadGdalDem(const std::string& path, const ProgressFn&, const AsciiMemoryCheck&) {
  return WithoutGdal<AltitudeRows>(path, NotBuiltInText);
}

GdalRead<AltitudeRows> OpenGdalDem(const std::string& path, const ProgressFn&, const AsciiMemoryCheck&) {
  return WithoutGdal<AltitudeRows>(path, NotBuiltInText);
}

GdalRead<ByteGrid> ReadGdalImage(const std::string& path, const ProgressFn&, const AsciiMemoryCheck&) {
  return WithoutGdal<ByteGrid>(path, NotBuiltInText);
}

#endif
