#include "commands/Commands.h"

#include "app/MainForm.h"
#include "commands/ReliefPicture.h"
#include "commands/Zone.h"

namespace {

// The options in force, and the open DEM's picture shaded anew with them.
void ApplyRelief(TMainForm& main, const ReliefOptions& options) {
  SetReliefOptions(main, options);
  if (main.SourceKind != RasterKind::Dem || !main.DemRows || !main.ImageForm.Bitmap()) return;
  ByteGrid relief = ByteGrid::Allocate(main.Size);
  if (!relief) return;
  // A shading stopped leaves no relief held: the next that needs it shades it again.
  ByteGrid noData;
  if (!ShadeReliefIntoWindow(main, relief, noData, ProgressOf(main.Ui, "Shading " + main.SourcePath))) return;
  main.GrayRows = std::move(relief);
  main.GrayNoData = std::move(noData);
  // a tint over the relief follows it
  if (main.Tint.Tinted()) ShowDemPicture(main);
}

}  // namespace

void SetReliefOptions(TMainForm& main, const ReliefOptions& options) {
  main.Relief = options;
  if (main.SourceKind != RasterKind::Dem) return;
  main.GrayRows = {};
  main.GrayNoData = {};
}

void ShowReliefDialog(TMainForm& main) {
  TReliefForm& form = main.ReliefForm;
  const ReliefOptions before = main.Relief;
  form.Options = before;
  form.OnOptionsChanged = [&main](const ReliefOptions& options) { ApplyRelief(main, options); };
  const bool confirmed = main.Ui.ShowModal(form) == platform::ModalResult::Ok;
  form.OnOptionsChanged = {};
  if (!confirmed && !(main.Relief == before)) ApplyRelief(main, before);
}
