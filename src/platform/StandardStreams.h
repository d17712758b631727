#pragma once
// The program's standard streams, where the systems differ.

#include <cstdio>

namespace platform {

// Standard output and standard error write their bytes as they are: on Windows no CR goes
// before each line feed, so that a run prints the same bytes on every system.
void WriteStandardStreamsAsTheyAre();

// Whether `stream` goes to a terminal (on Windows, a console).
bool IsTerminal(std::FILE* stream);

}  // namespace platform
