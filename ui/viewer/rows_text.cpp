/*
 * Builds the clipboard text for an inclusive range of shown items by walking them in order, making
 * each folded stretch or row one line.
 */
#include "ui/viewer/rows_text.h"

#include "ui/viewer/line_layout.h"
#include "ui/viewer/viewer_colors.h"

QString RowsAsText(const ResultList& rows, const ShownRows& shown, std::size_t firstItem,
                   std::size_t lastItem) {
  QString text;
  const bool utf8A = rows.LinesA().utf8(), utf8B = rows.LinesB().utf8();
  // The bound is inclusive and also stops at shown.size(), so a range running past the end is cut
  // short.
  for (std::size_t item = firstItem; item <= lastItem && item < shown.size(); ++item) {
    const ShownRows::Item at = shown[item];
    if (at.folded != 0) {
      text += QString("⋯ 同じ行 %1 行 ⋯\n").arg(at.folded);
      continue;
    }
    const ResultRow row = rows[at.row];
    auto side = [](std::uint32_t number, std::string_view line, bool utf8) {
      // A missing line, numbered 0, still yields one tab, so both of its fields stay empty and the
      // columns line up.
      return number == 0 ? QString("\t")
                         : QString::number(number) + '\t' + LineDisplayText(line, utf8);
    };
    text += side(row.NumberA, row.TextA, utf8A) + '\t' + MarkSymbol(row.Mark) + '\t' +
            side(row.NumberB, row.TextB, utf8B) + '\n';
  }
  return text;
}
