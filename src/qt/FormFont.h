#pragma once
// The font of the program's windows: "MS Sans Serif" 8 points where it is installed, else the
// closest sans serif face, at the pixel size of that font on a 96 dpi screen. A form whose
// texts would not fit their designed rectangles in that font gets a slightly smaller one.

#include <QFont>

namespace platform {
class Form;
}

namespace gui {

// Pixel size of an 8 point font at 96 dots per inch, rounded up.
inline constexpr int FormFontPixelSize = 11;

// The form font at the given pixel size.
QFont FormFont(int pixelSize = FormFontPixelSize);

// The largest form font, from FormFontPixelSize down, in which every text of the form fits
// its control; the smallest candidate when none fits.
QFont FittedFormFont(const platform::Form& form);

}  // namespace gui
