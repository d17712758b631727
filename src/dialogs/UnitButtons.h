#pragma once
// The four unit buttons of the two unit dialogs: meters, decimeters, centimeters and
// millimeters, each standing for its number of stored units per meter (the unit divisor).

#include <array>
#include <cstdint>
#include <functional>

#include "platform/Form.h"

// The buttons from meters to millimeters.
using UnitButtons = std::array<platform::RadioButton*, 4>;

// A click on each button calls `choose` with the button and its unit divisor.
void WireUnitButtons(const UnitButtons& buttons,
                     const std::function<void(platform::RadioButton&, std::int32_t)>& choose);

// Checks the button of the unit divisor and unchecks the others; a divisor of no unit (0 before
// any unit is chosen) leaves them all unchecked.
void CheckUnitButton(const UnitButtons& buttons, std::int32_t divisor);
