#include "platform/locale_language.h"

// With none of LC_ALL, LC_MESSAGES and LANG set, programs run in the "C"
// locale, whose messages are English.
bool SystemLanguageIsJapanese() { return false; }
