#include "io/OpenCommands.h"

#include "app/MainForm.h"

// Placeholders until the open commands land: they show their dialog and read nothing.
void OpenGrayToneImage(TMainForm& main) { main.Ui.RunFileDialog(main.OpenPictureDialog); }
void OpenDem(TMainForm& main) { main.Ui.RunFileDialog(main.OpenDialog); }
std::int64_t FileSizeOf(const std::string&) { return -1; }
