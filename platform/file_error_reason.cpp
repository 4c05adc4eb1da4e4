/*
 * Turns a FileError into the words shown after a file's name, in English or Japanese; a dangling
 * link's message also carries the system's reason in parentheses.
 */
#include "platform/file_error_reason.h"

std::string FileErrorReason(const FileError& error, ReasonLanguage language) {
  const bool japanese = language == ReasonLanguage::Japanese;
  switch (error.kind) {
    case FileError::Kind::NotAFile:
      return japanese ? "通常のファイルではありません" : "not a regular file";
    case FileError::Kind::DanglingLink:
      return (japanese ? "リンク先のないシンボリックリンクです ("
                       : "symbolic link to a missing file (") +
             SystemReason(error.code, language) + ")";
    case FileError::Kind::System:
      break;
  }
  // System errors, and any kind the switch does not return for, get the system's own words for
  // code.
  return SystemReason(error.code, language);
}
