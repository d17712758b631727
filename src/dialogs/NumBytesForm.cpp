#include "dialogs/NumBytesForm.h"

TNumBytesForm::TNumBytesForm(AppState& state, platform::Ui& ui)
    : Form("TNumBytesForm", " Number of Bytes", 220, 160), state_(state), ui_(ui) {}
