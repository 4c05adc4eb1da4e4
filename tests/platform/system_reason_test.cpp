#include "platform/system_reason.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The reason comes in the language asked for, whatever the process's own
// locale, and an English reason never stands in for a Japanese one where
// the system has the translation (scripts/setup.sh makes ja_JP.UTF-8).
TEST(SystemReason, SpeaksTheLanguageAskedFor) {
#ifdef _WIN32
  // The wording differs between versions of the system: the English one is
  // known by its letters.
  const std::string english = SystemReason(ERROR_FILE_NOT_FOUND, ReasonLanguage::English);
  EXPECT_FALSE(english.empty());
  EXPECT_TRUE(std::all_of(english.begin(), english.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x80;
  })) << english;
  EXPECT_FALSE(SystemReason(ERROR_FILE_NOT_FOUND, ReasonLanguage::Japanese).empty());
#else
  EXPECT_EQ(SystemReason(ENOENT, ReasonLanguage::English), "No such file or directory");
  const struct {
    int code;
    const char* japanese;
  } cases[] = {
      {ENOENT, "そのようなファイルやディレクトリはありません"},
      {EACCES, "許可がありません"},
      {ENOSPC, "デバイスに空き領域がありません"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SystemReason(c.code, ReasonLanguage::Japanese), c.japanese) << c.code;
#endif
  // A code the system has no words for still gets a text.
  EXPECT_FALSE(SystemReason(987654, ReasonLanguage::Japanese).empty());
  EXPECT_FALSE(SystemReason(987654, ReasonLanguage::English).empty());
}

}  // namespace
