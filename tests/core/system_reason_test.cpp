#include "platform/system_reason.h"

#include <gtest/gtest.h>
#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The reason comes in the language asked for, whatever the process's own
// locale, and an English reason never stands in for a Japanese one where
// the system has the translation (scripts/setup.sh makes ja_JP.UTF-8).
TEST(SystemReason, SpeaksTheLanguageAskedFor) {
#ifdef _WIN32
  const int missing = ERROR_FILE_NOT_FOUND;
  const char* english = "The system cannot find the file specified.";
#else
  const int missing = ENOENT;
  const char* english = "No such file or directory";
#endif
  EXPECT_EQ(SystemReason(missing, ReasonLanguage::English), english);
#ifndef _WIN32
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
