/*
 * Builds a fixed-size dialog of Qt widgets from a form model and keeps the two in step. The
 * constructor fits the font, creates the widgets and records each with its control in bindings_;
 * captions, texts and checks arrive only with ShowModel. A user's action runs from a widget's
 * signal through Guarded into the form, then AfterHandler copies the model back and closes the
 * dialog if the form has closed. Memos differ: their text goes straight into the model without a
 * handler. The form and its controls are held by reference and pointer, so they must outlive the
 * dialog.
 */
#include "qt/FormDialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <map>

#include "qt/Application.h"
#include "qt/FormFont.h"
#include "qt/HistogramChart.h"
#include "qt/Pictures.h"

namespace gui {

namespace {

// Frame and caption bar of a designed form: the client area is this much smaller.
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 34;
// FormFont.cpp counts this margin in its MemoChrome when it measures memo lines, so the two have
// to change together.
constexpr int MemoMargin = 2;

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString MemoText(const platform::Memo& memo) {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(memo.Lines.size()));
  for (const std::string& line : memo.Lines) lines.push_back(Text(line));
  return lines.join(QChar('\n'));
}

// Empty parts are kept: a trailing line break adds an empty last line, and empty text gives one
// empty line, not none.
std::vector<std::string> MemoLines(const QString& text) {
  std::vector<std::string> lines;
  for (const QString& line : text.split(QChar('\n'))) lines.push_back(line.toStdString());
  return lines;
}

QRect Geometry(const platform::Rect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

}  // namespace

FormDialog::FormDialog(platform::Form& form, QWidget* parent)
    // Only the hints named: no minimise button, since a minimised modal dialog would leave
    // the frame blocked with nothing to bring the dialog back.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      form_(form),
      font_(FittedFormFont(form)) {
  setObjectName(Text(form.ClassName));
  // Set before Build so that the widgets created there inherit it; labels copy font_ and adjust
  // the copy.
  setFont(font_);
  setFixedSize(ClientSize(form));
  Build();
  ShowModel();
}

// A form of 400 by 300 gets a client area of 392 by 266; one smaller than its frame gets 0 rather
// than a negative size.
QSize FormDialog::ClientSize(const platform::Form& form) {
  return QSize(std::max(0, form.Width - FrameWidth), std::max(0, form.Height - FrameHeight));
}

QWidget* FormDialog::Widget(const platform::Control& control) const {
  for (const Binding& binding : bindings_)
    if (binding.Control == &control) return binding.Widget;
  return nullptr;
}

void FormDialog::Build() {
  // Group boxes first, so that the controls they hold find their parent; the group boxes
  // then lie below every other control.
  std::map<const platform::Control*, QWidget*> groups;
  auto parentOf = [&](const platform::Control& control) -> QWidget* {
    // A null Parent, or one not yet in the map, yields the dialog itself, so a nested group box
    // has to come after its outer one among the form's controls.
    const auto group = groups.find(control.Parent);
    return group == groups.end() ? this : group->second;
  };
  for (const auto& control : form_.Controls())
    if (control->ControlType == platform::Control::Type::GroupBox) {
      QWidget* widget = CreateWidget(*control, parentOf(*control));
      groups[control.get()] = widget;
      bindings_.push_back({control.get(), widget});
    }
  for (const auto& control : form_.Controls())
    if (control->ControlType != platform::Control::Type::GroupBox)
      bindings_.push_back({control.get(), CreateWidget(*control, parentOf(*control))});

  // Tab order: the order of the form's controls.
  QWidget* previous = nullptr;
  // bindings_ starts with the group boxes, so the chain follows Controls() instead. Each control
  // has its widget by now, which is why the result of Widget() is used unchecked.
  for (const auto& control : form_.Controls()) {
    QWidget* widget = Widget(*control);
    if (!(widget->focusPolicy() & Qt::TabFocus)) continue;
    if (previous) setTabOrder(previous, widget);
    previous = widget;
  }
}

// Creates the widget and connects its signals; the lambdas keep references to the model's
// controls. A control type without a case here would leave widget null for the calls at the end.
QWidget* FormDialog::CreateWidget(platform::Control& control, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (control.ControlType) {
    case platform::Control::Type::Label: {
      auto& label = static_cast<platform::Label&>(control);
      auto* qlabel = new QLabel(parent);
      // Otherwise Qt guesses the format, and a caption that looks like markup would show as rich
      // text.
      qlabel->setTextFormat(Qt::PlainText);
      qlabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      QFont labelFont = font_;
      labelFont.setBold(label.Bold);
      if (label.FontPixelHeight > 0) labelFont.setPixelSize(label.FontPixelHeight);
      qlabel->setFont(labelFont);
      widget = qlabel;
      break;
    }
    case platform::Control::Type::Edit: {
      auto& edit = static_cast<platform::Edit&>(control);
      auto* line = new QLineEdit(parent);
      // textEdited comes with every change the user makes (key, paste, deletion, undo) and
      // never with a change made by the program.
      connect(line, &QLineEdit::textEdited, this, [this, &edit](const QString& text) {
        Guarded([&] { form_.UserSetText(edit, text.toStdString()); });
        AfterHandler();
      });
      widget = line;
      break;
    }
    case platform::Control::Type::RadioButton: {
      auto& radio = static_cast<platform::RadioButton&>(control);
      auto* button = new QRadioButton(parent);
      // The click handler decides the checks; the widget only shows them.
      button->setAutoExclusive(false);
      // With auto-exclusion off, a click on a checked button unchecks the widget; AfterHandler
      // then restores what radio.Checked says. It does so with setChecked, which does not emit
      // clicked, so the handler is not entered again.
      connect(button, &QRadioButton::clicked, this, [this, &radio] {
        Guarded([&] { form_.UserClickRadio(radio); });
        AfterHandler();
      });
      widget = button;
      break;
    }
    case platform::Control::Type::Button: {
      auto& model = static_cast<platform::Button&>(control);
      auto* button = new QPushButton(parent);
      button->setAutoDefault(true);
      if (model.ButtonKind == platform::Button::Kind::Ok) {
        // Enter presses this button unless another button has the focus.
        button->setDefault(true);
        button->setIcon(QIcon(OkGlyph()));
      } else if (model.ButtonKind == platform::Button::Kind::Cancel) {
        button->setIcon(QIcon(CancelGlyph()));
        // Escape presses the first Cancel button, through reject(); further ones only get the
        // glyph.
        if (!cancelButton_) cancelButton_ = &model;
      }
      connect(button, &QPushButton::clicked, this, [this, &model] {
        Guarded([&] { form_.UserClickButton(model); });
        AfterHandler();
      });
      widget = button;
      break;
    }
    case platform::Control::Type::GroupBox: widget = new QGroupBox(parent); break;
    case platform::Control::Type::Memo: {
      auto& memo = static_cast<platform::Memo&>(control);
      auto* text = new QPlainTextEdit(parent);
      text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      text->setTabChangesFocus(true);
      text->document()->setDocumentMargin(MemoMargin);
      // AfterHandler is not needed, as no handler of the form has run and the widget already shows
      // the text being stored.
      connect(text, &QPlainTextEdit::textChanged, this,
              [&memo, text] { memo.Lines = MemoLines(text->toPlainText()); });
      widget = text;
      break;
    }
    case platform::Control::Type::HistogramChart: widget = new HistogramChart(parent); break;
  }
  widget->setObjectName(Text(control.Name));
  // Qt takes this relative to the parent widget, so the bounds of a control in a group box count
  // from the box's corner.
  widget->setGeometry(Geometry(control.Bounds));
  return widget;
}

void FormDialog::ShowModel() {
  if (windowTitle() != Text(form_.Caption)) setWindowTitle(Text(form_.Caption));
  for (const Binding& binding : bindings_) ShowControl(binding);
}

void FormDialog::ShowControl(const Binding& binding) {
  platform::Control& control = *binding.Control;
  const QRect designed = Geometry(control.Bounds);
  binding.Widget->setEnabled(control.Enabled);
  switch (control.ControlType) {
    case platform::Control::Type::Label: {
      auto* label = static_cast<QLabel*>(binding.Widget);
      label->setText(Text(static_cast<platform::Label&>(control).Caption));
      // A label is as large as its text, and never smaller than designed.
      const QSize hint = label->sizeHint();
      // A label designed 100 by 13 whose text needs 130 by 16 becomes 130 by 16; if a later
      // caption needs only 60, it returns to 100, since the designed size is the base each time.
      label->setGeometry(
          QRect(designed.topLeft(), QSize(std::max(designed.width(), hint.width()),
                                          std::max(designed.height(), hint.height()))));
      // Leaves before the geometry check at the end, which would cut the label back to its
      // designed size.
      return;
    }
    case platform::Control::Type::Edit: {
      auto* line = static_cast<QLineEdit*>(binding.Widget);
      const QString text = Text(static_cast<platform::Edit&>(control).Text);
      // This runs after every keystroke, and setText would move the cursor to the end and clear
      // the undo history even for the same text.
      if (line->text() != text) line->setText(text);
      break;
    }
    case platform::Control::Type::RadioButton: {
      auto& radio = static_cast<platform::RadioButton&>(control);
      auto* button = static_cast<QRadioButton*>(binding.Widget);
      button->setText(Text(radio.Caption));
      button->setChecked(radio.Checked);
      break;
    }
    case platform::Control::Type::Button:
      static_cast<QPushButton*>(binding.Widget)
          ->setText(Text(static_cast<platform::Button&>(control).Caption));
      break;
    case platform::Control::Type::GroupBox:
      static_cast<QGroupBox*>(binding.Widget)
          ->setTitle(Text(static_cast<platform::GroupBox&>(control).Caption));
      break;
    case platform::Control::Type::Memo: {
      auto& memo = static_cast<platform::Memo&>(control);
      auto* text = static_cast<QPlainTextEdit*>(binding.Widget);
      text->setLineWrapMode(memo.WordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
      text->setReadOnly(memo.ReadOnly);
      const QString wanted = MemoText(memo);
      if (text->toPlainText() != wanted) {
        // Without the blocker textChanged would write the text back into memo.Lines and could
        // alter it: a memo just emptied to no lines would end up with one empty line.
        const QSignalBlocker blocker(text);
        text->setPlainText(wanted);
      }
      break;
    }
    case platform::Control::Type::HistogramChart: {
      auto& model = static_cast<platform::HistogramChart&>(control);
      auto* chart = static_cast<HistogramChart*>(binding.Widget);
      const Histogram& shown = chart->Shown();
      // Empty counts become a default Histogram, so the constructor with bounds is not given an
      // empty list.
      if (shown.Counts() != model.Counts || shown.Lower() != model.Lower || shown.Upper() != model.Upper)
        chart->SetHistogram(model.Counts.empty() ? Histogram() : Histogram(model.Counts, model.Lower, model.Upper));
      chart->MarkRange(model.Marked);
      break;
    }
  }
  if (binding.Widget->geometry() != designed) binding.Widget->setGeometry(designed);
}

// The model is shown before the check, so a handler's last changes appear even when it closes the
// form. Once done() has hidden the dialog, isVisible() keeps a further call from closing it twice.
void FormDialog::AfterHandler() {
  ShowModel();
  if (form_.Closed() && isVisible()) CloseByModel();
}

// The flag lets closeEvent accept a close event that arrives while done() runs, without asking the
// form again. A result other than Ok counts as rejected.
void FormDialog::CloseByModel() {
  closingByModel_ = true;
  done(form_.Result == platform::ModalResult::Ok ? QDialog::Accepted : QDialog::Rejected);
  closingByModel_ = false;
}

// QDialog's own handler is not called: it would go to reject(), which can itself call close().
void FormDialog::closeEvent(QCloseEvent* event) {
  if (closingByModel_ || !isVisible()) {
    event->accept();
    return;
  }
  // The close box.
  Guarded([&] { form_.UserCloseBox(); });
  AfterHandler();
  // Visibility carries the form's answer: AfterHandler has hidden the dialog if the form closed,
  // and a dialog still visible means the form wants to stay open.
  if (isVisible())
    event->ignore();
  else
    event->accept();
}

// Without a Cancel button Escape works only if EscapeCloses is set, and then as the close box
// does: close() leads to closeEvent, where the form can still refuse.
void FormDialog::reject() {
  if (!cancelButton_) {
    if (form_.EscapeCloses) close();
    return;
  }
  auto* button = static_cast<QPushButton*>(Widget(*cancelButton_));
  // click() emits clicked, so the form sees an ordinary press. A hidden or disabled Cancel button
  // makes Escape do nothing.
  if (button && button->isVisible() && button->isEnabled()) button->click();
}

}  // namespace gui
