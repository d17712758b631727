// quarrix_peak_anon: runs a command and writes the peak of its anonymous memory (RssAnon,
// sampled every 2 ms) in kilobytes to a file, for bench/whole_run.sh.
//
//   quarrix_peak_anon PEAK_FILE COMMAND [ARGUMENT ...]
//
// The command's exit code is this program's (128 + the signal when a signal ended it). The
// command itself is measured, not what it starts.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "AnonymousMemory.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quarrix_peak_anon PEAK_FILE COMMAND [ARGUMENT ...]\n");
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) {
    std::perror("quarrix_peak_anon: fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::fprintf(stderr, "quarrix_peak_anon: cannot run %s\n", argv[2]);
    _exit(127);
  }
  AnonymousMemoryPeak peak(std::to_string(child));
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const long long kilobytes = peak.Stop();
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out || std::fprintf(out, "%lld\n", kilobytes) < 0 || std::fclose(out) != 0) {
    std::fprintf(stderr, "quarrix_peak_anon: cannot write %s\n", argv[1]);
    return 2;
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
