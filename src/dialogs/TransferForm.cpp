#include "dialogs/TransferForm.h"

TTransferForm::TTransferForm(AppState& state, platform::Ui& ui)
    : Form("TTransferForm", " TRANSFER", 218, 175), state_(state), ui_(ui) {}
