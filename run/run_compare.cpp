#include "run/run_compare.h"

#include <array>
#include <future>
#include <optional>
#include <tuple>

#include "core/best_match.h"
#include "core/compare_files.h"
#include "core/load_file.h"
#include "platform/file_facts.h"
#include "platform/input_file.h"
#include "platform/message.h"
#include "report/write_result_file.h"
#include "run/read_error_message.h"
#include "run/same_bytes.h"
#include "settings/setting_choices.h"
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

// What a file's load went wrong with, once it was open: the system's error
// number of the read that failed (0 when none did).
struct ReadTrouble {
  int error = 0;
};

// The whole-file read of one file of the run: through the request's readers,
// in pieces, stopping when the host cancels, and keeping the reason of a read
// that failed in trouble.
WholeFileRead RunRead(const InputFiles& files, RunHost& host, ReadTrouble& trouble) {
  return [&files, &host, &trouble](const std::string& path, const FileState& expected,
                                   ByteBuffer& bytes) {
    const WholeRead read =
        ReadWholeInput(files, path, expected, bytes, [&host] { return host.Cancelled(); });
    trouble.error = read.error;
    return read.status;
  };
}

// Asks before an existing result file is overwritten; false when the user
// refuses (and has been told).
bool ConfirmOverwrite(const Settings& s, RunHost& host) {
  if (!FileExists(s.OUT_PATH) || !IsOn(s, Switch::AsksBeforeOverwrite)) return true;
  const MessageAnswer answer =
      host.Tell({"結果ファイルを上書きします。\rよろしいですか？", MessageIcon::Question,
                 MessageButtons::YesNo, "ファイルの上書き確認"});
  if (answer == MessageAnswer::Yes) return true;
  host.Tell({"比較結果の出力を中止しました。", MessageIcon::Information, MessageButtons::Ok,
             "結果ファイル上書き中止"});
  return false;
}

// Shows the result file in the editor or by association.
void OpenResult(const Settings& s, RunHost& host) {
  if (IsOn(s, Switch::StartsEditor)) {
    if (!FileExists(s.SHOW_PATH)) {
      host.Tell({"不正な形式の実行ファイルです。\r設定項目の出力エディタパスを確認して下さい。",
                 MessageIcon::Exclamation, MessageButtons::Ok, "エラー"});
    } else if (!StartEditor(s.SHOW_PATH, s.OUT_PATH)) {
      host.Tell({"エディタを起動できませんでした。\r" + s.SHOW_PATH, MessageIcon::Exclamation,
                 MessageButtons::Ok, "エラー"});
    }
    return;
  }
  const std::int16_t status = OpenWithAssociation(s.OUT_PATH);
  if (status > 0 && status < static_cast<std::int16_t>(kAssociationMessages.size()))
    host.Tell({kAssociationMessages[static_cast<std::size_t>(status)], MessageIcon::Exclamation,
               MessageButtons::Ok, "エラー"});
}

// The rows are all the same: whether the files' bytes are too.
std::optional<bool> BytesSameOf(const RunResult& result) {
  for (std::size_t i = 0; i < result.Results.size(); ++i)
    if (result.Results.mark(i) != RowMark::Same) return std::nullopt;
  return SameBytes(result.FileA, result.FileB);
}

}  // namespace

