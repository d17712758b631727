#pragma once
// The loop of the relief driver (ReliefDriver.h), which its kernels are compiled into.

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "raster/Parallel.h"

namespace relief_driver {

// The altitudes a band of lines reads: three lines of the altitudes (the one above, the line
// shaded and the one below), each over the frame's columns with one more on either side, read
// once each as the band moves down. Beyond the border of the altitudes they are extrapolated
// (2a − b) when `padBeyondBorder`, and not a number (no-data) where that cannot be done or a
// cell it is made of is no-data.
class RowRing {
 public:
  RowRing(const AltitudeSource& altitudes, const NoData& noData, const ZoneFrame& frame,
          bool threeLines, bool padBeyondBorder);
  // The lines around `line` of the altitudes; only those not held yet are read.
  void MoveTo(int line);
  // The rows, each at the frame's first column.
  ReliefRows Rows() const;
  // Whether a cell of the rows a kernel of `reach` reads is no-data.
  bool AnyNoData() const;

 private:
  struct Row {
    std::vector<double> Cells;  // the frame's columns and one on either side
    int Line = -2;              // the line of the altitudes held; -2 none
    bool HasNoData = false;
  };
  void Load(Row& row, int line);
  void PadColumns(Row& row) const;
  // Lines beyond the border, from the two inside it: `inside` (the nearer) and `next`.
  void PadLine(Row& row, const Row& inside, const Row& next) const;
  bool Holds(double altitude) const { return noData_.Holds(altitude); }

  const AltitudeSource& altitudes_;
  NoData noData_;
  int firstRead_ = 0;    // the first column read, and how many, of the altitudes
  int readCount_ = 0;
  int readOffset_ = 0;   // where the first column read goes in a row's cells
  int frameColumns_ = 0;
  bool threeLines_ = false;
  bool pad_ = false;
  Row rows_[3];          // above, the line, below
};

// The no-data mask of a picture, allocated by the first band that marks a cell.
class NoDataMarks {
 public:
  NoDataMarks(ByteGrid& mask, RasterSize size) : mask_(mask), size_(size) {}
  // Cells [first, first + count) of `line` are no-data: 0 in the picture, 1 in the mask.
  void Mark(int line, int first, int count, std::uint8_t* grayRow);
  // The same in the mask only: the picture keeps what it holds there.
  void MarkInMask(int line, int first, int count);

 private:
  ByteGrid& mask_;
  RasterSize size_;
  std::mutex lock_;
};

// The cells of a line that has a no-data cell in reach, one at a time.
template <typename Kernel>
void ShadeCellByCell(const Kernel& kernel, const typename Kernel::LineTerms& terms,
                     const ReliefRows& rows, int count, bool neighboursTakeCentre,
                     const NoData& noData, NoDataMarks& marks, int line, int firstColumn,
                     std::uint8_t* grayRow) {
  constexpr bool threeByThree = Kernel::Reach == ReliefReach::Window3x3;
  for (int j = 0; j < count; ++j) {
    const double centre = rows.Centre[j];
    double window[9] = {centre, centre, centre, centre, centre, rows.Centre[j + 1],
                        centre, rows.Below[j],  centre};
    if constexpr (threeByThree) {
      for (int k = 0; k < 3; ++k) {
        window[k] = rows.Above[j - 1 + k];
        window[6 + k] = rows.Below[j - 1 + k];
      }
      window[3] = rows.Centre[j - 1];
    }
    bool missing = noData.Holds(centre);
    for (double& neighbour : window) {
      if (!noData.Holds(neighbour)) continue;
      if (neighboursTakeCentre)
        neighbour = centre;
      else
        missing = true;
    }
    if (missing)
      marks.Mark(line, firstColumn + j, 1, grayRow);
    else
      grayRow[firstColumn + j] = kernel.ShadeCell(terms, window);
  }
}

// With the edges computed, a cell of the first or last column on the first or last line of the
// altitudes takes its own column for the one beyond the side, as the terrain tools do, where
// the cells of the lines between take 2a − b.
template <typename Kernel>
void ShadeCornerCells(const Kernel& kernel, const typename Kernel::LineTerms& terms,
                      const ReliefRows& rows, const ZoneFrame& frame, int columns,
                      const NoData& noData, NoDataMarks& marks, int line, std::uint8_t* grayRow) {
  if (columns < 2) return;
  for (const int column : {0, columns - 1}) {
    if (column < frame.FirstColumn || column > frame.LastColumn) continue;
    const int j = column - frame.FirstColumn;
    const int inward = column == 0 ? 1 : -1;
    double cells[3][3];
    const double* from[3] = {rows.Above, rows.Centre, rows.Below};
    for (int l = 0; l < 3; ++l) {
      cells[l][1] = from[l][j];
      cells[l][1 + inward] = from[l][j + inward];
      cells[l][1 - inward] = from[l][j];
    }
    const ReliefRows corner{cells[0] + 1, cells[1] + 1, cells[2] + 1};
    ShadeCellByCell(kernel, terms, corner, 1, true, noData, marks, line, j, grayRow);
  }
}

// The lines of a frame shaded band after band: the rules of ShadeReliefLines, worked out
// once for all the bands, which may be shaded at the same time.
template <typename Kernel>
class BandShader {
 public:
  BandShader(const Kernel& kernel, const ReliefShading& shading, const AltitudeSource& altitudes,
             const ZoneFrame& frame, ByteGrid& gray, ByteGrid& noData)
      : kernel_(kernel), shading_(shading), altitudes_(altitudes), frame_(frame), gray_(gray),
        frameColumns_(frame.LastColumn - frame.FirstColumn + 1),
        marks_(noData, {frame.LastLine - frame.FirstLine + 1, frameColumns_}) {
    const int lines = altitudes.Size.Lines;
    const int columns = altitudes.Size.Columns;
    // The lines and columns of the altitudes that the kernel shades: all of them when the
    // edges are computed; otherwise those whose neighbours lie inside the altitudes.
    firstShaded_ = ThreeByThree && !edges_ ? 1 : 0;
    lastShadedLine_ = edges_ ? lines - 1 : lines - 2;
    const int lastShadedColumn = edges_ ? columns - 1 : columns - 2;
    shadedFirst_ = std::max(firstShaded_ - frame.FirstColumn, 0);
    shadedEnd_ = std::min(lastShadedColumn, frame.LastColumn) - frame.FirstColumn + 1;
  }

