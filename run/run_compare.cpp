#include "run/run_compare.h"

#include <array>
#include <future>

#include "core/compare_files.h"
#include "core/load_file.h"
#include "platform/file_facts.h"
#include "platform/message.h"
#include "report/write_result_file.h"
#include "run/globals.h"
#include "shell/editor_services.h"

namespace {

const char kOpenErrorTitle[] = "ファイルオープンエラー";

// The message for each failure status of OpenWithAssociation (1 to 8). The
// table keeps every status, but 1 (memory or resources) and 4 (a program of
// the wrong format) never occur here: the desktop's opener reports neither.
const std::array<const char*, 9> kAssociationMessages = {
    "",
    "メモリまたはリソースが不足しています。",
    "ファイルが見つかりません。",
    "パスが見つかりません。\r設定項目の出力エディタパスの内容を確認して下さい。",
    "不正な形式の実行ファイルです。",
    "アクセスが拒否されました。",
    "関連付けが不完全です。",
    "関連付けが指定されていません。",
    "ファイルを開けません。",
};

// Asks before an existing result file is overwritten; false when the user
// refuses (and has been told).
bool ConfirmOverwrite() {
  if (!FileExists(CompareSettings.OUT_PATH) || CompareSettings.OVR_WRI != 1) return true;
  const MessageAnswer answer =
      ShowMessage("結果ファイルを上書きします。\rよろしいですか？", MessageIcon::Question,
                  MessageButtons::YesNo, "ファイルの上書き確認");
  if (answer == MessageAnswer::Yes) return true;
  ShowMessage("比較結果の出力を中止しました。", MessageIcon::Information, MessageButtons::Ok,
              "結果ファイル上書き中止");
  return false;
}

// Shows the result file in the editor or by association.
void OpenResult() {
  const Settings& s = CompareSettings;
  if (s.FILE_STA != 0) {
    if (!FileExists(s.SHOW_PATH)) {
      ShowMessage("不正な形式の実行ファイルです。\r設定項目の出力エディタパスを確認して下さい。",
                  MessageIcon::Exclamation, MessageButtons::Ok, "エラー");
    } else if (!StartEditor(s.SHOW_PATH, s.OUT_PATH)) {
      ShowMessage("エディタを起動できませんでした。\r" + s.SHOW_PATH, MessageIcon::Exclamation,
                  MessageButtons::Ok, "エラー");
    }
    return;
  }
  const std::int16_t status = OpenWithAssociation(s.OUT_PATH);
  if (status > 0 && status < static_cast<std::int16_t>(kAssociationMessages.size()))
    ShowMessage(kAssociationMessages[static_cast<std::size_t>(status)], MessageIcon::Exclamation,
                MessageButtons::Ok, "エラー");
}

// Writes the result to the window's descriptor, or else to the result file.
bool WriteResult(const RunWindow& window) {
  const int fd = window.ResultDescriptor();
  if (fd < 0) return WriteResultFile(FileA, FileB, Results, CompareSettings, window.Report());
  if (WriteResultStream(fd, FileA, FileB, Results, CompareSettings, window.Report())) return true;
  // A descriptor is named as on the command line, where "-" is standard output.
  ShowResultWriteError("-");
  return false;
}

}  // namespace

bool PrepareFiles(RunWindow& window) {
  // File A gets all three path fields, as file B does, so that the report
  // names the file that was compared even when its box changed since it was
  // last chosen. Both files' facts are taken before either is read: each
  // file must then be read as its facts say, or the run stops.
  SetTypedFilePath(FileA, window.PathText(0));
  const bool foundA = TakeFileFacts(FileA);
  FileRec nextB = FileB;
  SetTypedFilePath(nextB, window.PathText(1));
  const bool foundB = TakeFileFacts(nextB);
  // File B is read on a second thread while file A is read here (or, when no
  // thread can be had, here after A: the library then defers the task). B's
  // outcome is taken, and its message shown, only once A's load has
  // succeeded, so the run shows and keeps what reading A, then B, would.
  Detection detectedA, detectedB;
  auto loadingB = std::async(std::launch::async | std::launch::deferred, [&] {
    return foundB ? ReadTakenFile(nextB, CompareSettings, &detectedB) : LoadStatus::Failed;
  });
  const LoadStatus loadedA =
      foundA ? ReadTakenFile(FileA, CompareSettings, &detectedA) : LoadStatus::Failed;
  const LoadStatus loadedB = loadingB.get();
  if (loadedA != LoadStatus::Loaded) {
    ShowLoadFailure(FileA, loadedA);
    if (loadedA == LoadStatus::Failed)
      ShowMessage("比較ファイルに指定したファイルが存在しません。", MessageIcon::Information,
                  MessageButtons::Ok, kOpenErrorTitle);
    return false;
  }
  FileB = std::move(nextB);
  if (loadedB != LoadStatus::Loaded) {
    ShowLoadFailure(FileB, loadedB);
    if (loadedB == LoadStatus::Failed)
      ShowMessage("対象ファイルに指定したファイルが存在しません。", MessageIcon::Information,
                  MessageButtons::Ok, kOpenErrorTitle);
    return false;
  }
  // A near tie between CP932 and EUC-JP goes the other file's way: that file
  // is read again in the other's encoding, as the file its facts describe.
  const LoadStatus againA = ReadBeside(FileA, detectedA, detectedB, CompareSettings);
  if (againA != LoadStatus::Loaded) return ShowLoadFailure(FileA, againA);
  const LoadStatus againB = ReadBeside(FileB, detectedB, detectedA, CompareSettings);
  if (againB != LoadStatus::Loaded) return ShowLoadFailure(FileB, againB);
  // Files of different encodings are compared in the UTF-8 working form.
  UseOneWorkingForm(FileA, FileB);
  window.ShowSizeRatio();
  return true;
}

RunOutcome RunCompare(RunWindow& window) {
  if (window.PathText(0).empty() || window.PathText(1).empty()) {
    ShowMessage("ファイルを選択してください", MessageIcon::Exclamation, MessageButtons::Ok,
                "ファイル選択エラー");
    return RunOutcome::Stopped;
  }
  if (!PrepareFiles(window)) return RunOutcome::Stopped;

  if (InfoShownByRun) window.CloseFileInfo();
  window.BeginProgress();
  window.SetProgress(10);
  if (CompareSettings.FILE_WIN == 0 || CompareSettings.FILE_WIN == 2) {
    InfoShownByRun = true;
    window.OpenFileInfo();
  }
  window.SetProgress(30);

  Results = CompareFiles(FileA, FileB, CompareSettings);
  window.RowsBuilt();
  window.SetProgress(50);

  RunOutcome outcome = RunOutcome::Stopped;
  if (ConfirmOverwrite()) {
    // A result file that could not be written has been reported; nothing is
    // opened and the program does not end on it.
    outcome = WriteResult(window) ? RunOutcome::Written : RunOutcome::WriteFailed;
    if (outcome == RunOutcome::Written) {
      window.SetProgress(100);
      if (CompareSettings.STYLE == 0) {
        OpenResult();
        if (CompareSettings.APP_END == 1) {
          window.EndProgram();
          return outcome;
        }
      }
    }
  }
  window.EndProgress();
  return outcome;
}
