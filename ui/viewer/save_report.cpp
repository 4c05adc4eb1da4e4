#include "ui/viewer/save_report.h"

#include <cerrno>
#include <memory>

#include "platform/message.h"
#include "report/changes_only.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/result_text.h"
#include "report/row_sink.h"
#include "report/write_result_file.h"

namespace {

// The result file's layout as a row sink, so that it can leave rows out.
class ResultTextRows final : public RowSink {
 public:
  explicit ResultTextRows(BufferedOutput& out) : out_(out) {}

  void Begin(const ReportStart& start) override {
    if (start.settings.FILE_WIN == 1 || start.settings.FILE_WIN == 2)
      WriteReportHeader(out_.buffer(), start.A, start.B, start.settings);
    layout_ = MakeRowLayout(start.settings, start.A, start.B);
    out_.Drain();
  }
  void Row(std::uint64_t number, const ResultRow& row) override {
    AppendRowRecord(out_.buffer(), static_cast<std::size_t>(number), row, layout_);
    out_.Drain();
  }
  // A record that says how many rows were left out and which lines they
  // showed, in ASCII, which reads the same in either encoding.
  void Gap(const RowGap& gap) override {
    std::string& out = out_.buffer();
    out += "... " + std::to_string(gap.rows) + " rows left out";
    const auto span = [&out](const char* side, const LineSpan& lines) {
      if (lines.empty()) return;
      out += std::string(" ") + side + " " + std::to_string(lines.first) + "-" +
             std::to_string(lines.last);
    };
    span("A", gap.A);
    span("B", gap.B);
    out += " ...\r\n";
  }
  void End(const ReportTotals&) override { AppendFooter(out_.buffer()); }

 private:
  BufferedOutput& out_;
  RowLayout layout_;
};

std::unique_ptr<RowSink> MakeWriter(ReportFormat format, BufferedOutput& out) {
  switch (format) {
    case ReportFormat::Html:
      return std::make_unique<HtmlReport>(out);
    case ReportFormat::Json:
      return std::make_unique<JsonReport>(out);
    case ReportFormat::Text:
      break;
  }
  return std::make_unique<ResultTextRows>(out);
}

// Why the report could not be saved, in words.
std::string ReasonOf(const FileError& error) {
  switch (error.kind) {
    case FileError::Kind::System:
      return error.code == 0 ? std::string() : SystemErrorText(error.code);
    case FileError::Kind::NotAFile:
      return "通常のファイルではありません";
    case FileError::Kind::DanglingLink:
      return "リンク先のないシンボリックリンクです (" + SystemErrorText(error.code) + ")";
  }
  return {};
}

}  // namespace

bool WriteReport(int fd, const ViewedRun& run, const ReportChoice& choice) {
  BufferedOutput out(fd);
  const std::unique_ptr<RowSink> writer = MakeWriter(choice.format, out);
  std::optional<ChangesOnly> changes;
  if (choice.context) changes.emplace(*writer, *choice.context);
  FeedRows(changes ? static_cast<RowSink&>(*changes) : *writer, run.A, run.B, run.Rows,
           run.RunSettings);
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
