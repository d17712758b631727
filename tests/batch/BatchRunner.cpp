#include "batch/BatchRunner.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

BatchOutcome RunQuarrixBatch(const std::vector<std::string>& args, const std::string& workDir) {
  namespace fs = std::filesystem;
  static int counter = 0;
  const fs::path base = fs::temp_directory_path() /
                        ("quarrix-batch-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::string command = "cd " + Quote(workDir) + " && " + Quote(QUARRIX_BATCH_EXE);
  for (const auto& arg : args) command += " " + Quote(arg);
  command += " >" + Quote(base.string() + ".out") + " 2>" + Quote(base.string() + ".err");
  const int status = std::system(command.c_str());
  BatchOutcome outcome;
  outcome.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.Out = Slurp(base.string() + ".out");
  outcome.Err = Slurp(base.string() + ".err");
  fs::remove(base.string() + ".out");
  fs::remove(base.string() + ".err");
  return outcome;
}
