/*
 * Wraps the system's loader calls behind untyped pointers, with null for failure.
 */
#include "platform/SharedLibrary.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/WideText.h"
#else
#include <dlfcn.h>
#endif

namespace platform {

#ifdef _WIN32

void* LoadSharedLibrary(const std::string& name) {
  std::wstring wide;
  // A name that is not UTF-8 counts as a library that cannot be loaded.
  if (!WidenUtf8(name, wide)) return nullptr;
  return reinterpret_cast<void*>(LoadLibraryW(wide.c_str()));
}

void* SharedLibraryFunction(void* library, const char* name) {
  if (!library) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

#else

void* LoadSharedLibrary(const std::string& name) { return ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL); }

void* SharedLibraryFunction(void* library, const char* name) {
  // To dlsym a null handle can mean a search of the whole program.
  return library ? ::dlsym(library, name) : nullptr;
}

#endif

}  // namespace platform
