// Private-profile (INI) files in CP932, read and written the way the Windows
// profile functions do, so that a file written there reads the same here.
// Names and values cross this interface as UTF-8.
#pragma once

#include <string>

// The value of key in section, or defaultValue when the file, the section or
// the key is missing. Names match without regard to letter case; blanks and
// tabs at both ends of the value go, then one pair of outer quotes. The value
// is cut to maxBytes - 1 bytes of its CP932 form when maxBytes is not 0.
std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue, const std::string& path,
                                    std::size_t maxBytes = 0);

// Sets key in section to value, creating the file, section or key as needed;
// the file is replaced atomically. Returns false when it could not be written.
bool WritePrivateProfileString(const std::string& section, const std::string& key,
                               const std::string& value, const std::string& path);
