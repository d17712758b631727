/*
 * Starts the batch program as a child process in a given folder, waits for it to end and gives
 * back its exit code and both output streams. The two platform branches share one scheme: the
 * child writes into two temporary files, which are read whole after it has ended and then removed.
 * Going through files keeps the streams apart, and the child cannot block on a full pipe. Windows
 * builds a command line and starts the program directly, while elsewhere a shell does so, hence
 * the different quoting.
 */
#include "batch/BatchRunner.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include "platform/WideText.h"
#endif

namespace {

#ifndef _WIN32
// Inside single quotes the shell takes every character literally except the quote itself, which
// has to close, escape and reopen them: it's becomes 'it'\''s'.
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
#endif

// Binary mode keeps line ends as the program wrote them. A file that cannot be opened gives an
// empty string.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

#ifdef _WIN32

namespace {

// One word of a Windows command line, quoted so that the program's C library reads it back
// as it is: backslashes are doubled only before a quote.
std::wstring QuoteWord(const std::wstring& word) {
  // An empty word must still be quoted, or it would vanish from the command line.
  if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return word;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // One backslash before a quote becomes three and then the quote; before other characters the
    // run is kept as it was.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // Trailing backslashes now stand before the closing quote, so they are doubled to keep it from
  // being escaped.
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

std::wstring Wide(const std::string& text) {
  std::wstring wide;
  platform::WidenUtf8(text, wide);
  return wide;
}

// A file that the started program writes its output into.
HANDLE InheritedOutput(const std::wstring& path) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

BatchOutcome RunQuarrixBatch(const std::vector<std::string>& args, const std::string& workDir) {
  namespace fs = std::filesystem;
  // The process id separates test programs running at once, the counter the successive runs within
  // one.
  static int counter = 0;
  const fs::path base = fs::temp_directory_path() / ("quarrix-batch-run-" + std::to_string(GetCurrentProcessId()) +
                                                     "-" + std::to_string(counter++));
  const std::wstring program = fs::absolute(QUARRIX_BATCH_EXE).wstring();
  std::wstring commandLine = QuoteWord(program);
  for (const auto& arg : args) commandLine += L" " + QuoteWord(Wide(arg));
  const HANDLE out = InheritedOutput(base.wstring() + L".out");
  const HANDLE err = InheritedOutput(base.wstring() + L".err");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = INVALID_HANDLE_VALUE;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  BatchOutcome outcome;
  const std::wstring folder = fs::absolute(Wide(workDir)).wstring();
  if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     folder.c_str(), &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) outcome.ExitCode = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  // These handles do not share deletion, so the files could not be removed while they stay open.
  CloseHandle(out);
  CloseHandle(err);
  outcome.Out = Slurp(base.wstring() + L".out");
  outcome.Err = Slurp(base.wstring() + L".err");
  fs::remove(base.wstring() + L".out");
  fs::remove(base.wstring() + L".err");
  return outcome;
}

#else

BatchOutcome RunQuarrixBatch(const std::vector<std::string>& args, const std::string& workDir) {
  namespace fs = std::filesystem;
  static int counter = 0;
  const fs::path base = fs::temp_directory_path() /
                        ("quarrix-batch-run-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // If the folder cannot be entered, the program does not start and the shell's failure code is
  // returned with empty output.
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

#endif