bool PrepareFiles(const RunRequest& request, RunResult& result, RunHost& host) {
  const Settings& settings = request.CompareSettings;
  FileRec& a = result.FileA;
  a = request.FileA;
  result.FileB = request.FileB;
  // File A gets all three path fields, as file B does, so that the report
  // names the file that was compared even when its box changed since it was
  // last chosen. Both files' facts are taken before either is read: each
  // file must then be read as its facts say, or the run stops.
  SetTypedFilePath(a, request.PathA);
  const bool foundA = TakeFileFacts(a);
  FileRec nextB = request.FileB;
  SetTypedFilePath(nextB, request.PathB);
  const bool foundB = TakeFileFacts(nextB);
  if (host.Cancelled()) return false;
  // File B is read on a second thread while file A is read here (or, when no
  // thread can be had, here after A: the library then defers the task). B's
  // outcome is taken, and its message shown, only once A's load has
  // succeeded, so the run shows and keeps what reading A, then B, would.
  const InputFiles& files = request.Inputs ? request.Inputs : SystemInputFiles();
  ReadTrouble troubleA, troubleB;
  const WholeFileRead readA = RunRead(files, host, troubleA);
  const WholeFileRead readB = RunRead(files, host, troubleB);
  Detection detectedA, detectedB;
  auto loadingB = std::async(std::launch::async | std::launch::deferred, [&] {
    return foundB ? ReadTakenFile(nextB, settings, &detectedB, std::nullopt, readB)
                  : LoadStatus::Failed;
  });
  const LoadStatus loadedA =
      foundA ? ReadTakenFile(a, settings, &detectedA, std::nullopt, readA) : LoadStatus::Failed;
  const LoadStatus loadedB = loadingB.get();
  if (host.Cancelled()) return false;
  // A file the system would not let be read to its end is told with its
  // reason; a missing or locked one keeps the open error's message, followed
  // on the first read by the one that names the missing file's role.
  const auto tellFailure = [&](const FileRec& rec, LoadStatus status, const ReadTrouble& trouble,
                               const char* missingMessage) {
    result.failedFile = rec.FullPath;
    if (status == LoadStatus::Failed && trouble.error != 0) {
      host.Tell(ReadErrorMessage(rec.FullPath, trouble.error));
      return false;
    }
    host.Tell(LoadFailureMessage(rec, status));
    if (status == LoadStatus::Failed && missingMessage != nullptr)
      host.Tell({missingMessage, MessageIcon::Information, MessageButtons::Ok, kOpenErrorTitle});
    return false;
  };
  if (loadedA != LoadStatus::Loaded)
    return tellFailure(a, loadedA, troubleA, "比較ファイルに指定したファイルが存在しません。");
  FileRec& b = result.FileB;
  b = std::move(nextB);
  if (loadedB != LoadStatus::Loaded)
    return tellFailure(b, loadedB, troubleB, "対象ファイルに指定したファイルが存在しません。");
  // A near tie between CP932 and EUC-JP goes the other file's way: that file
  // is read again in the other's encoding, as the file its facts describe.
  for (auto [rec, found, other, read, trouble] :
       {std::tuple{&a, &detectedA, &detectedB, &readA, &troubleA},
        std::tuple{&b, &detectedB, &detectedA, &readB, &troubleB}}) {
    const LoadStatus again = ReadBeside(*rec, *found, *other, settings, *read);
    if (host.Cancelled()) return false;
    if (again != LoadStatus::Loaded) return tellFailure(*rec, again, *trouble, nullptr);
  }
  // Files of different encodings are compared in the UTF-8 working form.
  UseOneWorkingForm(a, b);
  host.ShowSizeRatio(a, b);
  return true;
}

RunResult RunCompare(const RunRequest& request, RunHost& host) {
  RunResult result;
  result.FileA = request.FileA;
  result.FileB = request.FileB;
  result.CompareSettings = request.CompareSettings;
  const Settings& s = result.CompareSettings;
  if (request.PathA.empty() || request.PathB.empty()) {
    host.Tell({"ファイルを選択してください", MessageIcon::Exclamation, MessageButtons::Ok,
               "ファイル選択エラー"});
    return result;
  }
  if (!PrepareFiles(request, result, host)) {
    if (host.Cancelled()) result.outcome = RunOutcome::Cancelled;
    return result;
  }

  host.CloseFileInfo();
  host.BeginProgress();
  host.SetProgress(10);
  if (ShowsFileInfoWindow(s)) host.OpenFileInfo(result.FileA, result.FileB);
  host.SetProgress(30);

  const MatchCheck going = [&host](std::uint64_t) { return !host.Cancelled(); };
  const bool best = MatcherOf(s) == MatcherChoice::Best;
  result.lookedAheadInstead = best && !BestMatchFits(result.FileA, result.FileB);
  result.Results = best && !result.lookedAheadInstead
                       ? CompareFilesBest(result.FileA, result.FileB, s, going)
                       : CompareFiles(result.FileA, result.FileB, s, going);
  if (host.Cancelled()) {
    result.Results = ResultList();
    result.outcome = RunOutcome::Cancelled;
    host.EndProgress();
    return result;
  }
  result.rowsMade = true;
  result.bytesSame = BytesSameOf(result);
  host.SetProgress(50);
  if (!request.WritesResult) {
    result.outcome = RunOutcome::Compared;
    host.EndProgress();
    return result;
  }

  if (!ConfirmOverwrite(s, host)) {
    result.outcome = host.Cancelled() ? RunOutcome::Cancelled : RunOutcome::Refused;
    host.EndProgress();
    return result;
  }
  // A result file that could not be written has been reported; nothing is
  // opened and the program does not end on it. A run cancelled before the
  // write writes nothing, and a write it stops leaves no file behind.
  const bool written = ReplaceResultFile(s, [&](int fd) {
    return !host.Cancelled() && WriteResultStream(fd, result.FileA, result.FileB, result.Results, s);
  });
  if (host.Cancelled()) {
    result.outcome = RunOutcome::Cancelled;
  } else if (!written) {
    result.outcome = RunOutcome::WriteFailed;
    result.failedFile = s.OUT_PATH;
    host.Tell(ResultWriteErrorMessage(s.OUT_PATH));
  } else {
    result.outcome = RunOutcome::Written;
    host.SetProgress(100);
    if (IsOn(s, Switch::OpensResult)) {
      OpenResult(s, host);
      if (IsOn(s, Switch::EndsAfterOpening)) {
        result.outcome = RunOutcome::Ended;
        return result;
      }
    }
  }
  host.EndProgress();
  return result;
}