  // The lines [first, end) of the frame, counted from its first.
  void Shade(int first, int end) {
    if (first >= end || frameColumns_ <= 0) return;
    const NoData& noData = shading_.NoDataCells;
    const int lines = altitudes_.Size.Lines;
    RowRing ring(altitudes_, noData, frame_, ThreeByThree, edges_);
    for (int line = first; line < end; ++line) {
      const int altitudeLine = frame_.FirstLine + line;
      std::uint8_t* grayRow = gray_[static_cast<std::size_t>(line)];
      const bool shadedLine = altitudeLine >= firstShaded_ && altitudeLine <= lastShadedLine_;
      // A kernel of the next line and column leaves the cells it cannot shade as they are
      // (those that are no-data themselves are marked in the mask); one of the whole window
      // makes them no-data.
      if (!shadedLine) {
        if (ThreeByThree)
          marks_.Mark(line, 0, frameColumns_, grayRow);
        else
          MarkOwnNoData(altitudeLine, line, 0, frameColumns_);
        continue;
      }
      const auto spacing = shading_.Ground.SpacingOf(altitudeLine);
      if (!spacing) {
        marks_.Mark(line, 0, frameColumns_, grayRow);
        continue;
      }
      if (ThreeByThree) {
        if (shadedFirst_ > 0) marks_.Mark(line, 0, shadedFirst_, grayRow);
        if (shadedEnd_ < frameColumns_)
          marks_.Mark(line, shadedEnd_, frameColumns_ - shadedEnd_, grayRow);
      }
      if (shadedEnd_ <= shadedFirst_) {
        if (!ThreeByThree) MarkOwnNoData(altitudeLine, line, 0, frameColumns_);
        continue;
      }
      ring.MoveTo(altitudeLine);
      ReliefRows rows = ring.Rows();
      if (!ThreeByThree && altitudes_.MayHoldNoData)
        for (int column = shadedEnd_; column < frameColumns_; ++column)
          if (noData.Holds(rows.Centre[column])) marks_.MarkInMask(line, column, 1);
      rows.Centre += shadedFirst_;
      rows.Below += shadedFirst_;
      if (rows.Above) rows.Above += shadedFirst_;
      const auto terms = kernel_.TermsOf(*spacing);
      const int count = shadedEnd_ - shadedFirst_;
      if (!ring.AnyNoData())
        kernel_.ShadeRow(terms, rows, count, grayRow + shadedFirst_);
      else
        ShadeCellByCell(kernel_, terms, rows, count, edges_, noData, marks_, line, shadedFirst_,
                        grayRow);
      if (edges_ && (altitudeLine == 0 || altitudeLine == lines - 1))
        ShadeCornerCells(kernel_, terms, rows, frame_, altitudes_.Size.Columns, noData, marks_,
                         line, grayRow);
    }
  }

 private:
  static constexpr bool ThreeByThree = Kernel::Reach == ReliefReach::Window3x3;

  // The cells [first, first + count) of the frame's `line` (the altitudes' `altitudeLine`)
  // that hold no-data, marked in the mask.
  void MarkOwnNoData(int altitudeLine, int line, int first, int count) {
    if (!altitudes_.MayHoldNoData || count <= 0) return;
    std::vector<double> meters(static_cast<std::size_t>(count));
    altitudes_.ReadRow(altitudeLine, frame_.FirstColumn + first, count, meters.data());
    for (int j = 0; j < count; ++j)
      if (shading_.NoDataCells.Holds(meters[static_cast<std::size_t>(j)]))
        marks_.MarkInMask(line, first + j, 1);
  }

  const Kernel& kernel_;
  const ReliefShading& shading_;
  const AltitudeSource& altitudes_;
  const ZoneFrame& frame_;
  ByteGrid& gray_;
  const int frameColumns_;
  const bool edges_ = ThreeByThree && shading_.Options.ComputeEdges;
  NoDataMarks marks_;
  int firstShaded_ = 0;     // the first line and column of the altitudes shaded
  int lastShadedLine_ = 0;
  int shadedFirst_ = 0;     // the columns of the frame shaded, from its first: [first, end)
  int shadedEnd_ = 0;
};

}  // namespace relief_driver

template <typename Kernel>
void ShadeReliefLinesWith(const Kernel& kernel, const ReliefShading& shading,
                          const AltitudeSource& altitudes, const ZoneFrame& frame, int first,
                          int end, ByteGrid& gray, ByteGrid& noData) {
  if (first >= end) return;
  relief_driver::BandShader<Kernel> shader(kernel, shading, altitudes, frame, gray, noData);
  ForEachRowBand(end - first, [&](int bandFirst, int bandEnd) {
    shader.Shade(first + bandFirst, first + bandEnd);
  });
}
