#include "commands/Commands.h"

#include "app/MainForm.h"

void SetReliefOptions(TMainForm& main, const ReliefOptions& options) {
  main.Relief = options;
  if (main.SourceKind != RasterKind::Dem) return;
  main.GrayRows = {};
  main.GrayNoData = {};
}
