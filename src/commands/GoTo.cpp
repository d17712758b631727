/*
 * Turns the point typed in the go-to form into a cell and shows it in the image window, or says
 * why there is none.
 */
#include "app/MainForm.h"
#include "commands/Commands.h"
#include "commands/Locate.h"
#include "commands/Zone.h"

void GoTo(TMainForm& main) {
  TGoToForm& form = main.GoToForm;
  main.Ui.ShowModal(form);
  const bool cancelled = form.Cancelled;
  // Cleared before either way out, so that a Cancel is not still set when the form is next used.
  form.Cancelled = false;
  if (cancelled) return;
  const std::optional<std::vector<double>> point = TypedCoordinates(form.PointEdit.Text, 2);
  if (!point) {
    ShowError(main.Ui, "The point must be two numbers X, Y (longitude, latitude for EPSG:4326), not \"" +
                           form.PointEdit.Text + "\"");
    return;
  }
  const Location location = LocatePoint(main, (*point)[0], (*point)[1], form.CrsEdit.Text);
  if (!location.Error.empty()) {
    ShowError(main.Ui, location.Error);
    return;
  }
  main.ImageForm.ShowCell(location.Cell);
}
