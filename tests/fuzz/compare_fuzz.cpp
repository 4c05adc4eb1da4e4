// Loads two fuzzed files (each in the encoding detection or the settings give
// it, and both brought to one working form as a run does), compares them and
// writes the result, under the settings the input chooses. Besides the
// sanitizers it checks what must hold whatever the bytes: a file compared
// with itself gives only same rows, one per line; every row of the fixed
// layout is exactly as wide as the layout says, in bytes for a CP932 result
// and in display columns for a UTF-8 one; each decoder gives the same working
// form in pieces as in one, and that form holds nothing but whole characters
// and the escapes of invalid bytes; CP932 bytes and the working form decoded
// from them read as the same characters and invalid bytes. The HTML and JSON
// reports are written as well, in-line highlights included. The files
// compared as they are read give the result file of the run in memory, byte
// for byte.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/compare_files.h"
#include "core/load_file.h"
#include "fuzz_input.h"
#include "platform/byte_escape.h"
#include "platform/display_width.h"
#include "platform/file_io.h"
#include "platform/message.h"
#include "platform/text_decoder.h"
#include "platform/text_encoding.h"
#include "platform/text_units.h"
#include "report/feed_rows.h"
#include "report/html_report.h"
#include "report/json_report.h"
#include "report/mark_text.h"
#include "report/result_text.h"
#include "report/text_report.h"
#include "report/write_result_file.h"
#include "run/stream_compare.h"
#include "support/temp_dir.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Loads bytes as the file name in dir; false when loading failed.
bool Load(const TempDir& dir, std::string_view name, std::string_view bytes,
          const Settings& settings, FileRec& rec) {
  SetFilePath(rec, dir.Write(name, bytes), std::string(name));
  return LoadFile(rec, settings);
}

// The lines hold no CR, and an LF only where a lone LF stays inside a line:
// as many as the record counts.
void CheckLineEnds(const FileRec& rec, const Settings& settings) {
  std::uint64_t lfs = 0;
  for (std::size_t i = 1; i <= rec.LineCount(); ++i) {
    const std::string_view line = rec.Lines[i];
    Require(line.find('\r') == std::string_view::npos);
    lfs += static_cast<std::uint64_t>(std::count(line.begin(), line.end(), '\n'));
  }
  Require(lfs == rec.LoneLfsInLines);
  Require(settings.IN_EOL != 1 || lfs == 0);
}

void CheckSelfComparison(const FileRec& a, Settings settings) {
  settings.CHK_OPT = 1;
  const ResultList rows = CompareFiles(a, a, settings);
  Require(rows.size() == a.LineCount());
  for (const ResultRow& row : rows) Require(row.Mark == RowMark::Same && row.TextA == row.TextB);
}

void CheckFixedWidths(const ResultList& rows, const Settings& settings, const FileRec& a,
                      const FileRec& b) {
  RowLayout layout = MakeRowLayout(settings, a, b);
  if (layout.tabLayout) return;
  layout.rowNumbers = false;
  // A UTF-8 result is measured before its escapes become bytes again: the
  // lines are taken in the working form, escapes kept.
  const bool utf8 = layout.utf8;
  const bool convert = utf8 && !layout.utf8Lines;
  if (utf8) {
    layout.utf8Lines = true;
    layout.mayHoldEscapes = false;
  }
  const std::size_t expected =
      2 * layout.width + MarkTextOf(RowMark::Same).size() + layout.recordEnd.size();
  std::string record, textA, textB;
  for (ResultRow row : rows) {
    if (convert) {
      textA = DecodeToWorkingForm(row.TextA, TextEncoding::Cp932);
      textB = DecodeToWorkingForm(row.TextB, TextEncoding::Cp932);
      row.TextA = textA;
      row.TextB = textB;
    }
    record.clear();
    AppendRowRecord(record, 1, row, layout);
    Require((utf8 ? TextColumns(record) : record.size()) == expected);
    // LF records hold no CR: the lines never do.
    Require(settings.OUT_EOL != 1 || record.find('\r') == std::string::npos);
  }
}

// The working form holds only whole characters and escapes.
bool IsWorkingForm(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = 0;
    std::size_t len = Utf8SequenceAt(text, pos, c);
    if (len == 0 && EscapedByteAt(text, pos)) len = kByteEscapeLength;
    if (len == 0) return false;
    pos += len;
  }
  return true;
}

