// Which locale makes the terminal texts Japanese.
#include "platform/locale_language.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleLanguage, TheFirstSetVariableDecides) {
  struct Case {
    const char *lcAll, *lcMessages, *lang;
    bool japanese;
  };
  const Case cases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", true},
      {nullptr, nullptr, "ja", true},
      {nullptr, nullptr, "ja@x", true},
      {nullptr, nullptr, "ja.eucJP", true},
      {nullptr, nullptr, "jam_JM", false},  // another language that starts with "ja"
      {nullptr, nullptr, "en_US.UTF-8", false},
      {nullptr, nullptr, "C", false},
      {nullptr, nullptr, nullptr, false},
      {"C", nullptr, "ja_JP.UTF-8", false},      // LC_ALL overrides LANG
      {"", "ja_JP.UTF-8", "en_US.UTF-8", true},  // an empty variable counts as unset
      {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsJapaneseLocale(c.lcAll, c.lcMessages, c.lang), c.japanese)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
}

// The codeset of a locale's name, for a locale the system lacks: of the first
// variable set, the part between "." and "@".
TEST(LocaleLanguage, TheCodesetOfTheFirstSetVariable) {
  struct Case {
    const char *lcAll, *lcCtype, *lang;
    const char* codeset;
  };
  const Case cases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", "UTF-8"},
      {nullptr, nullptr, "ja_JP.SJIS@x", "SJIS"},
      {nullptr, nullptr, "ja_JP", ""},
      {nullptr, nullptr, nullptr, ""},
      {"", "ja_JP.eucJP", "en_US.UTF-8", "eucJP"},
      {"C", nullptr, "ja_JP.UTF-8", ""},  // LC_ALL overrides LANG, though it names none
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocaleNameCodeset(c.lcAll, c.lcCtype, c.lang), c.codeset)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
        << (c.lang ? c.lang : "-");
}

}  // namespace
