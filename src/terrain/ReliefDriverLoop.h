#pragma once
// The loop of the relief driver (ReliefDriver.h), which its kernels are compiled into.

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

}  // namespace relief_driver

template <typename Kernel>
void ShadeReliefLinesWith(const Kernel& kernel, const ReliefShading& shading,
                          const AltitudeSource& altitudes, const ZoneFrame& frame, int first,
                          int end, ByteGrid& gray, ByteGrid& noData) {
  using namespace relief_driver;
  constexpr bool threeByThree = Kernel::Reach == ReliefReach::Window3x3;
  const bool edges = threeByThree && shading.Options.ComputeEdges;
  const int lines = altitudes.Size.Lines;
  const int columns = altitudes.Size.Columns;
  const int frameColumns = frame.LastColumn - frame.FirstColumn + 1;
  if (first >= end || frameColumns <= 0) return;
  // The lines and columns of the altitudes that the kernel shades: all of them when the edges
  // are computed; otherwise those whose neighbours lie inside the altitudes.
  const int firstShaded = threeByThree && !edges ? 1 : 0;
  const int lastShadedLine = edges ? lines - 1 : lines - 2;
  const int lastShadedColumn = edges ? columns - 1 : columns - 2;
  // Columns of the frame, counted from its first: [shadedFirst, shadedEnd).
  const int shadedFirst = std::max(firstShaded - frame.FirstColumn, 0);
  const int shadedEnd = std::min(lastShadedColumn, frame.LastColumn) - frame.FirstColumn + 1;
  NoDataMarks marks(noData, {frame.LastLine - frame.FirstLine + 1, frameColumns});
  ForEachRowBand(end - first, [&](int bandFirst, int bandEnd) {
    RowRing ring(altitudes, shading.NoDataCells, frame, threeByThree, edges);
    for (int line = first + bandFirst; line < first + bandEnd; ++line) {
      const int altitudeLine = frame.FirstLine + line;
      std::uint8_t* grayRow = gray[static_cast<std::size_t>(line)];
      const bool shadedLine = altitudeLine >= firstShaded && altitudeLine <= lastShadedLine;
      // A kernel of the next line and column leaves the cells it cannot shade as they are;
      // one of the whole window makes them no-data.
      if (!shadedLine) {
        if (threeByThree) marks.Mark(line, 0, frameColumns, grayRow);
        continue;
      }
      const auto spacing = shading.Ground.SpacingOf(altitudeLine);
      if (!spacing) {
        marks.Mark(line, 0, frameColumns, grayRow);
        continue;
      }
      if (threeByThree) {
        if (shadedFirst > 0) marks.Mark(line, 0, shadedFirst, grayRow);
        if (shadedEnd < frameColumns) marks.Mark(line, shadedEnd, frameColumns - shadedEnd, grayRow);
      }
      if (shadedEnd <= shadedFirst) continue;
      ring.MoveTo(altitudeLine);
      ReliefRows rows = ring.Rows();
      rows.Centre += shadedFirst;
      rows.Below += shadedFirst;
      if (rows.Above) rows.Above += shadedFirst;
      const auto terms = kernel.TermsOf(*spacing);
      const int count = shadedEnd - shadedFirst;
      if (!ring.AnyNoData())
        kernel.ShadeRow(terms, rows, count, grayRow + shadedFirst);
      else
        ShadeCellByCell(kernel, terms, rows, count, edges, shading.NoDataCells, marks, line,
                        shadedFirst, grayRow);
      if (edges && (altitudeLine == 0 || altitudeLine == lines - 1))
        ShadeCornerCells(kernel, terms, rows, frame, columns, shading.NoDataCells, marks, line, grayRow);
    }
  });
}
