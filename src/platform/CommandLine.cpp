/*
 * Asks the operating system for the program's arguments and executable path, and sets environment
 * defaults, with a Windows and a POSIX branch in each function.
 */
#include "platform/CommandLine.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "platform/WideText.h"
#else
#include <limits.h>
#include <unistd.h>
#endif

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  if (wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count)) {
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(NarrowToUtf8(words[i]));
    // The words are released by this one call, so they must be converted before it.
    LocalFree(words);
    return arguments;
  }
#endif
  // With argc 0, argv + 1 would lie past the end of the range.
  if (argc < 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::string ProgramFolder() {
#ifdef _WIN32
  std::wstring wide(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
    if (length == 0) return "";
    // A length equal to the buffer size means the path was cut off, so the buffer doubles and the
    // call is repeated.
    if (length < wide.size()) {
      wide.resize(length);
      break;
    }
    wide.resize(wide.size() * 2);
  }
  const std::string path = NarrowToUtf8(wide.c_str());
  const std::size_t separator = path.find_last_of("\\/");
#else
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink cuts silently and adds no terminator; a full buffer therefore counts as failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return "";
  const std::string path(buffer, static_cast<std::size_t>(length));
  const std::size_t separator = path.rfind('/');
#endif
  if (separator == std::string::npos) return "";
  // "/usr/bin/app" gives "/usr/bin", while "/app" keeps its slash and gives "/".
  return path.substr(0, separator == 0 ? 1 : separator);
}

void SetEnvironmentDefault(const char* name, const char* value) {
#ifdef _WIN32
  if (!std::getenv(name)) _putenv_s(name, value);
#else
  // The final 0 tells setenv not to overwrite.
  setenv(name, value, 0);
#endif
}

}  // namespace platform
