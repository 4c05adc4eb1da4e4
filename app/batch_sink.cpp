#include "batch_sink.h"

#include "report/result_text.h"

namespace {

// Standard input is named as on the command line, "-", wherever the report
// names the file; its facts (size, time, encoding) stay.
FileRec NamedAsStandardInput(const FileRec& file) {
  FileRec named = file;
  named.FullPath = "-";
  named.DirPath.clear();
  named.FileName = "-";
  return named;
}

}  // namespace

void BatchSink::Begin(const ReportStart& start) {
  const FileRec* a = &start.A;
  const FileRec* b = &start.B;
  if (fromStandardInput_[0]) a = &a_.emplace(NamedAsStandardInput(start.A));
  if (fromStandardInput_[1]) b = &b_.emplace(NamedAsStandardInput(start.B));
  if (guard_) {
    // HTML and JSON are always UTF-8; the text form is as the settings and
    // the files' encodings make it.
    const bool utf8 = format_ != ReportFormat::Text || ResultInUtf8(*a, *b, start.settings);
    guard_->Start(utf8 ? TerminalBytes::Utf8 : TerminalBytes::Cp932);
  }
  report_.Begin(ReportStart{*a, *b, start.settings, start.utf8Lines, start.context});
}
