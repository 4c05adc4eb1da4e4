// Stands in for the main window in whole runs: records every call the run
// makes on its host, in order, and passes its messages to ShowMessage (where
// the test's scripted answers wait).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "run/run_host.h"

class FakeRunHost : public RunHost {
 public:
  // Every call, in order: "ShowSizeRatio", "BeginProgress", "SetProgress 10",
  // "OpenFileInfo", "CloseFileInfo", "EndProgress". Messages are not listed.
  std::vector<std::string> calls;

  // The displays as the calls left them.
  bool progressShown = false;
  int progressValue = 0;
  bool infoOpen = false;
  // Whether a run opened the information window (the window's own flag).
  bool infoShownByRun = false;
  // File A's FullPath at the moment the information window last opened: the
  // record that window shows.
  std::string infoShowsA;
  // Asked at each cancel check: true stops the run there.
  std::function<bool()> cancelWhen;

  void BeginProgress() override;
  void SetProgress(int value) override;
  void EndProgress() override;
  void ShowSizeRatio(const FileRec& a, const FileRec& b) override;
  void CloseFileInfo() override;
  void OpenFileInfo(const FileRec& a, const FileRec& b) override;
  MessageAnswer Tell(const Message& message) override;
  bool Cancelled() const override { return cancelWhen && cancelWhen(); }
};
