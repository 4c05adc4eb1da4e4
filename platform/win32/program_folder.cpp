#include "platform/program_folder.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

std::string ExecutableDir() {
  // The buffer grows until the whole path fits; a long path may exceed
  // MAX_PATH.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return ".";
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return ".";
  return win32::Narrow(path.substr(0, separator));
}
