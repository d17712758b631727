#include "qt/Application.h"

#include <QMessageBox>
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

void ShowErrorBox(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ApplicationTitle), message,
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void ShowErrorBoxLater(const QString& message) {
  QMetaObject::invokeMethod(
      qApp, [message] { ShowErrorBox(message); }, Qt::QueuedConnection);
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
