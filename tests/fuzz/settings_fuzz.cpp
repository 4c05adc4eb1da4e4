// Reads a fuzzed settings file, saves the record into it and reads it again.
// Besides the sanitizers it checks that saving is stable: once a record has
// been saved and read back, saving and reading it again changes nothing.
#include <cstdlib>
#include <string_view>

#include "settings/settings_file.h"
#include "support/temp_dir.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempDir dir;
  const std::string path =
      dir.Write("PAIRCFG.INI", std::string_view(reinterpret_cast<const char*>(data), size));

  Settings first;
  if (!ReadSettingsFile(path, first, dir.path())) return 0;
  SaveSettings(first, dir.path());
  Settings second;
  Require(ReadSettingsFile(path, second, dir.path()));
  SaveSettings(second, dir.path());
  Settings third;
  Require(ReadSettingsFile(path, third, dir.path()));
  Require(third == second);
  return 0;
}
