#include <unistd.h>

#include <cstdio>

// fopen in a comment is no call.
std::FILE* OpenByName(const char* path) { return std::fopen(path, "rb"); }
