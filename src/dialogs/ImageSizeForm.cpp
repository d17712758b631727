#include "dialogs/ImageSizeForm.h"

TImageSizeForm::TImageSizeForm(AppState& state, platform::Ui& ui)
    : Form("TImageSizeForm", " Image Size", 250, 180), state_(state), ui_(ui) {}
