#include "app/MainForm.h"
#include "commands/Commands.h"
#include "commands/Locate.h"
#include "commands/Zone.h"
#include "formats/TextNumbers.h"

namespace {

// "X, Y" or "X,Y": two numbers; false when the text is not that.
bool ReadPoint(const std::string& typed, double& x, double& y) {
  const text::ParsedReal first = text::ParseDecimal(typed, text::SkipSpace(typed, 0));
  if (!first.Ok) return false;
  std::size_t at = text::SkipSpace(typed, first.End);
  if (at == typed.size() || typed[at] != ',') return false;
  const text::ParsedReal second = text::ParseDecimal(typed, text::SkipSpace(typed, at + 1));
  if (!second.Ok || text::SkipSpace(typed, second.End) != typed.size()) return false;
  x = first.Value;
  y = second.Value;
  return true;
}

}  // namespace

void GoTo(TMainForm& main) {
  TGoToForm& form = main.GoToForm;
  main.Ui.ShowModal(form);
  const bool cancelled = form.Cancelled;
  form.Cancelled = false;
  if (cancelled) return;
  double x = 0;
  double y = 0;
  if (!ReadPoint(form.PointEdit.Text, x, y)) {
    ShowError(main.Ui, "The point must be two numbers X, Y (longitude, latitude for EPSG:4326), not \"" +
                           form.PointEdit.Text + "\"");
    return;
  }
  const Location location = LocatePoint(main, x, y, form.CrsEdit.Text);
  if (!location.Error.empty()) {
    ShowError(main.Ui, location.Error);
    return;
  }
  main.ImageForm.ShowCell(location.Cell);
}
