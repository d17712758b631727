#include "dialogs/PixelSizeForm.h"

TPixelSizeForm::TPixelSizeForm(AppState& state, platform::Ui& ui)
    : Form("TPixelSizeForm", " Pixel", 220, 150), state_(state), ui_(ui) {}
