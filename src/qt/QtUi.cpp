#include "qt/QtUi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <optional>

#include "qt/Application.h"
#include "qt/Cursors.h"
#include "qt/FileDialogs.h"
#include "qt/FormDialog.h"
#include "qt/MainWindow.h"

namespace gui {

// The box of long work: what is being done to which file, how far it is, and Cancel. Cancel,
// Escape and the window's close button all ask the work to stop; the box goes once it has.
class ProgressBox : public QDialog {
 public:
  ProgressBox(const QString& what, int steps, QWidget* parent)
      : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint) {
    setObjectName("ProgressDialog");
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(this);
    label->setObjectName("ProgressLabel");
    label->setTextFormat(Qt::PlainText);
    // A long path loses its middle, so that the file's name at its end stays in sight.
    label->ensurePolished();
    label->setText(label->fontMetrics().elidedText(what, Qt::ElideMiddle, WidestLabel()));
    label->setToolTip(what);
    layout->addWidget(label);
    bar_ = new QProgressBar(this);
    bar_->setObjectName("ProgressBar");
    bar_->setRange(0, steps);
    layout->addWidget(bar_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName("ProgressCancel");
    connect(cancel, &QPushButton::clicked, this, &ProgressBox::reject);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    setMinimumWidth(300);
  }

  void SetValue(int value) { bar_->setValue(value); }
  bool Cancelled() const { return cancelled_; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    reject();
  }
  void reject() override { cancelled_ = true; }

 private:
  // The label takes at most half the screen's width, so that the box with its margins stays
  // within the two thirds that Qt gives a window of its own at most.
  int WidestLabel() const {
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    return shown ? shown->availableGeometry().width() / 2 : 400;
  }

  QProgressBar* bar_;
  bool cancelled_ = false;
};

QtUi::QtUi() = default;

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

namespace {

// Progress shows once the work has lasted this long, and the windows are repainted this often.
constexpr qint64 ProgressDelayMs = 500;
constexpr qint64 ProgressEventsMs = 50;
constexpr int ProgressSteps = 1000;

}  // namespace

platform::ModalResult QtUi::ShowModal(platform::Form& form) {
  EndProgress();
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

void QtUi::ShowMessage(const std::string& text, platform::MessageSeverity severity,
                       platform::MessageIcon icon) {
  EndProgress();
  QMessageBox box(
      icon == platform::MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon,
      QString::fromUtf8(platform::MessageCaption(severity)), QString(), QMessageBox::Ok, Owner());
  SetMessageText(box, QString::fromStdString(text));
  ExecInFront(box);
}

bool QtUi::AskToReplace(const std::string& question) {
  EndProgress();
  QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), QString(),
                  QMessageBox::Yes | QMessageBox::No, Owner());
  box.setObjectName("ReplaceQuestion");
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  SetMessageText(box, QString::fromStdString(question));
  return ExecInFront(box) == QMessageBox::Yes;
}

bool QtUi::RunFileDialog(platform::FileDialog& dialog) {
  return gui::RunFileDialog(dialog, Owner());
}

void QtUi::RegisterCursor(int number, const platform::CursorImage& image) {
  cursors_.insert_or_assign(number, MakeCursor(image));
}

void QtUi::SetCursor(int number) {
  if (number == platform::CursorArrow) EndProgress();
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
  if (main_) main_->CloseWhenIdle();
}

bool QtUi::Progress(const std::string& what, double fraction) {
  // Work reported from inside the update of other work (a repaint, say) changes nothing.
  if (updatingWindows_) return true;
  if (fraction >= 1.0) {
    EndProgress();
    return true;
  }
  if (what != progressWhat_ || !progressClock_.isValid()) {
    EndProgress();
    progressWhat_ = what;
    progressClock_.start();
    progressEvents_.start();
    return true;
  }
  if (progressEvents_.elapsed() < ProgressEventsMs) return true;
  progressEvents_.restart();
  if (!progress_ && progressClock_.elapsed() >= ProgressDelayMs) {
    progress_ = std::make_unique<ProgressBox>(QString::fromStdString(what), ProgressSteps, Owner());
    progress_->show();
  }
  if (progress_) progress_->SetValue(static_cast<int>(fraction * ProgressSteps));
  UpdateWindowsDuringWork();
  if (!progress_ || !progress_->Cancelled()) return true;
  EndProgress();
  return false;
}

void QtUi::UpdateWindowsDuringWork() {
  // Once the box shows it blocks every other window, and the user's input goes to it; before,
  // the input waits.
  const auto events = progress_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
  const WorkUnderWay work;
  updatingWindows_ = true;
  QCoreApplication::processEvents(events);
  updatingWindows_ = false;
  endedProgress_.reset();
}

void QtUi::EndProgress() {
  progressWhat_.clear();
  progressClock_.invalidate();
  if (!progress_) return;
  progress_->hide();
  if (updatingWindows_)
    endedProgress_ = std::move(progress_);
  else
    progress_.reset();
}

}  // namespace gui
