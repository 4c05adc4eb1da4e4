#include "platform/locale_language.h"

#include <cstdlib>
#include <string_view>

bool IsJapaneseLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    const std::string_view name = value;
    return name.starts_with("ja") &&
           (name.size() == 2 || std::string_view("_.@").find(name[2]) != std::string_view::npos);
  }
  return false;
}

bool JapaneseMessages() {
  return IsJapaneseLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
