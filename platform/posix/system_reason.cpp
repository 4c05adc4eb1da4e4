#include "platform/system_reason.h"

#include <locale.h>
#include <string.h>

namespace {

// A locale whose messages are in language, made aside so that the program's
// own stays as it is; the C locale, whose texts are the untranslated English
// ones, when the system lacks the Japanese one. The character type comes
// with the messages: the translations are converted to its codeset, which
// must be UTF-8.
locale_t LocaleFor(ReasonLanguage language) {
  if (language == ReasonLanguage::Japanese) {
    if (const locale_t japanese = ::newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, "ja_JP.UTF-8",
                                              static_cast<locale_t>(nullptr)))
      return japanese;
  }
  return ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
}

}  // namespace

std::string SystemReason(int code, ReasonLanguage language) {
  const locale_t locale = LocaleFor(language);
  if (!locale) return ::strerror(code);  // no memory even for the C locale
  // The text lives in the catalogue or in a buffer of this thread until the
  // next call: it is copied at once.
  std::string reason = ::strerror_l(code, locale);
  ::freelocale(locale);
  return reason;
}
