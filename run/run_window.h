// What the comparison run needs of the main window. The real window, the
// tests' fake window and the batch command each provide it.
#pragma once

#include <string>

#include "report/report_choice.h"

class RunWindow {
 public:
  virtual ~RunWindow() = default;

  // Text of path box 0 (file A) or 1 (file B).
  virtual std::string PathText(int index) const = 0;

  // Hides the size label and shows the progress bar in its place.
  virtual void BeginProgress() = 0;
  // Shows value (0 to 100) in the progress bar.
  virtual void SetProgress(int value) = 0;
  // Hides the progress bar, shows the size label, sets the progress to 0.
  virtual void EndProgress() = 0;
  // Recomputes the size ratio from the SizeText of both records.
  virtual void ShowSizeRatio() = 0;

  // Opens the file information window without waiting for it, and closes it.
  virtual void OpenFileInfo() = 0;
  virtual void CloseFileInfo() = 0;

  // Results now holds the rows of this run's comparison: called once a run
  // has made them, before the result is written or the user is asked about
  // overwriting it.
  virtual void RowsBuilt() {}

  // Ends the program at once, without the main window's closing steps. The
  // run does nothing after calling it.
  virtual void EndProgram() = 0;

  // An open file descriptor the result goes to instead of the settings'
  // result file (the batch command's standard output), or -1 for the file.
  virtual int ResultDescriptor() const { return -1; }
  // The report the run writes: the result file's layout unless the batch
  // command's options ask for another.
  virtual ReportChoice Report() const { return {}; }
};
