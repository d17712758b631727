#pragma once
// Runs the quarrix-batch executable and captures what it prints and its exit code.

#include <string>
#include <vector>

struct BatchOutcome {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// Runs quarrix-batch with the arguments (each quoted for the shell) in `workDir`.
BatchOutcome RunQuarrixBatch(const std::vector<std::string>& args, const std::string& workDir = ".");
