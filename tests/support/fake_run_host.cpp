/*
 * Each override appends its name to calls and updates the display fields, so a test can check both
 * the order of host calls and the state they leave.
 */
#include "support/fake_run_host.h"

void FakeRunHost::BeginProgress() {
  calls.push_back("BeginProgress");
  progressShown = true;
}

void FakeRunHost::SetProgress(int value) {
  calls.push_back("SetProgress " + std::to_string(value));
  progressValue = value;
}

void FakeRunHost::EndProgress() {
  calls.push_back("EndProgress");
  progressShown = false;
  // Ending also resets the value to 0, so a later run's progress starts fresh.
  progressValue = 0;
}

void FakeRunHost::ShowSizeRatio(const FileRec&, const FileRec&) {
  calls.push_back("ShowSizeRatio");
}

void FakeRunHost::CloseFileInfo() {
  // As the window does: only a window a run opened is closed.
  if (!infoShownByRun) return;
  calls.push_back("CloseFileInfo");
  infoOpen = false;
}

void FakeRunHost::OpenFileInfo(const FileRec& a, const FileRec&) {
  calls.push_back("OpenFileInfo");
  infoOpen = true;
  infoShownByRun = true;
  infoShowsA = a.FullPath;
}

// Messages skip calls and go to ShowMessage, where the test's scripted answers wait.
MessageAnswer FakeRunHost::Tell(const Message& message) { return ShowMessage(message); }
