/*
 * Puts the grid in the image window before shading it, so that each finished step only has its own
 * lines updated there.
 */
#include "commands/ReliefPicture.h"

#include <algorithm>

#include "app/MainForm.h"
#include "commands/Zone.h"
#include "state/ReliefOfRaster.h"

bool ShadeReliefIntoWindow(TMainForm& main, ByteGrid& relief, ByteGrid& noData, const ProgressFn& progress) {
  main.ImageForm.ShowGray(relief, main.Size, 0);
  const auto lines = static_cast<double>(main.Size.Lines);
  const auto shown = [&](int first, int end) {
    main.ImageForm.UpdateGrayLines(relief, first, end, &noData);
    // Without a progress function the shading runs on; 250 of 1000 lines gives 0.25.
    return !progress || progress(end / lines);
  };
  // The step stays at least one line when the window has none in view.
  return ShadeZoneReliefInSteps(main.DemRows, ReliefShadingOf(main, main.Relief), WholeFrame(main.Size), relief,
                                noData, std::max(main.ImageForm.LinesInView(), 1), shown);
}
