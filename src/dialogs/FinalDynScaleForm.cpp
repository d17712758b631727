/*
 * Builds the unit dialog and stores the chosen unit as a divisor in the shared AppState.
 * UnitDivisor changes at the click on a radio button, so OK has nothing left to store.
 */
#include "dialogs/FinalDynScaleForm.h"

#include "dialogs/UnitButtons.h"

using platform::Button;
using platform::GroupBox;
using platform::RadioButton;
using platform::Rect;

// The group must be initialized before the buttons that AddIn places in it; the declaration order
// in the class decides that, not this list.
TFinalDynScaleForm::TFinalDynScaleForm(AppState& state, platform::Ui& /*ui*/)
    : Form("TFinalDynScaleForm", " Dynamic Scale (of an ASCII File)", 300, 220),
      UnitGroup(Add<GroupBox>("UnitGroup", Rect{8, 8, 265, 129}, " Define the Unit Values used ")),
      Meters(AddIn<RadioButton>(UnitGroup, "Meters", Rect{16, 24, 113, 17}, "meters")),
      Decimeters(AddIn<RadioButton>(UnitGroup, "Decimeters", Rect{16, 50, 113, 17}, "decimeters")),
      Centimeters(AddIn<RadioButton>(UnitGroup, "Centimeters", Rect{16, 76, 113, 17},
                                     "centimeters")),
      Millimeters(AddIn<RadioButton>(UnitGroup, "Millimeters", Rect{16, 102, 113, 17},
                                     "millimeters")),
      Ok(Add<Button>("Ok", Rect{198, 149, 75, 25}, "OK", Button::Kind::Ok)),
      state_(state) {
  // The position in this list gives each button its divisor: Centimeters, third, gets 100.
  // Reordering the buttons would silently change the stored unit.
  WireUnitButtons({&Meters, &Decimeters, &Centimeters, &Millimeters},
                  [this](RadioButton& button, std::int32_t divisor) {
                    ChooseUnit(button, divisor);
                  });
}

void TFinalDynScaleForm::ChooseUnit(RadioButton& radio, std::int32_t divisor) {
  CheckRadio(radio);
  state_.UnitDivisor = divisor;
}

