/*
 * Runs the batch folder mode. RunFolderBatch turns the options into a FolderRequest, checks that a
 * named report file can be replaced and that the pair-report folder can be made, then streams
 * CompareFolders' entries through SettledEntries into PairPaths and on to the chosen folder
 * report. PairPaths keeps the paths of entries that get a pair report. Those paths are used only
 * after the folder report has been flushed, when WritePairReports compares each pair again into
 * its own HTML file. Failures are told on standard error, and the summary's counts pick the exit
 * status.
 */
#include "app/batch_folders.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "core/load_file.h"
#include "platform/app_places.h"
#include "platform/file_facts.h"
#include "platform/path_separator.h"
#include "platform/system_reason.h"
#include "platform/terminal.h"
#include "platform/terminal_marks.h"
#include "report/folder_report_choice.h"
#include "run/folder_compare.h"
#include "run/stream_compare.h"
#include "run/settled_entries.h"

namespace {

// The three exit statuses the header promises: same, different, and trouble of any kind.
constexpr int kExitSame = 0;
constexpr int kExitDifferent = 1;
constexpr int kExitTrouble = 2;

ReasonLanguage ReasonIn(bool inJapanese) {
  return inJapanese ? ReasonLanguage::Japanese : ReasonLanguage::English;
}

// A top folder that cannot be read: which one and the system's reason.
std::string FolderFailureText(const FileError& error, bool inJapanese) {
  const std::string shown = VisibleText(error.path);
  const std::string reason = SystemReason(error.code, ReasonIn(inJapanese));
  return "pairlet-batch: " +
         (inJapanese ? "フォルダ「" + shown + "」を読み込めません: " + reason
                     : "cannot read the folder '" + shown + "': " + reason) +
         "\n";
}

// A code of 0 leaves the message without a system reason, and "-" is shown as standard output
// rather than as a path.
std::string ReportFailureText(const std::string& path, int code, bool inJapanese) {
  const std::string shown = path == "-" ? (inJapanese ? "標準出力" : "standard output")
                                        : VisibleText(path);
  std::string text = inJapanese ? "フォルダの比較結果を「" + shown + "」に書き込めません"
                                : "cannot write the folder report to '" + shown + "'";
  if (code != 0) text += ": " + SystemReason(code, ReasonIn(inJapanese));
  return "pairlet-batch: " + text + "\n";
}

// The counts per status on one line: "same 12, same_text 1, different 3, ...".
std::string SummaryText(const FolderSummary& summary) {
  std::string line;
  // Walks the statuses by index, so summary.entries must follow the order of EntryStatus.
  for (std::size_t s = 0; s < kEntryStatusCount; ++s) {
    if (s != 0) line += ", ";
    line += StatusWord(static_cast<EntryStatus>(s));
    line += ' ';
    line += std::to_string(summary.entries[s]);
  }
  return line + "\n";
}

// Passes the entries on to the report, keeping the paths of those that get
// a pair report, in their order.
class PairPaths final : public FolderReportSink {
 public:
  explicit PairPaths(FolderReportSink& report) : report_(report) {}
  void Begin(const FolderReportStart& start) override { report_.Begin(start); }
  void Entry(const FolderEntry& entry) override {
    if (HasPairReport(entry)) paths.push_back(entry.path);
    report_.Entry(entry);
  }
  void End(const FolderSummary& summary) override { report_.End(summary); }

  std::vector<std::string> paths;

 private:
  FolderReportSink& report_;
};

// Writes the HTML report of each pair into the folder; false, once told on
// standard error, when one cannot be written.
bool WritePairReports(const FolderBatchOptions& options, const Settings& settings,
                      const std::vector<std::string>& paths) {
  const std::string& folder = *options.pairReports;
  for (std::size_t n = 0; n < paths.size(); ++n) {
    // Reports are numbered from 1 in the order the entries came, so the third path goes to
    // PairReportName(3).
    const std::string target = PathInFolder(folder, PairReportName(n + 1));
    FileRec a, b;
    SetTypedFilePath(a, PathInFolder(options.folderA, paths[n]));
    SetTypedFilePath(b, PathInFolder(options.folderB, paths[n]));
    bool compared = false;
    const auto write = [&](int fd) {
      BufferedOutput out(fd);
      ChosenReport report({ReportFormat::Html, std::nullopt}, out);
      // Only a comparison that did not fail lets a flushed output count as written.
      compared = !CompareStreams(a, b, settings, report.Sink()).failure;
      return compared && out.Flush();
    };
    if (!ReplaceFile(target, write, SyncPolicy::NoSync)) {
      // errno is told only when the comparison succeeded and the write itself failed, so a failed
      // comparison gets no system reason.
      WriteToStandardError(ReportFailureText(target, compared ? errno : 0, options.inJapanese));
      return false;
    }
  }
  return true;
}

int ExitStatusOf(const FolderSummary& summary) {
  // An unreadable entry outweighs differences: one Error among ten different entries still gives
  // 2.
  if (summary.Of(EntryStatus::Error) != 0) return kExitTrouble;
  for (std::size_t s = 0; s < kEntryStatusCount; ++s)
    if (Differs(static_cast<EntryStatus>(s)) && summary.entries[s] != 0) return kExitDifferent;
  return kExitSame;
}

}  // namespace

