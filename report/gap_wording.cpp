/*
 * Builds the Japanese wording for a gap: the number of rows left out, followed in parentheses by
 * the line span of each file whose span is not empty.
 */
#include "report/gap_wording.h"

#include <string_view>

#include "report/append_number.h"

namespace {

// "A 14～25 行目" for the lines a gap showed of one file.
void AppendSpan(std::string& out, std::string_view file, const LineSpan& span) {
  out += file;
  out += ' ';
  AppendDecimal(out, span.first);
  // A span of one line shows a single number: first = last = 14 gives "A 14 行目".
  if (span.last != span.first) {
    out += "～";
    AppendDecimal(out, span.last);
  }
  out += " 行目";
}

}  // namespace

std::string GapWording(const RowGap& gap) {
  std::string out;
  AppendDecimal(out, gap.rows);
  out += " 行を省略";
  // When both spans are empty, only the count is written, with no parentheses.
  if (!gap.A.empty() || !gap.B.empty()) {
    out += " (";
    if (!gap.A.empty()) AppendSpan(out, "A", gap.A);
    if (!gap.A.empty() && !gap.B.empty()) out += "、";
    if (!gap.B.empty()) AppendSpan(out, "B", gap.B);
    out += ")";
  }
  return out;
}
