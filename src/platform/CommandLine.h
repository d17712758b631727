#pragma once
// The words a program was started with, where its executable lies, in UTF-8 on every system,
// and its environment.

#include <string>
#include <vector>

namespace platform {

// The arguments after the program's own name. On Windows they come from the wide command
// line, so that names with any letters arrive whole; elsewhere they are `argv` as it is.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The folder that holds the running program's executable file (symbolic links resolved),
// without a separator at its end; empty when the system does not tell.
std::string ProgramFolder();

// Gives the environment variable `name` the value `value` when it has none, for this process
// and those it starts; a value already there stays.
void SetEnvironmentDefault(const char* name, const char* value);

}  // namespace platform
