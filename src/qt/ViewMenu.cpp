// The View menu: how the readout writes latitude and longitude, a choice kept between runs.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>

#include "qt/MainWindow.h"

namespace {

constexpr const char* AnglesKey = "view/degreesMinutesSeconds";

QSettings Settings() { return QSettings("Quarrix", "quarrix"); }

}  // namespace

namespace gui {

void MainWindow::CreateViewMenu() {
  QMenu* view = menuBar()->addMenu("View");
  view->setObjectName("ViewMenu");
  QAction* dms = view->addAction("Latitude and Longitude in Degrees, Minutes, Seconds");
  dms->setObjectName("DegreesMinutesSeconds");
  dms->setCheckable(true);
  const bool kept = Settings().value(AnglesKey, false).toBool();
  form_.Angles = kept ? AngleNotation::DegreesMinutesSeconds : AngleNotation::DecimalDegrees;
  dms->setChecked(kept);
  connect(dms, &QAction::toggled, this, [this](bool checked) {
    form_.Angles = checked ? AngleNotation::DegreesMinutesSeconds : AngleNotation::DecimalDegrees;
    Settings().setValue(AnglesKey, checked);
  });
}

}  // namespace gui
