// Quarrix: the window program.

#include <QTimer>
#include <iostream>

#include "app/MainForm.h"
#include "formats/SafeOutput.h"
#include "platform/CommandLine.h"
#include "qt/Application.h"
#include "qt/MainWindow.h"
#include "qt/QtUi.h"

int main(int argc, char* argv[]) {
  // Answered before the window system starts, so that it needs no display.
  const auto arguments = platform::ProgramArguments(argc, argv);
  if (arguments.size() == 1 && arguments[0] == "--version") {
    std::cout << "quarrix " << ProgramVersion() << "\n";
    return 0;
  }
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
    if (!arguments.empty()) {
      const QString path = QString::fromStdString(arguments.front());
      QTimer::singleShot(0, &window, [&window, path] { window.OpenFile(path); });
    }
    status = application.exec();
  });
  return status;
}
