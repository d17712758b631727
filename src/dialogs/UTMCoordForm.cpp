#include "dialogs/UTMCoordForm.h"

TUTMCoordForm::TUTMCoordForm(AppState& state, platform::Ui& ui)
    : Form("TUTMCoordForm", " UTM Coordinates", 300, 180), state_(state), ui_(ui) {}
