#include "batch/BatchRun.h"

int main(int argc, char** argv) { return BatchMain(argc, argv); }
