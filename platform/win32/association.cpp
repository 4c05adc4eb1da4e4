// File associations through the shell: AssocQueryStringW for the program that
// opens a file's type, ShellExecuteW for opening a file with it.
#include "platform/association.h"

#include <windows.h>
// After windows.h, which they need.
#include <objbase.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cwchar>

#include "platform/process.h"
#include "platform/program_folder.h"
#include "platform/win32/wide_text.h"

namespace {

// Whether there is a file at path for the shell to look at, or why not.
AssociationStatus CheckFile(const std::wstring& path) {
  if (path.empty()) return AssociationStatus::FileMissing;
  // A name longer than any Windows file system holds is not a path at all:
  // Windows refuses it as invalid (Wine would say it is not found).
  constexpr std::size_t kLongestName = 255;
  if (std::wcslen(::PathFindFileNameW(path.c_str())) > kLongestName)
    return AssociationStatus::Failed;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? AssociationStatus::FileMissing
                                                              : AssociationStatus::Ok;
  switch (::GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
      return AssociationStatus::FileMissing;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
      return AssociationStatus::FolderMissing;
    case ERROR_ACCESS_DENIED:
      return AssociationStatus::AccessDenied;
    default:
      return AssociationStatus::Failed;
  }
}

// True when program (a path or a bare name) is Pairlet's window program.
bool IsPairlet(const std::wstring& program) {
  const wchar_t* name = ::PathFindFileNameW(program.c_str());
  return ::lstrcmpiW(name, L"pairlet.exe") == 0 || ::lstrcmpiW(name, L"pairlet") == 0;
}

// The registered program for the file type ext (".txt"), as the registry
// holds it, or why there is none.
AssociatedProgram QueryExecutable(const wchar_t* ext) {
  if (!*ext) return {AssociationStatus::NoApplication, {}};
  // Without ASSOCF_INIT_IGNOREUNKNOWN an unknown type would name the
  // "open with" chooser.
  constexpr ASSOCF flags = ASSOCF_INIT_IGNOREUNKNOWN | ASSOCF_NOTRUNCATE;
  DWORD size = 0;
  HRESULT result = ::AssocQueryStringW(flags, ASSOCSTR_EXECUTABLE, ext, nullptr, nullptr, &size);
  std::wstring executable;
  if (result == S_FALSE || SUCCEEDED(result)) {
    executable.assign(size, L'\0');
    result =
        ::AssocQueryStringW(flags, ASSOCSTR_EXECUTABLE, ext, nullptr, executable.data(), &size);
  }
  if (result == HRESULT_FROM_WIN32(ERROR_NO_ASSOCIATION))
    return {AssociationStatus::NoApplication, {}};
  // The type names a program that the shell could not find.
  if (result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ||
      result == HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND))
    return {AssociationStatus::ProgramMissing, {}};
  if (result == E_OUTOFMEMORY) return {AssociationStatus::OutOfMemory, {}};
  if (FAILED(result)) return {AssociationStatus::Failed, {}};
  executable.resize(executable.find(L'\0') == std::wstring::npos ? executable.size()
                                                                 : executable.find(L'\0'));
  return {AssociationStatus::Ok, win32::Narrow(executable)};
}

// The program's full path: a bare name is searched for as Windows would start
// it; nothing when there is no such program.
std::wstring ResolveProgram(const std::wstring& program) {
  const DWORD size = ::SearchPathW(nullptr, program.c_str(), nullptr, 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  const DWORD n = ::SearchPathW(nullptr, program.c_str(), nullptr, size, full.data(), nullptr);
  if (n == 0 || n >= size) return {};
  full.resize(n);
  const DWORD attributes = ::GetFileAttributesW(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  return full;
}

// The status of opening by association for the value ShellExecuteW returned
// on a file that is there: a file or path not found is then the program's.
AssociationStatus StatusOfShellResult(INT_PTR result) {
  if (result > 32) return AssociationStatus::Ok;
  switch (result) {
    case 0:
    case SE_ERR_OOM:
      return AssociationStatus::OutOfMemory;
    case SE_ERR_FNF:
    case SE_ERR_PNF:
    case SE_ERR_ASSOCINCOMPLETE:
      return AssociationStatus::ProgramMissing;
    case ERROR_BAD_FORMAT:
      return AssociationStatus::BadFormat;
    case SE_ERR_ACCESSDENIED:
      return AssociationStatus::AccessDenied;
    case SE_ERR_NOASSOC:
      return AssociationStatus::NoApplication;
    default:
      return AssociationStatus::Failed;
  }
}

// COM for the calling thread while the shell is asked, since the handlers
// that ShellExecuteW runs may use it.
class ComForShell {
 public:
  ComForShell()
      : initialized_(SUCCEEDED(
            ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ComForShell() {
    if (initialized_) ::CoUninitialize();
  }
  ComForShell(const ComForShell&) = delete;
  ComForShell& operator=(const ComForShell&) = delete;

 private:
  bool initialized_;
};

bool RegisteredToPairlet(const AssociatedProgram& registered) {
  return registered.status == AssociationStatus::Ok &&
         IsPairlet(win32::Widen(registered.executable));
}

// The full path of the program registered for the file type ext. A type
// registered to Pairlet counts as one with no program.
AssociatedProgram ProgramFor(const wchar_t* ext) {
  AssociatedProgram found = QueryExecutable(ext);
  if (RegisteredToPairlet(found)) return {AssociationStatus::NoApplication, {}};
  if (found.status != AssociationStatus::Ok) return found;
  const std::wstring program = ResolveProgram(win32::Widen(found.executable));
  if (program.empty()) return {AssociationStatus::ProgramMissing, {}};
  return {AssociationStatus::Ok, win32::Narrow(program)};
}

}  // namespace

AssociatedProgram FindAssociatedProgram(const std::string& path) {
  const std::wstring widePath = win32::Widen(path);
  const AssociationStatus file = CheckFile(widePath);
  if (file != AssociationStatus::Ok) return {file, {}};
  return ProgramFor(::PathFindExtensionW(widePath.c_str()));
}

AssociatedProgram FindPlainTextProgram() { return ProgramFor(L".txt"); }

AssociationStatus OpenWithDefaultApplication(const std::string& path) {
  // The file is looked at first: the shell's "not found" does not say
  // whether the file or its program is missing.
  const std::wstring widePath = win32::WidenPath(path);
  const AssociationStatus file = CheckFile(widePath);
  if (file != AssociationStatus::Ok) return file;
  // A type registered to Pairlet is not handed to it.
  if (RegisteredToPairlet(QueryExecutable(::PathFindExtensionW(widePath.c_str()))))
    return AssociationStatus::NoApplication;
  const ComForShell com;
  // The opened program starts in the program's folder.
  const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", widePath.c_str(), nullptr,
                                           win32::Widen(ExecutableDir()).c_str(), SW_SHOWNORMAL);
  return StatusOfShellResult(reinterpret_cast<INT_PTR>(result));
}

AssociationStatus StartProgramWithFile(const std::string& program, const std::string& file) {
  // A console program started from a window program gets a console of its
  // own, so every program shows itself.
  return StartProcess(program, {file}) == 0 ? AssociationStatus::Ok : AssociationStatus::Failed;
}
