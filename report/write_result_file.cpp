#include "report/write_result_file.h"

#include "platform/file_facts.h"
#include "platform/file_io.h"
#include "platform/message.h"
#include "report/result_text.h"
#include "report/feed_rows.h"
#include "settings/setting_choices.h"

Message ResultWriteErrorMessage(const std::string& outPath) {
  return {"結果ファイルを出力できませんでした。\r" + outPath, MessageIcon::Exclamation,
          MessageButtons::Ok, "出力エラー"};
}

void ShowResultWriteError(const std::string& outPath) {
  ShowMessage(ResultWriteErrorMessage(outPath));
}

namespace {

// Makes the backup copy when one is asked for and a result file is there.
bool BackUpResultFile(const std::string& outPath, const std::string& target,
                      const Settings& settings) {
  if (!IsOn(settings, Switch::BacksUpResult) || !FileExists(target)) return true;
  const std::string backupPath = BackupPathFor(outPath);
  if (backupPath.empty()) return false;
  const std::string backupTarget = ResolveTarget(backupPath);
  // A backup at the result file's own path would be overwritten at once, and
  // a read-only backup is one the user protected: neither is replaced.
  if (backupTarget == target || IsReadOnlyFile(backupTarget)) return false;
  return CopyFileReplacing(target, backupTarget);
}

}  // namespace

std::string BackupPathFor(const std::string& outPath) {
  const std::optional<std::size_t> cut = EndWithoutLastChars(outPath, 3);
  if (!cut) return {};
  return outPath.substr(0, *cut) + "bak";
}

bool WriteResultStream(int fd, const FileRec& a, const FileRec& b, const ResultList& results,
                       const Settings& settings, const ReportChoice& choice,
                       std::optional<bool> bytesSame) {
  BufferedOutput out(fd);
  ChosenReport report(choice, out);
  FeedRows(report.Sink(), a, b, results, settings, bytesSame);
  return out.Flush();
}

bool ReplaceResultFile(const Settings& settings, const std::function<bool(int fd)>& write) {
  const std::string& outPath = settings.OUT_PATH;
  const std::string target = outPath.empty() ? outPath : ResolveTarget(outPath);
  return !target.empty() && !IsReadOnlyFile(target) &&
         BackUpResultFile(outPath, target, settings) &&
         // A lost result file is made again by the next run.
         ReplaceFile(target, write, SyncPolicy::NoSync);
}

bool WriteResultFile(const FileRec& a, const FileRec& b, const ResultList& results,
                     const Settings& settings, const ReportChoice& choice) {
  const bool ok = ReplaceResultFile(settings, [&](int fd) {
    return WriteResultStream(fd, a, b, results, settings, choice);
  });
  if (!ok) ShowResultWriteError(settings.OUT_PATH);
  return ok;
}
