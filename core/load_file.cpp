#include "core/load_file.h"

// Placeholder until the loader lands.
bool LoadFile(FileRec&, const Settings&) { return false; }
std::string NormalizeBlanks(std::string_view line, std::int16_t) { return std::string(line); }
std::string ConvertTabs(std::string_view line, std::int16_t, std::int16_t, std::string_view) {
  return std::string(line);
}
