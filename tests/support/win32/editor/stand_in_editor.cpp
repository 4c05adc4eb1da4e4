// The editor of the tests' own desktop on Windows: run on a file, it writes
// its argument count and then each argument, as UTF-8, on a line of its own
// into the file's marker (support/desktop_sandbox.h). The marker is replaced
// whole, so a reader never sees half of it.
#include <string>

#include "platform/file_io.h"
#include "platform/win32/wide_text.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  std::string text = std::to_string(argc - 1) + "\n";
  for (int i = 1; i < argc; ++i) text += win32::Narrow(argv[i]) + "\n";
  const std::string marker = win32::Narrow(argv[1]) + ".opened";
  return ReplaceFileWith(marker, text, SyncPolicy::NoSync) ? 0 : 1;
}
