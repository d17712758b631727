/*
 * Prepares the standard streams, then exits with what BatchMain returns for the arguments.
 */
#include "batch/BatchRun.h"
#include "platform/CommandLine.h"
#include "platform/StandardStreams.h"

int main(int argc, char** argv) {
  platform::WriteStandardStreamsAsTheyAre();
  return BatchMain(platform::ProgramArguments(argc, argv));
}
