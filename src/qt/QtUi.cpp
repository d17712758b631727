#include "qt/QtUi.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <optional>

#include "qt/Application.h"
#include "qt/Cursors.h"
#include "qt/FileDialogs.h"
#include "qt/FormDialog.h"
#include "qt/MainWindow.h"

namespace gui {

QtUi::~QtUi() {
  // Dialogs that still have the main window as parent went with it.
  for (auto& [form, dialog] : dialogs_) delete dialog.data();
}

FormDialog* QtUi::DialogOf(const platform::Form& form) const {
  const auto found = dialogs_.find(&form);
  return found == dialogs_.end() ? nullptr : found->second.data();
}

QWidget* QtUi::Owner() const {
  for (auto shown = shown_.rbegin(); shown != shown_.rend(); ++shown)
    if (*shown && (*shown)->isVisible()) return shown->data();
  return main_;
}

FormDialog& QtUi::DialogFor(platform::Form& form) {
  QPointer<FormDialog>& dialog = dialogs_[&form];
  if (!dialog) dialog = new FormDialog(form, Owner());
  return *dialog;
}

void QtUi::Place(FormDialog& dialog, const platform::Form& form) const {
  QRect area;
  if (form.CenterOnMainForm && main_) {
    area = main_->frameGeometry();
  } else {
    const QScreen* screen = main_ ? main_->screen() : QGuiApplication::primaryScreen();
    if (screen) area = screen->availableGeometry();
  }
  if (!area.isValid()) return;
  // The designed size is the outer size, frame included.
  dialog.move(area.center() - QPoint(form.Width / 2, form.Height / 2));
}

platform::ModalResult QtUi::ShowModal(platform::Form& form) {
  FormDialog& dialog = DialogFor(form);
  if (dialog.isVisible()) return form.Result;
  QWidget* owner = Owner();
  if (dialog.parentWidget() != owner) dialog.setParent(owner, dialog.windowFlags());
  dialog.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
  form.Result = platform::ModalResult::None;
  if (form.OnShow) Guarded(form.OnShow);
  dialog.ShowModel();
  Place(dialog, form);
  shown_.push_back(&dialog);
  dialog.exec();
  shown_.pop_back();
  return form.Result;
}

void QtUi::ShowMessage(const std::string& text, const std::string& caption,
                       platform::MessageIcon icon, bool withOwner) {
  QMessageBox box(
      icon == platform::MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
      QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok,
      withOwner ? Owner() : nullptr);
  box.setTextFormat(Qt::PlainText);
  if (withOwner) {
    box.exec();
    return;
  }
  box.setObjectName("OwnerlessMessageBox");
  box.setWindowModality(Qt::NonModal);
  QEventLoop loop;
  QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
  box.show();
  loop.exec();
}

bool QtUi::RunFileDialog(platform::FileDialog& dialog) {
  return gui::RunFileDialog(dialog, Owner());
}

void QtUi::RegisterCursor(int number, const platform::CursorImage& image) {
  cursors_.insert_or_assign(number, MakeCursor(image));
}

void QtUi::SetCursor(int number) {
  std::optional<QCursor> cursor;
  if (number == platform::CursorHourGlass) {
    cursor = QCursor(Qt::WaitCursor);
  } else if (number != platform::CursorArrow) {
    const auto registered = cursors_.find(number);
    if (registered != cursors_.end()) cursor = registered->second;
  }
  if (!cursor) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    return;
  }
  if (QGuiApplication::overrideCursor())
    QGuiApplication::changeOverrideCursor(*cursor);
  else
    QGuiApplication::setOverrideCursor(*cursor);
}

void QtUi::SetStatusText(int panel, const std::string& text) {
  if (main_) main_->SetStatusText(panel, QString::fromStdString(text));
}

void QtUi::RunWindowCommand(platform::WindowCommand command) {
  if (main_) main_->RunWindowCommand(command);
}

void QtUi::CloseMainWindow() {
  if (main_) main_->close();
}

}  // namespace gui
