// Stands in for the main window in whole runs: hands out the two path texts
// and records every call the run makes, in order.
#pragma once

#include <string>
#include <vector>

#include "run/run_window.h"

class FakeRunWindow : public RunWindow {
 public:
  std::string paths[2];

  // Every call, in order: "ShowSizeRatio", "BeginProgress", "SetProgress 10",
  // "OpenFileInfo", "CloseFileInfo", "EndProgress", "EndProgram".
  std::vector<std::string> calls;

  // The displays as the calls left them.
  bool progressShown = false;
  int progressValue = 0;
  bool infoOpen = false;
  bool ended = false;
  // FileA's FullPath at the moment the information window last opened: the
  // record that window shows.
  std::string infoShowsA;

  std::string PathText(int index) const override { return paths[index]; }
  void BeginProgress() override;
  void SetProgress(int value) override;
  void EndProgress() override;
  void ShowSizeRatio() override;
  void OpenFileInfo() override;
  void CloseFileInfo() override;
  void EndProgram() override;
};
