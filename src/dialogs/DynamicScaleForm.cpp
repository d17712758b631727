#include "dialogs/DynamicScaleForm.h"

TDynamicScaleForm::TDynamicScaleForm(AppState& state, platform::Ui& ui)
    : Form("TDynamicScaleForm", " Dynamic Scale", 380, 300), state_(state), ui_(ui) {}
