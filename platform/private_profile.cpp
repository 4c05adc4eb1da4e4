#include "platform/private_profile.h"

// Placeholder until the profile functions land.
std::string GetPrivateProfileString(const std::string&, const std::string&,
                                    const std::string& defaultValue, const std::string&,
                                    std::size_t) {
  return defaultValue;
}
bool WritePrivateProfileString(const std::string&, const std::string&, const std::string&,
                               const std::string&) {
  return false;
}
