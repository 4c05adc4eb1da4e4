/*
 * Builds the read-failure message: the path and the system's reason on separate lines, with an
 * exclamation icon and an OK button.
 */
#include "run/read_error_message.h"

#include "platform/system_reason.h"

Message ReadErrorMessage(const std::string& path, int error) {
  return {"ファイルを読み込めませんでした。\r" + path + "\r" +
              SystemReason(error, ReasonLanguage::Japanese),
          MessageIcon::Exclamation, MessageButtons::Ok, "ファイル読み込みエラー"};
}
