// What a comparison run needs of whoever started it: the progress display,
// the file information window, the messages and questions, and whether to
// stop. The window implements it (from a worker thread each call reaches the
// window's thread); the tests' fake host records the calls.
#pragma once

#include "core/records.h"
#include "platform/message.h"

class RunHost {
 public:
  virtual ~RunHost() = default;

  // Hides the size label and shows the progress bar in its place.
  virtual void BeginProgress() = 0;
  // Shows value (0 to 100) in the progress bar.
  virtual void SetProgress(int value) = 0;
  // Hides the progress bar, shows the size label, sets the progress to 0.
  virtual void EndProgress() = 0;
  // Both files are loaded: shows their size ratio.
  virtual void ShowSizeRatio(const FileRec& a, const FileRec& b) = 0;

  // Closes the file information window an earlier run opened, if any.
  virtual void CloseFileInfo() = 0;
  // Opens the file information window on a and b without waiting for it.
  virtual void OpenFileInfo(const FileRec& a, const FileRec& b) = 0;

  // Shows a message or asks a question and returns the answer; every
  // message of the run comes here, in order.
  virtual MessageAnswer Tell(const Message& message) = 0;

  // True once the run should stop at its next step, writing nothing.
  virtual bool Cancelled() const { return false; }
};
