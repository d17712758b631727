#include "qt/Application.h"

#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStringList>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/MainForm.h"
#include "qt/FormFont.h"
#include "qt/Pictures.h"

namespace gui {

namespace {

QtMessageHandler previousHandler = nullptr;
bool startupGuardInstalled = false;

int workDepth = 0;
// Error boxes that wait to be shown, and whether a call to show them is posted.
QStringList waitingErrors;
bool waitingErrorsPosted = false;

// The lines of a paragraph, each at most `width` pixels wide: broken between words, and a word
// wider than a line broken where the line is full.
QStringList BrokenLines(const QString& paragraph, const QFontMetrics& metrics, int width) {
  QStringList lines;
  QString line;
  const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
  for (const QString& word : paragraph.split(QChar(' '))) {
    const QString joined = line.isEmpty() ? word : line + ' ' + word;
    if (fits(joined)) {
      line = joined;
      continue;
    }
    if (!line.isEmpty()) lines.push_back(line);
    line.clear();
    for (const QChar c : word) {
      if (!line.isEmpty() && !fits(line + c)) {
        lines.push_back(line);
        line.clear();
      }
      line += c;
    }
  }
  lines.push_back(line);
  return lines;
}

void ShowWaitingErrorBoxes() {
  waitingErrorsPosted = false;
  if (WorkUnderWay::Now()) return;  // the end of the work posts them again
  while (!waitingErrors.isEmpty()) ShowErrorBox(waitingErrors.takeFirst());
}

void PostWaitingErrorBoxes() {
  if (waitingErrorsPosted || waitingErrors.isEmpty()) return;
  waitingErrorsPosted = true;
  QMetaObject::invokeMethod(qApp, ShowWaitingErrorBoxes, Qt::QueuedConnection);
}

#ifndef _WIN32
// Only a desktop session of X or Wayland can lack its display; on Windows, what stops the start
// (most often Qt's platform plugin missing beside the program) is said by Qt itself.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type != QtFatalMsg) {
    if (previousHandler) previousHandler(type, context, message);
    return;
  }
  // Qt's own fatal message runs over several lines; one is enough to say what is wrong.
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr,
               "quarrix: cannot start: no display could be opened (DISPLAY=%s); run it on a "
               "desktop or under a virtual X server (scripts/run.sh uses xvfb-run)\n",
               display && *display ? display : "not set");
  std::fflush(stderr);
  std::_Exit(1);
}
#endif

}  // namespace

void SetMessageText(QMessageBox& box, const QString& text) {
  box.setTextFormat(Qt::PlainText);
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    box.setText(text);
    return;
  }
  const QRect room = screen->availableGeometry();
  const QFontMetrics metrics(box.font());
  QStringList lines;
  for (const QString& paragraph : text.split(QChar('\n')))
    lines += BrokenLines(paragraph, metrics, std::max(1, room.width() / 2));
  const qsizetype mostLines = std::max(2, room.height() / 2 / std::max(1, metrics.lineSpacing()));
  if (lines.size() > mostLines) {
    lines.resize(mostLines - 1);
    lines.push_back("...");
    box.setDetailedText(text);
  }
  box.setText(lines.join(QChar('\n')));
}

int ExecInFront(QDialog& dialog) {
  dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
  // Once shown: a window manager may place a new window behind the active one.
  QTimer::singleShot(0, &dialog, [&dialog] {
    dialog.raise();
    dialog.activateWindow();
  });
  return dialog.exec();
}

WorkUnderWay::WorkUnderWay() { ++workDepth; }

WorkUnderWay::~WorkUnderWay() {
  if (--workDepth == 0) PostWaitingErrorBoxes();
}

bool WorkUnderWay::Now() { return workDepth > 0; }

void ShowErrorBox(const QString& message) {
  if (WorkUnderWay::Now()) {
    ShowErrorBoxLater(message);
    return;
  }
  QWidget* over = QApplication::activeModalWidget();
  if (!over) over = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ApplicationTitle), QString(),
                  QMessageBox::Ok, over);
  SetMessageText(box, message);
  ExecInFront(box);
}

void ShowErrorBoxLater(const QString& message) {
  waitingErrors.push_back(message);
  PostWaitingErrorBoxes();
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // The window system is up: later fatal messages are Qt's own again.
  if (startupGuardInstalled) {
    qInstallMessageHandler(previousHandler);
    startupGuardInstalled = false;
  }
  // The title is the application's name; it is not set as the display name, which Qt would
  // append to the caption of every window.
  setApplicationName(QString::fromUtf8(ApplicationTitle));
  if (QStyle* fusion = QStyleFactory::create("Fusion")) setStyle(fusion);
  setFont(FormFont());
  setWindowIcon(ApplicationIcon());
  if (qtSettings_.isValid())
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
      QSettings::setPath(format, QSettings::UserScope, qtSettings_.path());
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowErrorBox(QString());
  }
  return false;
}

void InstallStartupGuard() {
#ifndef _WIN32
  if (startupGuardInstalled) return;
  previousHandler = qInstallMessageHandler(StartupMessageHandler);
  startupGuardInstalled = true;
#endif
}

}  // namespace gui
