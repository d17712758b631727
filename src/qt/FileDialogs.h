#pragma once
// The open and save dialogs of the logic, shown as Qt's own (non-native) file dialogs.

#include <QStringList>
#include <string>

#include "platform/Ui.h"

class QWidget;

namespace gui {

// "desc|pattern|desc|pattern" as Qt name filters "desc (pattern)"; patterns separated by
// ';' become separated by blanks.
QStringList NameFilters(const std::string& filter);

// Shows the dialog modally over the parent; true when the user confirmed it, with FileName
// (as typed: no suffix is added) and the 1-based FilterIndex set. It opens in the folder a
// dialog of its title was last confirmed in, kept between runs; in InitialDir the first time.
bool RunFileDialog(platform::FileDialog& dialog, QWidget* parent);

}  // namespace gui
