#include "dialogs/ExtractForm.h"

TExtractForm::TExtractForm(AppState& state, platform::Ui& ui)
    : Form("TExtractForm", " Extraction", 218, 225), state_(state), ui_(ui) {}
