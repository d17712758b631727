/*
 * Feeds the shading kernels with rows of altitudes and records the cells that get no shade.
 * RowRing holds the lines around the current one, with a margin cell at each end, and reuses those
 * still needed as it moves south; on request it extrapolates the cells beyond the raster's border.
 * NoDataMarks clears gray cells and marks them in a mask made at first need. The functions at the
 * end choose the kernel by method once per call, ahead of the work on lines.
 */
#include "terrain/ReliefDriver.h"

#include <algorithm>
#include <limits>

#include "terrain/Hillshade.h"
#include "terrain/StandardRelief.h"

namespace relief_driver {

namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

RowRing::RowRing(const AltitudeSource& altitudes, const NoData& noData, const ZoneFrame& frame,
                 bool threeLines, bool padBeyondBorder)
    : altitudes_(altitudes), noData_(noData), threeLines_(threeLines), pad_(padBeyondBorder) {
  frameColumns_ = frame.LastColumn - frame.FirstColumn + 1;
  firstRead_ = std::max(frame.FirstColumn - 1, 0);
  const int lastRead = std::min(frame.LastColumn + 1, altitudes.Size.Columns - 1);
  readCount_ = lastRead - firstRead_ + 1;
  // The buffer index of the first column read. A frame that starts at column 0 reads from column 0
  // into index 1, leaving index 0 as the margin; one that starts at column 10 reads from column 9
  // into index 0.
  readOffset_ = firstRead_ - (frame.FirstColumn - 1);
  for (Row& row : rows_) row.Cells.assign(static_cast<std::size_t>(frameColumns_) + 2, 0.0);
}

void RowRing::MoveTo(int line) {
  if (rows_[1].Line == line) return;
  if (rows_[1].Line == line - 1) {
    std::swap(rows_[0], rows_[1]);
    std::swap(rows_[1], rows_[2]);
  }
  const int lines = altitudes_.Size.Lines;
  auto inside = [&](int l) { return l >= 0 && l < lines; };
  const int wanted[3] = {line - 1, line, line + 1};
  for (int k = 0; k < 3; ++k) {
    if (k == 0 && !threeLines_) continue;
    // Lines already held are known by their number and not read again. A line outside the raster
    // is not loaded, and without padding its slot keeps its former cells.
    if (inside(wanted[k]) && rows_[k].Line != wanted[k]) Load(rows_[k], wanted[k]);
  }
  if (!pad_) return;
  // Lines beyond the border come from the two inside it, which are held by now.
  if (!inside(line - 1) && rows_[0].Line != line - 1) {
    PadLine(rows_[0], rows_[1], rows_[2]);
    rows_[0].Line = line - 1;
  }
  if (!inside(line + 1) && rows_[2].Line != line + 1) {
    PadLine(rows_[2], rows_[1], rows_[0]);
    rows_[2].Line = line + 1;
  }
}

ReliefRows RowRing::Rows() const {
  // The pointers skip the margin: index 0 is the frame's first column, and -1 is the cell west of
  // it.
  return {threeLines_ ? rows_[0].Cells.data() + 1 : nullptr, rows_[1].Cells.data() + 1,
          rows_[2].Cells.data() + 1};
}

bool RowRing::AnyNoData() const {
  return rows_[1].HasNoData || rows_[2].HasNoData || (threeLines_ && rows_[0].HasNoData);
}

void RowRing::Load(Row& row, int line) {
  double* cells = row.Cells.data();
  altitudes_.ReadRow(line, firstRead_, readCount_, cells + readOffset_);
  row.Line = line;
  if (pad_) PadColumns(row);
  const auto anyIn = [&](int from, int to) {
    bool any = false;
    for (int k = from; k < to; ++k) any |= Holds(cells[k]);
    return any;
  };
  // Without no-data among the values read, only the cells beyond them (padded) may be.
  const int count = static_cast<int>(row.Cells.size());
  const int readEnd = readOffset_ + readCount_;
  row.HasNoData = altitudes_.MayHoldNoData ? anyIn(0, count)
                                           : anyIn(0, readOffset_) || anyIn(readEnd, count);
}

void RowRing::PadColumns(Row& row) const {
  double* cells = row.Cells.data();
  const int last = frameColumns_ + 1;
  const bool twoColumns = altitudes_.Size.Columns >= 2;
  auto extrapolate = [&](double a, double b) {
    // Carries on the slope of the two outermost columns: 100 at the border and 90 inside it give
    // 110 beyond. Without two valid altitudes the cell becomes not a number, which counts as
    // no-data.
    return !twoColumns || Holds(a) || Holds(b) ? NotANumber : 2 * a - b;
  };
  // An offset of 1 means that nothing was read for the west margin, because it lies outside the
  // raster; the next line finds the same for the east.
  if (readOffset_ == 1) cells[0] = extrapolate(cells[1], cells[2]);
  if (readOffset_ + readCount_ - 1 < last) cells[last] = extrapolate(cells[last - 1], cells[last - 2]);
}

void RowRing::PadLine(Row& row, const Row& inside, const Row& next) const {
  const bool twoLines = altitudes_.Size.Lines >= 2;
  bool any = false;
  // The margins are included, so a corner beyond the border is extrapolated from cells that
  // PadColumns has already filled.
  for (std::size_t k = 0; k < row.Cells.size(); ++k) {
    const double a = inside.Cells[k];
    const double b = next.Cells[k];
    const bool missing = !twoLines || Holds(a) || Holds(b);
    row.Cells[k] = missing ? NotANumber : 2 * a - b;
    any |= missing;
  }
  row.HasNoData = any;
}

void NoDataMarks::Mark(int line, int first, int count, std::uint8_t* grayRow) {
  std::fill(grayRow + first, grayRow + first + count, std::uint8_t{0});
  MarkInMask(line, first, count);
}

void NoDataMarks::MarkInMask(int line, int first, int count) {
  std::uint8_t* maskRow = nullptr;
  {
    // The lock covers the making of the mask and the look-up of its row. The fill below runs
    // outside it, so concurrent callers must mark different cells.
    const std::lock_guard<std::mutex> locked(lock_);
    if (!mask_) mask_ = ByteGrid::Allocate(size_);
    if (mask_) maskRow = mask_[static_cast<std::size_t>(line)];
  }
  if (maskRow) std::fill(maskRow + first, maskRow + first + count, std::uint8_t{1});
}

}  // namespace relief_driver

