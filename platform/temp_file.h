// The temporary file a replacement is written into before it takes the place
// of its target. Where the system allows it the file has no name until it is
// complete, so a process killed outright leaves nothing behind; otherwise it
// is named ".pairlet-<pid>-<n>.tmp" in the target's folder. Either way, the
// named ones that a process now gone left in the folder are removed before a
// new one is made there.
#pragma once

#include <string>

class TempFile {
 public:
  // A new temporary file in folder ("" for the working folder); fd() is -1
  // when none could be made.
  explicit TempFile(const std::string& folder);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }

  // Closes the complete file and renames it to target; false, with the
  // temporary file gone, when that fails.
  bool Replace(const std::string& target);

 private:
  void Discard();

  std::string folder_;
  std::string path_;  // empty while the file has no name
  int fd_ = -1;
};

// Makes SIGINT, SIGTERM and SIGHUP remove the named temporary file of a write
// in progress and then end the program: with exitStatus when it is 0 or more,
// else by the signal itself.
void RemoveTemporaryFileOnSignals(int exitStatus);
