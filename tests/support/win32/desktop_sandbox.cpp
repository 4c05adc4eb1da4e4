// The tests' own file types on Windows: a volatile registry key of this
// process, under HKEY_CURRENT_USER, takes the place of HKEY_CLASSES_ROOT for
// this process alone (RegOverridePredefKey), so that both AssocQueryStringW
// and ShellExecuteW read it and nothing of the user's associations changes.
#include "support/desktop_sandbox.h"

#include <windows.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/path_separator.h"
#include "platform/program_folder.h"
#include "platform/win32/wide_text.h"
#include "support/temp_dir.h"

namespace {

// The key's (default) value at sub below key, made with the keys on the way.
void SetDefaultValue(HKEY key, const std::wstring& sub, const std::wstring& value) {
  HKEY made = nullptr;
  if (::RegCreateKeyExW(key, sub.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &made, nullptr) != ERROR_SUCCESS)
    throw std::runtime_error("the test desktop's registry key could not be made");
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  const LSTATUS set = ::RegSetValueExW(made, nullptr, 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(value.c_str()), bytes);
  ::RegCloseKey(made);
  if (set != ERROR_SUCCESS)
    throw std::runtime_error("the test desktop's registry value was refused");
}

// The sandbox lives as long as the test process.
struct Sandbox {
  TempDir dir;
  DesktopSandbox paths;
  std::wstring keyPath;
  HKEY classes = nullptr;

  Sandbox() {
    paths.root = dir.path();
    paths.editor = ExecutableDir() + kPathSeparator + "pairlet_test_editor.exe";
    keyPath = L"Software\\Pairlet tests\\" + std::to_wstring(::GetCurrentProcessId());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.c_str());  // left by an earlier process
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &classes, nullptr) != ERROR_SUCCESS)
      throw std::runtime_error("the test desktop's registry key could not be made");

    const std::wstring editor = win32::Widen(paths.editor);
    const std::wstring ghost = win32::Widen(paths.root) + L"\\missing\\pairlet-ghost.exe";
    for (const wchar_t* type : {L".txt", L".ini", L".html"})
      SetDefaultValue(classes, type, L"PairletTest.Editor");
    SetDefaultValue(classes, L"PairletTest.Editor\\shell\\open\\command",
                    L"\"" + editor + L"\" \"%1\"");
    // A program named as Pairlet's, which must never be picked.
    const std::string pairlet = paths.root + "\\pairlet.exe";
    std::filesystem::copy_file(PathOf(paths.editor), PathOf(pairlet));
    SetDefaultValue(classes, L".pairletonly", L"PairletTest.Self");
    SetDefaultValue(classes, L"PairletTest.Self\\shell\\open\\command",
                    L"\"" + win32::Widen(pairlet) + L"\" \"%1\"");
    SetDefaultValue(classes, L".ghost", L"PairletTest.Ghost");
    SetDefaultValue(classes, L"PairletTest.Ghost\\shell\\open\\command",
                    L"\"" + ghost + L"\" \"%1\"");
    if (::RegOverridePredefKey(HKEY_CLASSES_ROOT, classes) != ERROR_SUCCESS)
      throw std::runtime_error("the test desktop could not stand in for HKEY_CLASSES_ROOT");
  }

  ~Sandbox() {
    ::RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    ::RegCloseKey(classes);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.c_str());
  }
};

}  // namespace

const DesktopSandbox& UseDesktopSandbox() {
  static const std::unique_ptr<Sandbox> sandbox = std::make_unique<Sandbox>();
  return sandbox->paths;
}
