/*
 * Reads the locale variables to decide whether messages are in Japanese and which codeset the
 * locale's name gives. Each parser takes the variables in their order of precedence and decides on
 * the first one that is set and not empty.
 */
#include "platform/locale_language.h"

#include <cstdlib>
#include <string_view>

bool IsJapaneseLocale(const char* lcAll, const char* lcMessages, const char* lang) {
  // Only the first set value is judged: LC_ALL="japanese" gives false at once, because 'p' follows
  // "ja", and LANG is never read.
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value == nullptr || *value == '\0') continue;
    const std::string_view name = value;
    return name.starts_with("ja") &&
           (name.size() == 2 || std::string_view("_.@").find(name[2]) != std::string_view::npos);
  }
  return false;
}

bool JapaneseMessages() {
  const char* lcAll = std::getenv("LC_ALL");
  const char* lcMessages = std::getenv("LC_MESSAGES");
  const char* lang = std::getenv("LANG");
  const auto unset = [](const char* value) { return value == nullptr || *value == '\0'; };
  // Only when all three are unset does the system's language decide; a single set, non-Japanese
  // value gives false.
  if (unset(lcAll) && unset(lcMessages) && unset(lang)) return SystemLanguageIsJapanese();
  return IsJapaneseLocale(lcAll, lcMessages, lang);
}

std::string LocaleNameCodeset(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* value : {lcAll, lcCtype, lang}) {
    if (value == nullptr || *value == '\0') continue;
    const std::string_view name = value;
    const std::size_t dot = name.find('.');
    // A set name without a dot ends the search empty: LC_ALL="C" with LANG="ja_JP.UTF-8" gives "".
    if (dot == std::string_view::npos) return {};
    const std::string_view codeset = name.substr(dot + 1);
    return std::string(codeset.substr(0, codeset.find('@')));
  }
  return {};
}
