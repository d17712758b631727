#pragma once
// A library of the system loaded while the program runs, for what only some commands need:
// the program starts without it and works, less those commands, where it is not installed.

#include <string>

namespace platform {

// The library of that file name (found where the system looks for libraries) loaded with all
// its functions bound, or null when it cannot be. It stays loaded until the process ends.
void* LoadSharedLibrary(const std::string& name);

// The address of the function of that name in a loaded library, or null.
void* SharedLibraryFunction(void* library, const char* name);

}  // namespace platform
