#include <windows.h>

#include <cstdlib>
#include <mutex>

#include "platform/temp_file.h"
#include "platform/win32/pending_temp_file.h"

// Windows has no unnamed files and no signals: the replacement's temporary
// file has a name from the start (win32/file_io.cpp), and Ctrl+C, Ctrl+Break
// and closing the console come to a handler on a thread of their own.

namespace {

std::mutex pendingMutex;
std::wstring pendingPath;
int exitStatusOnInterrupt = -1;

BOOL WINAPI RemovePendingAndExit(DWORD event) {
  {
    const std::lock_guard<std::mutex> lock(pendingMutex);
    if (!pendingPath.empty()) ::DeleteFileW(pendingPath.c_str());
  }
  // Ended "by the signal itself": the status Windows gives an interrupted
  // console program.
  const UINT status = exitStatusOnInterrupt >= 0 ? static_cast<UINT>(exitStatusOnInterrupt)
                                                 : STATUS_CONTROL_C_EXIT;
  (void)event;
  ::ExitProcess(status);
}

}  // namespace

namespace win32 {

void SetPendingTempFile(const std::wstring& path) {
  const std::lock_guard<std::mutex> lock(pendingMutex);
  pendingPath = path;
}

}  // namespace win32

void RemoveTemporaryFileOnSignals(int exitStatus) {
  exitStatusOnInterrupt = exitStatus;
  ::SetConsoleCtrlHandler(RemovePendingAndExit, TRUE);
}