// Keeps only the name that NameOf takes from the file operand and places it in the folder.
std::string FileInFolder(const std::string& folder, const std::string& file) {
  return PathInFolder(folder, NameOf(file));
}

int RunFolderBatch(const FolderBatchOptions& options) {
  FolderRequest request;
  request.folderA = options.folderA;
  request.folderB = options.folderB;
  request.settings = options.settings;
  request.filter.include = options.include;
  for (const std::string& pattern : options.exclude) request.filter.exclude.push_back(pattern);
  request.quick = options.quick;
  request.followLinks = options.followLinks;

  // Both a missing --output and "-" mean standard output. Only a named file is checked up front,
  // so a destination that cannot be replaced stops the run before any comparing.
  const bool toStandardOutput = !options.outputPath || *options.outputPath == "-";
  if (!toStandardOutput) {
    if (const std::optional<FileError> error = CheckReplaceable(*options.outputPath)) {
      WriteToStandardError(ReportFailureText(*options.outputPath, error->code, options.inJapanese));
      return kExitTrouble;
    }
  }
  if (options.pairReports && !MakeUserFolder(*options.pairReports)) {
    WriteToStandardError(ReportFailureText(*options.pairReports, errno, options.inJapanese));
    return kExitTrouble;
  }
  FolderOutcome outcome;
  std::vector<std::string> pairPaths;
  bool written = false;
  int writeError = 0;
  // The lambda leaves its results in outcome, pairPaths, written and writeError, which are read
  // after the write whether it went to standard output or through ReplaceFile.
  const auto write = [&](int fd) {
    BufferedOutput out(fd);
    const std::unique_ptr<FolderReportSink> report = MakeFolderReport(options.format, out);
    const FolderReportStart start{options.folderA, options.folderB, request.settings,
                                  request.quick, options.pairReports};
    PairPaths recorded(*report);
    SettledEntries settled(recorded, start);
    outcome = CompareFolders(request, settled);
    // A top folder that cannot be read leaves no report.
    if (outcome.topError) return false;
    // End is reached only when the walk finished without a top error, and the recorded paths are
    // taken after it.
    recorded.End(outcome.summary);
    pairPaths = std::move(recorded.paths);
    written = out.Flush();
    // errno is caught at once, before later calls can change it.
    if (!written) writeError = errno;
    return written;
  };
  if (toStandardOutput)
    write(STDOUT_FILENO);
  else
    ReplaceFile(*options.outputPath, write, SyncPolicy::NoSync);
  // Checked before written, because a top folder error also leaves written false and must be told
  // as the folder's failure.
  if (outcome.topError) {
    WriteToStandardError(FolderFailureText(*outcome.topError, options.inJapanese));
    return kExitTrouble;
  }
  if (!written) {
    WriteToStandardError(
        ReportFailureText(options.outputPath.value_or("-"), writeError, options.inJapanese));
    return kExitTrouble;
  }
  // Pair reports are written only after the folder report succeeded, with the same settings as the
  // folder comparison.
  if (options.pairReports && !WritePairReports(options, request.settings, pairPaths))
    return kExitTrouble;
  if (options.summary) {
    // The summary goes to standard error when the report takes standard output, so the two never
    // mix.
    const int error = (toStandardOutput ? WriteToStandardError : WriteToStandardOutput)(
        SummaryText(outcome.summary));
    if (error != 0) return kExitTrouble;
  }
  return ExitStatusOf(outcome.summary);
}
