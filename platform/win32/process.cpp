// Starting a program through CreateProcessW.
#include "platform/process.h"

#include <windows.h>

#include <cerrno>

#include "platform/win32/command_line.h"
#include "platform/win32/wide_text.h"

namespace {

// The errno value that says the same as a Win32 error of CreateProcessW.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return EACCES;
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
    case ERROR_EXE_MARKED_INVALID:
    case ERROR_INVALID_EXE_SIGNATURE:
      return ENOEXEC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EINVAL;
  }
}

}  // namespace

int StartProcess(const std::string& program, const std::vector<std::string>& args) {
  if (program.empty()) return ENOENT;
  // The program is named on its own as well, so it is taken as it stands and
  // never searched for; the command line is only what the program reads.
  const std::wstring application = win32::Widen(program);
  std::wstring commandLine = win32::QuoteArgument(application);
  for (const std::string& a : args) commandLine += L" " + win32::QuoteArgument(win32::Widen(a));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  // The new process is not waited for and keeps no handle of ours: it lives
  // on after this one ends.
  if (!::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &process))
    return ErrnoOf(::GetLastError());
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return 0;
}
