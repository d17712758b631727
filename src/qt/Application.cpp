#include "qt/Application.h"

#include <QMessageBox>
#include <QSettings>
#include <QStringList>
#include <QStyleFactory>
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

}  // namespace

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
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ApplicationTitle), message,
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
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
  if (startupGuardInstalled) return;
  previousHandler = qInstallMessageHandler(StartupMessageHandler);
  startupGuardInstalled = true;
}

}  // namespace gui
