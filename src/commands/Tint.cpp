#include "commands/Commands.h"

#include "app/MainForm.h"
#include "commands/Zone.h"
#include "formats/ColourFile.h"

void SetTintOptions(TMainForm& main, const TintOptions& options) { main.Tint = options; }

bool TintWithColourFile(TMainForm& main, const std::string& path, ColourMatch match, bool alpha,
                        bool overRelief) {
  ColourFileRead read = ReadColourFile(path);
  if (!read.Error.empty()) {
    ShowError(main.Ui, read.Error);
    return false;
  }
  SetTintOptions(main, {std::move(read.Entries), path, match, alpha, overRelief});
  return true;
}
