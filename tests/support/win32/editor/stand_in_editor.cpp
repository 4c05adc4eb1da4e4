// The editor of the tests' own desktop on Windows: run on a file, it writes
// its argument count and then each argument, as UTF-8, on a line of its own
// into the file's marker (support/desktop_sandbox.h). The marker is written
// under a name of its own process and then moved into place, so a reader
// never sees half of it.
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  out.pop_back();
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  std::string text = std::to_string(argc - 1) + "\n";
  for (int i = 1; i < argc; ++i) text += Utf8(argv[i]) + "\n";

  const std::wstring marker = std::wstring(argv[1]) + L".opened";
  const std::wstring partial = marker + L"." + std::to_wstring(::GetCurrentProcessId());
  const HANDLE file = ::CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const BOOL wrote =
      ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  ::CloseHandle(file);
  if (!wrote || !::MoveFileExW(partial.c_str(), marker.c_str(), MOVEFILE_REPLACE_EXISTING))
    return 1;
  return 0;
}
