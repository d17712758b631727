#pragma once
// One driver for every shading of a DEM's relief. A shading method is a kernel that lights one
// cell from its neighbours; the driver walks the lines the caller needs, in row bands across
// the processors, reads the altitudes each line needs once, gives each line its spacing on the
// ground, and applies the border and no-data rules before the kernel sees a cell.
//
// A kernel is a class with
//   static constexpr ReliefReach Reach;        which neighbours it reads
//   struct LineTerms;                          what it computes once per line
//   LineTerms TermsOf(const ReliefSpacing&) const;
//   void ShadeRow(const LineTerms&, const ReliefRows&, int count, std::uint8_t* gray) const;
//       `count` cells of a line none of whose neighbours is no-data (the tight loop)
//   std::uint8_t ShadeCell(const LineTerms&, const double window[9]) const;
//       one cell from its window 0 1 2 / 3 4 5 / 6 7 8 (4 is the cell, 1 the line above, 5 the
//       next column), none of whose cells is no-data
// ShadeReliefLines picks the kernel of the method and runs ShadeReliefLinesWith.

#include <cstdint>
#include <functional>

#include "raster/RasterSize.h"
#include "raster/RowGrid.h"
#include "raster/ZoneFrame.h"
#include "terrain/ReliefShading.h"

// Which neighbours of a cell a kernel reads.
enum class ReliefReach {
  // The cell, the next column and the next line: the last line and the last column of the
  // altitudes are not shaded (they keep what the picture holds).
  NextLineAndColumn,
  // The eight neighbours: the outer cells of the altitudes are no-data, unless the edges are
  // computed (ReliefOptions::ComputeEdges): a neighbour beyond the border is then 2a − b of
  // the two cells inside it in line (a the nearer), and a no-data neighbour takes the cell's
  // own altitude.
  Window3x3,
};

// The altitudes around the cells of a line: for cell j, Above[j − 1 .. j + 1], Centre[j − 1 ..
// j + 1] and Below[j − 1 .. j + 1]; those that the kernel's reach does not cover may be null
// or hold anything.
struct ReliefRows {
  const double* Above = nullptr;
  const double* Centre = nullptr;
  const double* Below = nullptr;
};

// The altitudes that are shaded: their size, how `count` meters of `line` from `firstColumn`
// are read into `meters` (all inside the size), and whether a value read may be no-data (those
// computed from stored integers without a no-data value never are: their rows are not
// searched for one).
struct AltitudeSource {
  RasterSize Size;
  std::function<void(int line, int firstColumn, int count, double* meters)> ReadRow;
  bool MayHoldNoData = true;
};

// The relief of the lines [first, end) of the frame (counted from its first line), which lies
// inside the altitudes, into those lines of `gray`, a grid of the frame's size. A cell that
// reads a no-data altitude, or lies on a line at or beyond a pole, is no-data: 0 in `gray`
// and 1 in `noData`, which is allocated zero-filled at the frame's size when the first such
// cell is met (no grid while there is none; still none when memory runs out). Lines of the
// altitudes are counted from their first for the spacing (ReliefGround::SpacingOf).
void ShadeReliefLines(const ReliefShading& shading, const AltitudeSource& altitudes,
                      const ZoneFrame& frame, int first, int end, ByteGrid& gray, ByteGrid& noData);

// The same for all the lines of the frame, in short bands on the workers, each band handed to
// inOrder(first, end) on the calling thread, in the order of the lines, once it and those
// before it are shaded (so that they can be written meanwhile). When inOrder answers false
// no band is started after it, and this gives false.
bool ShadeReliefLinesInOrder(const ReliefShading& shading, const AltitudeSource& altitudes,
                             const ZoneFrame& frame, ByteGrid& gray, ByteGrid& noData,
                             const std::function<bool(int first, int end)>& inOrder);

// The same with the kernel given; ShadeReliefLines calls it with the kernel of the method.
template <typename Kernel>
void ShadeReliefLinesWith(const Kernel& kernel, const ReliefShading& shading,
                          const AltitudeSource& altitudes, const ZoneFrame& frame, int first,
                          int end, ByteGrid& gray, ByteGrid& noData);

#include "terrain/ReliefDriverLoop.h"