// Every decoder, fed the bytes whole and in pieces of one to seven bytes.
void CheckDecoders(std::string_view bytes) {
  const std::size_t piece = bytes.empty() ? 1 : static_cast<unsigned char>(bytes[0]) % 7 + 1;
  for (TextEncoding enc : {TextEncoding::Cp932, TextEncoding::Utf8, TextEncoding::EucJp,
                           TextEncoding::Iso2022Jp, TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
    const std::string whole = DecodeToWorkingForm(bytes, enc);
    Require(IsWorkingForm(whole));
    TextDecoder decoder(enc);
    std::string pieces;
    for (std::size_t pos = 0; pos < bytes.size(); pos += piece) {
      const std::string_view part = bytes.substr(pos, piece);
      const std::size_t at = pieces.size();
      pieces.resize(at + TextDecoder::MaxOutput(part.size()));
      pieces.resize(
          static_cast<std::size_t>(decoder.Decode(part, pieces.data() + at) - pieces.data()));
    }
    const std::size_t at = pieces.size();
    pieces.resize(at + TextDecoder::MaxOutput(0));
    pieces.resize(static_cast<std::size_t>(decoder.Finish(pieces.data() + at) - pieces.data()));
    Require(pieces == whole);
  }
}

// The characters and invalid bytes of a text, one after the other: a
// character as its code point, an invalid byte as 0x110000 and the byte.
std::vector<char32_t> Units(std::string_view text, TextForm form) {
  std::vector<char32_t> units;
  for (std::size_t pos = 0; pos < text.size();) {
    const TextUnit unit = TextUnitAt(text, pos, form);
    Require(unit.length > 0 && unit.length <= text.size() - pos);
    if (unit.invalid())
      for (std::size_t i = 0; i < unit.invalidCount; ++i)
        units.push_back(0x110000 + unit.invalidBytes[i]);
    else
      units.push_back(unit.code);
    pos += unit.length;
  }
  return units;
}

// Every line of a CP932 file reads the same as bytes and as the working form
// its decoder makes of it.
void CheckCp932Units(std::string_view bytes) {
  for (std::size_t pos = 0; pos <= bytes.size();) {
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(pos, end - pos);
    Require(Units(line, TextForm::Cp932) ==
            Units(DecodeToWorkingForm(line, TextEncoding::Cp932), TextForm::Working));
    pos = end + 1;
  }
}

void WriteReports(const FileRec& a, const FileRec& b, const ResultList& rows,
                  const Settings& settings, int fd) {
  BufferedOutput out(fd);
  HtmlReport html(out);
  FeedRows(html, a, b, rows, settings);
  JsonReport json(out);
  FeedRows(json, a, b, rows, settings);
  Require(out.Flush());
}

// The same files compared as they are read, into the result file's layout.
void CheckStreamedRun(const TempDir& dir, const FileRec& a, const FileRec& b,
                      const ResultList& rows, const Settings& settings) {
  const std::string inMemory = dir.file("memory.out");
  const std::string streamed = dir.file("streamed.out");
  Require(ReplaceFile(
      inMemory, [&](int fd) { return WriteResultStream(fd, a, b, rows, settings); },
      SyncPolicy::NoSync));
  FileRec streamA, streamB;
  SetFilePath(streamA, a.FullPath, a.FileName);
  SetFilePath(streamB, b.FullPath, b.FileName);
  Require(ReplaceFile(
      streamed,
      [&](int fd) {
        BufferedOutput out(fd);
        TextReport report(out);
        const bool ok = !CompareStreams(streamA, streamB, settings, report).failure;
        return out.Flush() && ok;
      },
      SyncPolicy::NoSync));
  Require(ReadAll(inMemory) == ReadAll(streamed));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TempDir dir;
  static const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  static const bool silenced = [] {
    SetMessageAnswerer([](const Message&) { return MessageAnswer::Ok; });
    return true;
  }();
  (void)silenced;

  const ComparisonInput in = SplitComparisonInput(data, size);
  FileRec a, b;
  if (!Load(dir, "a.txt", in.fileA, in.settings, a) ||
      !Load(dir, "b.txt", in.fileB, in.settings, b))
    return 0;
  CheckLineEnds(a, in.settings);
  CheckLineEnds(b, in.settings);
  CheckSelfComparison(a, in.settings);
  UseOneWorkingForm(a, b);
  const ResultList rows = CompareFiles(a, b, in.settings);
  Require(WriteResultStream(devNull, a, b, rows, in.settings));
  CheckFixedWidths(rows, in.settings, a, b);
  WriteReports(a, b, rows, in.settings, devNull);
  CheckStreamedRun(dir, a, b, rows, in.settings);
  CheckCp932Units(in.fileA);
  CheckDecoders(in.fileA);
  CheckDecoders(in.fileB);
  return 0;
}
