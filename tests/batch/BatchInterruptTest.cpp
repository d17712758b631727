// A batch run interrupted in the middle of a save: the temporary file it was writing goes,
// the former file stays, and the exit code tells the signal.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "batch/BatchTestSupport.h"

// POSIX leaves this declaration to the program; it is passed on so that the child gets the test's
// environment.
extern char** environ;

using namespace batch_test;

namespace {

namespace fs = std::filesystem;

// Tells from the name's prefix whether a save is under way. A folder that cannot be opened counts
// as holding none.
bool HoldsATemporaryFile(const fs::path& folder) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored))
    if (entry.path().filename().string().rfind(".quarrix-", 0) == 0) return true;
  return false;
}

class InterruptedBatch : public BatchRoad {
 protected:
  // Starts a run that writes an ASCII grid of some hundred megabytes into `out`.
  pid_t StartLongSave(const fs::path& out) const {
    // 4000 × 4000 values of 4 bytes make 64,000,000 bytes of input, enough for the save to last
    // until the signal arrives.
    constexpr int Side = 4000;
    std::string values(static_cast<std::size_t>(Side) * Side * 4, '\0');
    // Only the lowest byte of each little-endian value is set, giving 0 to 250 in turn.
    for (std::size_t i = 0; i < values.size(); i += 4) values[i] = static_cast<char>(i / 4 % 251);
    WriteAll(File("big_m4.raw"), values);
    WriteDescriptive("big_m4.raw", Side, Side);
    std::vector<std::string> args = {QUARRIX_BATCH_EXE, "open-dem", File("big_m4.raw"), "--as", "m4",
                                     "--unit", "cm", "--pixel-size", "5", "extract",
                                     "0,0," + std::to_string(Side - 1) + "," + std::to_string(Side - 1),
                                     "save-dem", (out / "zone").string(), "--as", "asc",
                                     "--xmin", "0", "--ymin", "0"};
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn;
    // the null pointer ends the list.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // `posix_spawn` returns an error number rather than -1; the caller recognises a failure by the
    // pid -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
};

TEST_F(InterruptedBatch, RemovesItsTemporaryFileKeepsTheFormerOneAndExitsWith128PlusTheSignal) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signalNumber));
    // A folder for each signal keeps one run's files out of the next one's checks.
    const fs::path out = folder.Path() / ("out" + std::to_string(signalNumber));
    fs::create_directories(out);
    WriteAll((out / "zone.asc").string(), "former");
    const pid_t pid = StartLongSave(out);
    ASSERT_GT(pid, 0);
    // The signal comes once the save is under way.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Polls every 200 microseconds for at most 60 seconds.
    while (!HoldsATemporaryFile(out) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_TRUE(HoldsATemporaryFile(out));
    ::kill(pid, signalNumber);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The program must catch the signal and exit by itself; death by the signal's default action
    // fails here.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    // For example, SIGINT is 2 and gives 130, SIGTERM is 15 and gives 143.
    EXPECT_EQ(WEXITSTATUS(status), 128 + signalNumber);
    EXPECT_FALSE(HoldsATemporaryFile(out));
    EXPECT_EQ(ReadAll((out / "zone.asc").string()), "former");
  }
}

}  // namespace
#endif
