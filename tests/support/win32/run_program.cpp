/*
 * Starts a program with its arguments and waits for it to end. Its standard input reads from NUL,
 * and its standard output and error go into two files. Once the program has ended, the exit code
 * and both files' contents go into a ProgramRun, and the two files are removed. The started
 * program inherits the three handles opened by OpenInheritable.
 */
#include "support/run_program.h"

#include <windows.h>

#include <filesystem>

#include "platform/win32/command_line.h"
#include "platform/win32/wide_text.h"
#include "support/temp_dir.h"

namespace {

// A handle that the started program inherits as one of its standard streams.
HANDLE OpenInheritable(const std::string& path, DWORD access, DWORD disposition) {
  // bInheritHandle is TRUE, so the handle can pass to the child, but only because CreateProcessW
  // below is also called with bInheritHandles TRUE.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(win32::Widen(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& workDir, const std::string& outPath,
                      const std::string& errPath) {
  // The program's own quoted name leads the command line, so the child sees it as argv[0] and the
  // args from argv[1] on.
  std::wstring commandLine = win32::QuoteArgument(win32::Widen(program));
  for (const std::string& a : args) commandLine += L" " + win32::QuoteArgument(win32::Widen(a));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = OpenInheritable("NUL", GENERIC_READ, OPEN_EXISTING);
  startup.hStdOutput = OpenInheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
  startup.hStdError = OpenInheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
  const std::wstring folder = win32::Widen(workDir);
  PROCESS_INFORMATION process{};
  ProgramRun run;
  // Naming the program as the application stops any search of PATH. CreateProcessW may write into
  // the command line, so it gets the string's writable buffer. An empty workDir passes null, so
  // the child keeps this process's folder.
  if (::CreateProcessW(win32::Widen(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                       0, nullptr, workDir.empty() ? nullptr : folder.c_str(), &startup,
                       &process)) {
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    // If the program cannot be started or its code cannot be read, run.status keeps the value
    // ProgramRun starts with.
    if (::GetExitCodeProcess(process.hProcess, &code)) run.status = static_cast<int>(code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  }
  // These handles are closed only after the wait, so the files are complete and no longer held
  // open before they are read and removed. A failed open gave INVALID_HANDLE_VALUE, which is
  // skipped.
  for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  run.out = ReadAll(outPath);
  run.err = ReadAll(errPath);
  std::filesystem::remove(PathOf(outPath));
  std::filesystem::remove(PathOf(errPath));
  return run;
}
