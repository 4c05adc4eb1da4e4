#include "ui/viewer/save/save_report.h"

#include <cerrno>

#include "platform/message.h"
#include "platform/system_reason.h"
#include "report/feed_rows.h"

namespace {

// Why the report could not be saved, in words.
std::string ReasonOf(const FileError& error) {
  switch (error.kind) {
    case FileError::Kind::System:
      return error.code == 0 ? std::string() : SystemReason(error.code, ReasonLanguage::Japanese);
    case FileError::Kind::NotAFile:
      return "通常のファイルではありません";
    case FileError::Kind::DanglingLink:
      return "リンク先のないシンボリックリンクです (" + SystemReason(error.code, ReasonLanguage::Japanese) + ")";
  }
  return {};
}

}  // namespace

bool WriteReport(int fd, const ViewedRun& run, const ReportChoice& choice) {
  BufferedOutput out(fd);
  ChosenReport report(choice, out);
  FeedRows(report.Sink(), run.A, run.B, run.Rows, run.RunSettings, run.BytesSame);
  return out.Flush();
}

std::optional<FileError> SaveReport(const std::string& path, const ViewedRun& run,
                                    const ReportChoice& choice) {
  // What can be seen before writing is told with its own reason: a folder,
  // a read-only file, a folder that takes no new file.
  if (std::optional<FileError> error = CheckReplaceable(path)) return error;
  int writeError = 0;
  const bool written = ReplaceFile(
      path,
      [&](int fd) {
        if (WriteReport(fd, run, choice)) return true;
        writeError = errno;  // the failed write's reason (a full disk)
        return false;
      },
      SyncPolicy::NoSync);
  if (written) return std::nullopt;
  return FileError{path, FileError::Kind::System, writeError};
}

void ShowSaveError(const FileError& error) {
  std::string text = "比較結果を保存できませんでした。\r" + error.path;
  const std::string reason = ReasonOf(error);
  if (!reason.empty()) text += "\r" + reason;
  ShowMessage(text, MessageIcon::Exclamation, MessageButtons::Ok, "保存エラー");
}
