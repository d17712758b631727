#include "dialogs/FinalDynScaleForm.h"

TFinalDynScaleForm::TFinalDynScaleForm(AppState& state, platform::Ui& ui)
    : Form("TFinalDynScaleForm", " Dynamic Scale (of an ASCII File)", 300, 220), state_(state), ui_(ui) {}
