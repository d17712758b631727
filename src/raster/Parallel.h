#pragma once
// Work on a raster spread over the processors in bands of rows. Each band is done by one
// worker; the bands together cover the rows once, so a loop over cells gives the same result
// with one worker or many.
//
//   ForEachRowBand(grid.Lines(), [&](int first, int end) {
//     for (int line = first; line < end; ++line) ...
//   });

#include <functional>

// Put before a loop over cells whose iterations are independent: the compiler then works on
// several cells at once in vector registers, whatever its optimisation level.
// VECTOR_MIN_MAX_LOOP(low, high): the same for a loop that only lowers `low` and raises
// `high` from one cell to the next.
#if defined(_OPENMP) || defined(QUARRIX_OPENMP_SIMD)
#define VECTOR_PRAGMA(text) _Pragma(#text)
#define VECTOR_LOOP VECTOR_PRAGMA(omp simd)
#define VECTOR_MIN_MAX_LOOP(low, high) VECTOR_PRAGMA(omp simd reduction(min : low) reduction(max : high))
#else
#define VECTOR_PRAGMA(text)
#define VECTOR_LOOP
#define VECTOR_MIN_MAX_LOOP(low, high)
#endif

// The number of workers: the setting of SetWorkerCount, else QUARRIX_THREADS when it is a whole
// number from 1 up, else the processors this process may use.
int WorkerCount();

// Sets the number of workers (1 and up), or gives the choice back to QUARRIX_THREADS and the
// machine with 0.
void SetWorkerCount(int workers);

// Calls work(first, end) for bands of rows [first, end) that cover [0, lines), at the same time
// on the workers, and returns once every band is done. Bands are never shorter than
// `minimumLines` (at least 1), so that small rasters are not split for nothing. `work` must
// not throw.
void ForEachRowBand(int lines, const std::function<void(int first, int end)>& work,
                    int minimumLines = 16);

// Calls work(first, end) for bands of rows that cover [0, lines) on the workers, as
// ForEachRowBand, and meanwhile, on the calling thread, inOrder(first, end) for each band in
// the order of the rows once it and every band before it are done, so that the rows done can
// be written while the next are worked on. The bands are short (64 lines at most), so that
// the first is handed over soon. When inOrder answers false no band is started after it, and
// this gives false once the bands begun are done. `work` must not throw.
bool ForEachRowBandInOrder(int lines, const std::function<void(int first, int end)>& work,
                           const std::function<bool(int first, int end)>& inOrder);

// Calls work(first, end) for the lines [0, lines) in steps of many bands each (which `work`
// spreads over the workers), the first of `firstLines` lines when that is above 0, so that a
// long loop can tell its progress and be stopped: stepDone(first, end) is called before the
// first step with (0, 0) and after each step with the lines it did; when it answers false the
// work stops there and this gives false.
bool InStepsOfLines(int lines, int firstLines, const std::function<void(int first, int end)>& work,
                    const std::function<bool(int first, int end)>& stepDone);
