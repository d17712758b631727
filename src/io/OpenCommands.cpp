#include "io/OpenCommands.h"

#include "app/MainForm.h"

void OpenGrayToneImage(TMainForm&) {}
void OpenDem(TMainForm&) {}
std::int64_t FileSizeOf(const std::string&) { return -1; }
