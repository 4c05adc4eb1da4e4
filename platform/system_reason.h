// The system's reason for a failure, in the language of the message that
// tells it: a Japanese message takes the Japanese wording where the system
// has one, so that no English stands inside Japanese text.
#pragma once

#include <string>

enum class ReasonLanguage { English, Japanese };

// The system's words for its error code (errno; on Windows a GetLastError()
// value) in language: "No such file or directory", 「そのようなファイルや
// ディレクトリはありません」. Where the system lacks the language (no
// Japanese locale or message resources), its own untranslated text.
std::string SystemReason(int code, ReasonLanguage language);
