/*
 * The side A and side B lines are the rows' texts, and each row is appended with its mark and the
 * number i+1 on both sides.
 */
#include "support/result_rows.h"

ResultList RowsOfTexts(const std::vector<TextRow>& rows) {
  std::vector<std::string> a, b;
  for (const TextRow& row : rows) {
    a.push_back(row.textA);
    b.push_back(row.textB);
  }
  ResultList list(LineList::FromLines(a), LineList::FromLines(b));
  for (std::size_t i = 0; i < rows.size(); ++i) list.Append(i + 1, rows[i].mark, i + 1);
  return list;
}
