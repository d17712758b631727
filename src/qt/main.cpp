// Quarrix: the window program.

#include <QStringList>
#include <QTimer>

#include "app/MainForm.h"
#include "formats/SafeOutput.h"
#include "qt/Application.h"
#include "qt/MainWindow.h"
#include "qt/QtUi.h"

int main(int argc, char* argv[]) {
  gui::InstallStartupGuard();
  RemovePendingFilesWhenInterrupted();
  gui::Application application(argc, argv);
  int status = 0;
  gui::Guarded([&] {
    gui::QtUi ui;
    TMainForm mainForm(ui);
    gui::MainWindow window(mainForm, ui);
    window.Start();
    // `quarrix FILE` opens FILE once the frame shows, as a file dropped on it.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
      const QString path = arguments.at(1);
      QTimer::singleShot(0, &window, [&window, path] { window.OpenFile(path); });
    }
    status = application.exec();
  });
  return status;
}
