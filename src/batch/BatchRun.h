#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "batch/BatchCommandLine.h"

// Runs the actions in order over one main form and returns 0 once all are done; a run that
// fails ends the process there with its exit code (BatchUi). `out` receives what info prints,
// `err` the messages.
int RunBatch(const BatchCommandLine& commandLine, std::ostream& out, std::ostream& err);

// Runs quarrix-batch with the arguments after its name.
int BatchMain(const std::vector<std::string>& args);
