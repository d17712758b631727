/*
 * Ties four radio buttons to unit divisors by position, both for clicks and for showing a stored
 * divisor.
 */
#include "dialogs/UnitButtons.h"

namespace {

constexpr std::array<std::int32_t, 4> UnitDivisors = {1, 10, 100, 1000};

}  // namespace

void WireUnitButtons(const UnitButtons& buttons,
                     const std::function<void(platform::RadioButton&, std::int32_t)>& choose) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    platform::RadioButton& button = *buttons[i];
    const std::int32_t divisor = UnitDivisors[i];
    // Copies `choose`, since the caller's function may be a temporary gone before the first click.
    button.OnClick = [&button, divisor, choose] { choose(button, divisor); };
  }
}

void CheckUnitButton(const UnitButtons& buttons, std::int32_t divisor) {
  // A divisor of 100 checks only the third button.
  for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->Checked = UnitDivisors[i] == divisor;
}
