// The language and the codeset of the user's locale, for the texts the
// programs print on a terminal (--help and the like) and the encoding they
// print them in.
#pragma once

#include <string>

// True when the locale that governs messages names the Japanese language:
// the first of lcAll, lcMessages and lang that is set and not empty (the
// values of LC_ALL, LC_MESSAGES and LANG) starts with "ja" followed by the
// end, "_", "." or "@". A null pointer stands for an unset variable.
bool IsJapaneseLocale(const char* lcAll, const char* lcMessages, const char* lang);

// The same for this process's environment; when none of the three is set,
// the system's own language for the user decides (on Windows the display
// language; elsewhere the "C" locale, which is not Japanese).
bool JapaneseMessages();

// The system's language for the user is Japanese. One backend per system.
bool SystemLanguageIsJapanese();

// The codeset a locale's name gives, for the character type: of the first of
// lcAll, lcCtype and lang (the values of LC_ALL, LC_CTYPE and LANG) that is
// set and not empty, the part after "." up to any "@" ("UTF-8" of
// "ja_JP.UTF-8@x"). Empty when that name holds none. A null pointer stands
// for an unset variable.
std::string LocaleNameCodeset(const char* lcAll, const char* lcCtype, const char* lang);
