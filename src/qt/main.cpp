// Quarrix: the window program.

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
    status = application.exec();
  });
  return status;
}