namespace {

// Calls shade(kernel) with the kernel of the method.
template <typename Shade>
auto WithKernelOf(const ReliefOptions& options, const Shade& shade) {
  using Light = HillshadeTerms::Light;
  // The return type is deduced from all the branches, so `shade` must return the same type for
  // every kernel.
  switch (options.Method) {
    case ReliefMethod::Horn: return shade(HillshadeKernel<false, Light::OneSun>(options));
    case ReliefMethod::ZevenbergenThorne: return shade(HillshadeKernel<true, Light::OneSun>(options));
    case ReliefMethod::Multidirectional: return shade(HillshadeKernel<false, Light::Multidirectional>(options));
    case ReliefMethod::Combined: return shade(HillshadeKernel<false, Light::Combined>(options));
    case ReliefMethod::Igor: return shade(HillshadeKernel<false, Light::Igor>(options));
    case ReliefMethod::Standard: break;
  }
  return shade(StandardRelief(options.ZFactor));
}

}  // namespace

void ShadeReliefLines(const ReliefShading& shading, const AltitudeSource& altitudes,
                      const ZoneFrame& frame, int first, int end, ByteGrid& gray, ByteGrid& noData) {
  WithKernelOf(shading.Options, [&](const auto& kernel) {
    ShadeReliefLinesWith(kernel, shading, altitudes, frame, first, end, gray, noData);
  });
}

bool ShadeReliefLinesInOrder(const ReliefShading& shading, const AltitudeSource& altitudes,
                             const ZoneFrame& frame, ByteGrid& gray, ByteGrid& noData,
                             const std::function<bool(int first, int end)>& inOrder) {
  return WithKernelOf(shading.Options, [&](const auto& kernel) {
    relief_driver::BandShader shader(kernel, shading, altitudes, frame, gray, noData);
    return ForEachRowBandInOrder(
        frame.LastLine - frame.FirstLine + 1,
        [&](int first, int end) { shader.Shade(first, end); }, inOrder);
  });
}
