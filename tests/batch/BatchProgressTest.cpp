// The progress of long reads and writes: shown on standard error when it is a terminal, and
// never in a pipe, in a file or with --quiet.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "batch/BatchTestSupport.h"

using namespace batch_test;

namespace {

struct TerminalRun {
  int ExitCode = -1;
  std::string Terminal;  // what the program wrote on its terminal
};

// Runs quarrix-batch in `workDir` with its standard error on a new pseudo-terminal and its
// standard output on /dev/null.
TerminalRun RunOnTerminal(const std::vector<std::string>& args, const std::string& workDir) {
  TerminalRun run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    ADD_FAILURE() << "no pseudo-terminal: errno " << errno;
    if (master >= 0) close(master);
    return run;
  }
  // Held open here until the child has it, so that the terminal does not hang up before.
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  if (terminal < 0) {
    ADD_FAILURE() << "the pseudo-terminal cannot be opened: errno " << errno;
    close(master);
    return run;
  }
  std::vector<std::string> words = {QUARRIX_BATCH_EXE};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, 1) < 0 || dup2(terminal, 2) < 0 || chdir(workDir.c_str()) != 0)
      _exit(127);
    close(master);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(terminal);
  if (child < 0) {
    ADD_FAILURE() << "fork failed: errno " << errno;
    close(master);
    return run;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(master, buffer, sizeof buffer);
    if (count > 0) {
      run.Terminal.append(buffer, static_cast<std::size_t>(count));
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    break;  // the program has closed the terminal
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Runs quarrix-batch with its standard error into a pipe; what came through it.
std::string RunIntoPipe(const std::vector<std::string>& args, int& exitCode) {
  auto quote = [](const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  };
  std::string command = quote(QUARRIX_BATCH_EXE);
  for (const std::string& arg : args) command += " " + quote(arg);
  command += " 2>&1 >/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "popen failed";
    return {};
  }
  std::string text;
  char buffer[4096];
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    text.append(buffer, count);
  const int status = pclose(pipe);
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return text;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

class BatchProgress : public BatchRoad {
 protected:
  // A DEM of 1000 × 1000 32-bit values, opened, cut whole and saved in two forms.
  std::vector<std::string> LongRun() const {
    std::string bytes(4 * 1000 * 1000, '\0');
    for (std::size_t i = 0; i < bytes.size(); i += 4) bytes[i] = static_cast<char>(i % 97);
    WriteAll(File("large_m4.raw"), bytes);
    WriteDescriptive("large_m4.raw", 1000, 1000);
    return {"open-dem", File("large_m4.raw"), "--as", "m4", "--unit", "cm", "--pixel-size", "5",
            "extract", "0,0,999,999", "save-dem", File("zone"), "--as", "m4",
            "save-dem", File("zone"), "--as", "asc", "--xmin", "0", "--ymin", "0"};
  }
};

}  // namespace

TEST_F(BatchProgress, OnATerminalEachLongReadAndWriteShowsHowFarItIs) {
  const TerminalRun run = RunOnTerminal(LongRun(), folder.Path().string());
  EXPECT_EQ(run.ExitCode, 0) << run.Terminal;
  EXPECT_NE(run.Terminal.find("\rSaving " + File("zone_m4.raw") + ": 0%"), std::string::npos)
      << run.Terminal;
  // Each ends its own line at 100% (the terminal shows a line end as CR LF). The raw DEM is
  // mapped, not read: it takes no time.
  EXPECT_NE(run.Terminal.find("Saving " + File("zone_m4.raw") + ": 100%\r\n"), std::string::npos);
  EXPECT_NE(run.Terminal.find("Saving " + File("zone.asc") + ": 100%\r\n"), std::string::npos);
  EXPECT_EQ(Count(run.Terminal, "100%"), 2u);
  EXPECT_EQ(Count(run.Terminal, "\n"), 2u);
}

TEST_F(BatchProgress, AMessageBeginsOnALineOfItsOwn) {
  // The short file's read stops early; its warning comes after the progress line, not on it.
  WriteAll(File("short.raw"), std::string(12, '\x07'));
  WriteDescriptive("short.raw", 4, 5);
  const TerminalRun run =
      RunOnTerminal({"open-image", File("short.raw"), "--as", "raw"}, folder.Path().string());
  EXPECT_EQ(run.ExitCode, 0);
  const std::size_t warning = run.Terminal.find("quarrix-batch: warning: ");
  ASSERT_NE(warning, std::string::npos) << run.Terminal;
  EXPECT_TRUE(warning == 0 || run.Terminal[warning - 1] == '\n') << run.Terminal;
}

TEST_F(BatchProgress, NothingWithQuietNorInAPipeNorInAFile) {
  std::vector<std::string> quiet = LongRun();
  quiet.insert(quiet.begin(), "--quiet");
  const TerminalRun onTerminal = RunOnTerminal(quiet, folder.Path().string());
  EXPECT_EQ(onTerminal.ExitCode, 0);
  EXPECT_EQ(onTerminal.Terminal, "");

  int exitCode = -1;
  EXPECT_EQ(RunIntoPipe(LongRun(), exitCode), "");
  EXPECT_EQ(exitCode, 0);

  const BatchOutcome intoFile = Run(LongRun());
  EXPECT_EQ(intoFile.ExitCode, 0);
  EXPECT_EQ(intoFile.Err, "");
}
