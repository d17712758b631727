/*
 * Picks the font of a designed form: the first installed family of a preference list, at the
 * largest pixel size whose texts fit their controls. FittedFormFont steps the size down and asks
 * Fits about each, which measures the captions and lines against the designed rectangles less the
 * room the widgets need. The form is only read. Font database, style and metrics are Qt's, so the
 * application object must exist first.
 */
#include "qt/FormFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <algorithm>

#include "platform/Form.h"

namespace gui {

namespace {

// Faces in order of likeness to "MS Sans Serif": the face itself, faces of the same widths,
// then narrow faces that keep the designed texts inside their rectangles.
const QStringList& PreferredFamilies() {
  static const QStringList families{
      "MS Sans Serif", "Microsoft Sans Serif",  "Liberation Sans", "Arimo",     "Arial",
      "Helvetica",     "DejaVu Sans Condensed", "DejaVu Sans",     "Noto Sans", "FreeSans"};
  return families;
}

// The comparison ignores case, and the order of the list decides, not that of the installed fonts.
// With none of them installed, the system's general font serves.
QString FamilyInstalled() {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : PreferredFamilies())
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// Trailing blanks are invisible, so they must not force a smaller font; leading ones still count.
QString TrimmedRight(const std::string& text) {
  QString s = QString::fromStdString(text);
  while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
  return s;
}

// Room the widgets leave around their texts (frames, margins, indicator).
constexpr int MemoChrome = 2 * 2 + 2 * 2 + 2;  // frame, document margin, caret
constexpr int ButtonChrome = 8;
constexpr int ButtonGlyph = 16 + 4;
constexpr int GroupTitleChrome = 16;

// Bounds of the parent, or the form's outer width less the 8 pixels that FormDialog.cpp also takes
// off as FrameWidth.
int ParentWidth(const platform::Form& form, const platform::Control& control) {
  return control.Parent ? control.Parent->Bounds.Width : form.Width - 8;
}

bool Fits(const platform::Form& form, const QFont& font) {
  const QFontMetrics metrics(font);
  const QStyle* style = QApplication::style();
  const int radioChrome = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                          style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) + 2;
  for (const auto& control : form.Controls()) {
    const platform::Rect& r = control->Bounds;
    switch (control->ControlType) {
      case platform::Control::Type::Label: {
        const auto& label = static_cast<const platform::Label&>(*control);
        // Shrinking the form's font would not change this label, so it has no say.
        if (label.FontPixelHeight > 0) break;  // a font of its own
        QFont labelFont = font;
        labelFont.setBold(label.Bold);
        // FormDialog widens a label to its text, so it may run on to 2 pixels before its parent's
        // edge: at Left 10, 50 wide in a parent of 200, the room is 188.
        const int room = std::max(r.Width, ParentWidth(form, label) - r.Left - 2);
        if (QFontMetrics(labelFont).horizontalAdvance(TrimmedRight(label.Caption)) > room)
          return false;
        break;
      }
      case platform::Control::Type::Memo: {
        const auto& memo = static_cast<const platform::Memo&>(*control);
        // Each line has to fit unwrapped, even when WordWrap is set. The memo's scroll bars are
        // off, so text beyond the edge would be out of sight.
        for (const std::string& line : memo.Lines)
          if (metrics.horizontalAdvance(TrimmedRight(line)) > r.Width - MemoChrome) return false;
        const int lines = static_cast<int>(memo.Lines.size());
        // MemoChrome is 10, so five lines at a spacing of 13 need a height of at least 75.
        if (lines * metrics.lineSpacing() > r.Height - MemoChrome) return false;
        break;
      }
      case platform::Control::Type::RadioButton: {
        const auto& radio = static_cast<const platform::RadioButton&>(*control);
        if (metrics.horizontalAdvance(TrimmedRight(radio.Caption)) > r.Width - radioChrome)
          return false;
        break;
      }
      case platform::Control::Type::Button: {
        const auto& button = static_cast<const platform::Button&>(*control);
        const int glyph = button.ButtonKind == platform::Button::Kind::Plain ? 0 : ButtonGlyph;
        // A button 75 wide leaves 67 for a plain caption, but 47 beside a glyph.
        if (metrics.horizontalAdvance(TrimmedRight(button.Caption)) >
            r.Width - ButtonChrome - glyph)
          return false;
        break;
      }
      case platform::Control::Type::GroupBox: {
        const auto& group = static_cast<const platform::GroupBox&>(*control);
        if (metrics.horizontalAdvance(QString::fromStdString(group.Caption)) >
            r.Width - GroupTitleChrome)
          return false;
        break;
      }
      case platform::Control::Type::Edit:
        // Only the height counts, as a long text scrolls inside the edit.
        if (metrics.height() > r.Height - 4) return false;
        break;
      case platform::Control::Type::HistogramChart: break;  // draws its texts to its size
    }
  }
  return true;
}

}  // namespace

// The family is looked up once, at the first call. The size is in pixels, like the designed
// rectangles, so it does not follow the screen's resolution.
QFont FormFont(int pixelSize) {
  static const QString family = FamilyInstalled();
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// Size 9 is the floor and is not measured: when 10 still fails, 9 is returned even if some text
// overruns its control.
QFont FittedFormFont(const platform::Form& form) {
  constexpr int smallest = 9;
  for (int size = FormFontPixelSize; size > smallest; --size) {
    QFont font = FormFont(size);
    if (Fits(form, font)) return font;
  }
  return FormFont(smallest);
}

}  // namespace gui
