#include "platform/locale_language.h"

#include <windows.h>

// Windows sets no LANG: the user's display language says which texts they read.
bool SystemLanguageIsJapanese() {
  return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_JAPANESE;
}
