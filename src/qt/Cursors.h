#pragma once
// Cursors made from the program's one-bit cursor pictures.

#include <QCursor>

#include "platform/Ui.h"

namespace gui {

// Shape bits show black, mask bits white, the other pixels are transparent.
QCursor MakeCursor(const platform::CursorImage& image);

}  // namespace gui
