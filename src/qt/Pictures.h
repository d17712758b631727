#pragma once
// The program's own pictures, drawn in code: the 32 × 32 application icon, the tool button
// glyphs and the small glyphs of the OK and Cancel buttons.

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace gui {

enum class Glyph {
  OpenImage,
  OpenDem,
  SaveImage,
  SaveDem,
  Transfer,
  Zoom,
  Extraction,
  Exit,
};

// 32 × 32, drawn in a palette of sixteen colours.
QPixmap ApplicationPicture();
// The same picture at `size` × `size` for the icon theme: its pixels made larger at whole
// multiples of 32, smoothed at the other sizes.
QImage ApplicationPicture(int size);
QIcon ApplicationIcon();

// 32 × 32 tool button glyphs; the picture keeps a transparent rim of three pixels so that it
// sits inside the button's bevel.
QPixmap ToolGlyph(Glyph glyph);

// 16 × 16 glyphs of the OK (a check mark) and Cancel (a cross) buttons.
QPixmap OkGlyph();
QPixmap CancelGlyph();

}  // namespace gui
