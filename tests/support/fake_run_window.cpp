/*
 * Records each call the run makes on its window and mirrors the display state. OpenFileInfo takes
 * no records and reads file A from the global FileA.
 */
#include "support/fake_run_window.h"

#include "run/globals.h"

void FakeRunWindow::BeginProgress() {
  calls.push_back("BeginProgress");
  progressShown = true;
}

void FakeRunWindow::SetProgress(int value) {
  calls.push_back("SetProgress " + std::to_string(value));
  progressValue = value;
}

void FakeRunWindow::EndProgress() {
  calls.push_back("EndProgress");
  progressShown = false;
  progressValue = 0;
}

void FakeRunWindow::ShowSizeRatio() { calls.push_back("ShowSizeRatio"); }

void FakeRunWindow::OpenFileInfo() {
  calls.push_back("OpenFileInfo");
  infoOpen = true;
  // The path is copied when the window opens, so later changes to FileA leave infoShowsA as it
  // was.
  infoShowsA = FileA.FullPath;
}

void FakeRunWindow::CloseFileInfo() {
  calls.push_back("CloseFileInfo");
  infoOpen = false;
}

void FakeRunWindow::EndProgram() {
  calls.push_back("EndProgram");
  ended = true;
}
