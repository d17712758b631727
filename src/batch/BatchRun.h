#pragma once

#include <ostream>

#include "batch/BatchCommandLine.h"

// Runs the actions in order over one main form; returns the exit code. `out` receives what
// info prints, `err` the messages.
int RunBatch(const BatchCommandLine& commandLine, std::ostream& out, std::ostream& err);

int BatchMain(int argc, char** argv);
