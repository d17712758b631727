// The View menu: Go to a point, how the readout writes latitude and longitude, and the scale
// bar of the image windows, the choices kept between runs.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include "qt/MainWindow.h"
#include "qt/ProgramSettings.h"

namespace {

// Each key is read when the menu is created and written when its item is toggled; a changed key
// loses the choice users have kept.
constexpr const char* AnglesKey = "view/degreesMinutesSeconds";
constexpr const char* ScaleBarKey = "view/scaleBar";

}  // namespace

namespace gui {

// Each item gets its kept choice before its toggled signal is connected, so restoring a choice
// neither writes the settings nor repaints a window.
void MainWindow::CreateViewMenu() {
  QMenu* view = menuBar()->addMenu("View");
  view->setObjectName("ViewMenu");
  AddMenuItem(view, "GoTo", "Go to\u2026", &TMainForm::GoTo, QKeySequence("Ctrl+G"));
  view->addSeparator();
  QAction* dms = view->addAction("Latitude and Longitude in Degrees, Minutes, Seconds");
  dms->setObjectName("DegreesMinutesSeconds");
  dms->setCheckable(true);
  const bool kept = ProgramSettings().value(AnglesKey, false).toBool();
  // Set here directly, since the handler that sets it on a toggle is not connected yet. With
  // nothing kept, angles are decimal.
  form_.Angles = kept ? AngleNotation::DegreesMinutesSeconds : AngleNotation::DecimalDegrees;
  dms->setChecked(kept);
  connect(dms, &QAction::toggled, this, [this](bool checked) {
    form_.Angles = checked ? AngleNotation::DegreesMinutesSeconds : AngleNotation::DecimalDegrees;
    ProgramSettings().setValue(AnglesKey, checked);
  });
  QAction* scaleBar = view->addAction("Scale Bar");
  scaleBar->setObjectName("ScaleBar");
  scaleBar->setCheckable(true);
  // The bar shows until the user turns it off, as the default is true.
  form_.ShowScaleBar = ProgramSettings().value(ScaleBarKey, true).toBool();
  scaleBar->setChecked(form_.ShowScaleBar);
  connect(scaleBar, &QAction::toggled, this, [this](bool checked) {
    form_.ShowScaleBar = checked;
    ProgramSettings().setValue(ScaleBarKey, checked);
    // The casts give both elements one type, which the braced list needs. A window without a host
    // has nothing to repaint and is passed over.
    for (ImageWindow* window : {static_cast<ImageWindow*>(&form_.ImageForm),
                                static_cast<ImageWindow*>(&form_.ResultImageForm)})
      if (platform::WindowHost* host = window->Host()) host->Repaint();
  });
}

}  // namespace gui
