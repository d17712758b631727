#pragma once
// Ways for a test to make file writes fail for real: a full disk, and a folder without rights
// even for the superuser.

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

// The file size limit of the process, as a full disk: a write past it fails (EFBIG).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &former_);
    formerHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = former_;
    limit.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &former_);
    std::signal(SIGXFSZ, formerHandler_);
  }
  bool Ok() const { return ok_; }

 private:
  rlimit former_{};
  void (*formerHandler_)(int) = nullptr;
  bool ok_ = false;
};

// The superuser ignores folder permissions: while this lives, files are made as "nobody".
class WithoutPrivileges {
 public:
  WithoutPrivileges() : wasRoot_(geteuid() == 0) {
    ok_ = !wasRoot_ || seteuid(65534) == 0;
  }
  ~WithoutPrivileges() {
    if (wasRoot_ && seteuid(0) != 0) ADD_FAILURE() << "cannot take the privileges back";
  }
  bool Ok() const { return ok_; }

 private:
  bool wasRoot_;
  bool ok_ = false;
};
#endif
