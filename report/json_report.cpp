/*
 * Writes the comparison as one JSON object. Begin writes the files, settings, context and line
 * encoding and opens "rows". Row and Gap each add one element, and End closes the array and writes
 * the summary. anyEntry_ is reset in Begin and set by NextEntry, which puts commas between
 * elements and lets End close an empty array as "[]". utf8Lines_, also set in Begin, decides how
 * Row reads the row texts, so Begin must come first.
 */
#include "report/json_report.h"

#include <optional>
#include <string>
#include <string_view>

#include "report/append_number.h"
#include "report/iso_stamp.h"
#include "report/json_text.h"
#include "report/line_chars.h"
#include "report/report_names.h"

namespace {

// A line number, or null for 0 (no line).
void AppendLineNumber(std::string& out, std::uint32_t n) {
  // Line number 0 means the row has no line on that side.
  if (n == 0)
    out += "null";
  else
    AppendDecimal(out, n);
}

// A size in bytes as a number; null when the text is not one.
void AppendSize(std::string& out, std::string_view sizeText) {
  // A size must be 1 to 19 digits; an empty text, such as a pipe's, gives null.
  const bool digits = !sizeText.empty() && sizeText.size() < 20 &&
                      sizeText.find_first_not_of("0123456789") == std::string_view::npos;
  // JSON numbers cannot begin with 0, so "0" passes but "007" gives null.
  if (digits && (sizeText.size() == 1 || sizeText.front() != '0'))
    out += sizeText;
  else
    out += "null";
}

void AppendFile(std::string& out, const FileRec& file) {
  out += "{";
  AppendTextField(out, "path", "path_bytes", file.FullPath, TextForm::Utf8);
  out += ", ";
  // The data keeps the file's own path and name; a label comes beside them.
  if (file.Label) {
    // The label fields are written only when the file has a label.
    AppendTextField(out, "label", "label_bytes", *file.Label, TextForm::Utf8);
    out += ", ";
  }
  AppendTextField(out, "name", "name_bytes", OwnName(file), TextForm::Utf8);
  out += ", \"size\": ";
  AppendSize(out, file.SizeText);
  out += ", \"modified\": ";
  AppendJsonString(out, file.StampText, TextForm::Utf8);
  out += ", \"modified_iso\": ";
  // This is null when the stamp cannot be parsed or the system cannot give its offset.
  if (const std::optional<std::string> iso = IsoStampOf(file.StampText))
    out += '"' + *iso + '"';  // digits and signs: nothing to escape
  else
    out += "null";
  out += ", \"encoding\": \"";
  out += FileEncodingName(file);
  out += "\"}";
}

void AppendSpan(std::string& out, const LineSpan& span) {
  // An empty span gives null; otherwise it gives [first, last].
  if (span.empty()) {
    out += "null";
    return;
  }
  out += '[';
  AppendDecimal(out, span.first);
  out += ", ";
  AppendDecimal(out, span.last);
  out += ']';
}

}  // namespace

void JsonReport::Begin(const ReportStart& start) {
  utf8Lines_ = start.utf8Lines;
  anyEntry_ = false;
  std::string& out = out_.buffer();
  out += "{\n  \"format\": \"pairlet-report\",\n  \"version\": 1,\n  \"files\": {\n    \"a\": ";
  AppendFile(out, start.A);
  out += ",\n    \"b\": ";
  AppendFile(out, start.B);
  out += "\n  },\n  \"settings\": ";
  AppendJsonSettings(out, start.settings);
  out += ",\n  \"context\": ";
  if (start.context)
    AppendDecimal(out, *start.context);
  else
    out += "null";
  out += ",\n  \"line_encoding\": \"";
  // This tells readers how the row texts below were decoded.
  out += start.utf8Lines ? "UTF-8" : "CP932";
  out += "\",\n  \"rows\": [";
  out_.Drain();
}

std::string& JsonReport::NextEntry() {
  std::string& out = out_.buffer();
  // The first element gets no comma; every later one is preceded by ",".
  out += anyEntry_ ? ",\n    " : "\n    ";
  anyEntry_ = true;
  return out;
}

void JsonReport::Row(std::uint64_t number, const ResultRow& row) {
  std::string& out = NextEntry();
  // The text form depends on utf8Lines_, which Begin sets.
  const TextForm form = RowTextForm(utf8Lines_);
  out += "{\"row\": ";
  AppendDecimal(out, number);
  out += ", \"mark\": \"";
  out += MarkWord(row.Mark);
  out += "\", \"line_a\": ";
  AppendLineNumber(out, row.NumberA);
  out += ", \"line_b\": ";
  AppendLineNumber(out, row.NumberB);
  out += ", ";
  AppendTextField(out, "text_a", "bytes_a", row.TextA, form);
  out += ", ";
  AppendTextField(out, "text_b", "bytes_b", row.TextB, form);
  out += '}';
  out_.Drain();
}

void JsonReport::Gap(const RowGap& gap) {
  std::string& out = NextEntry();
  out += "{\"skipped\": ";
  AppendDecimal(out, gap.rows);
  out += ", \"first_row\": ";
  AppendDecimal(out, gap.firstRow);
  out += ", \"lines_a\": ";
  AppendSpan(out, gap.A);
  out += ", \"lines_b\": ";
  AppendSpan(out, gap.B);
  out += '}';
  out_.Drain();
}

void JsonReport::End(const ReportTotals& totals) {
  std::string& out = out_.buffer();
  // With no elements, the array closes on its own line as "rows": [].
  out += anyEntry_ ? "\n  ],\n" : "],\n";
  out += "  \"summary\": {\"same\": ";
  AppendDecimal(out, totals.Rows(RowMark::Same));
  out += ", \"changed\": ";
  AppendDecimal(out, totals.Rows(RowMark::Modified));
  out += ", \"only_a\": ";
  AppendDecimal(out, totals.Rows(RowMark::OnlyA));
  out += ", \"only_b\": ";
  AppendDecimal(out, totals.Rows(RowMark::OnlyB));
  out += ", \"lines_a\": ";
  AppendDecimal(out, totals.linesA);
  out += ", \"lines_b\": ";
  AppendDecimal(out, totals.linesB);
  out += ", \"files_same\": ";
  out += totals.FilesSame() ? "true" : "false";
  // "bytes_same" is written only when the files are the same and the byte result is known.
  if (totals.FilesSame() && totals.bytesSame) {
    out += ", \"bytes_same\": ";
    out += *totals.bytesSame ? "true" : "false";
  }
  out += "}\n}\n";
  out_.Drain();
}
