#include "support/result_rows.h"

#include <algorithm>

ResultList RowsOfTexts(const std::vector<TextRow>& rows) {
  std::vector<std::string> a, b;
  for (const TextRow& row : rows) {
    a.push_back(row.textA);
    b.push_back(row.textB);
  }
  ResultList list(LineList::FromLines(a), LineList::FromLines(b));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto mark = std::find(kMarkText.begin(), kMarkText.end(), rows[i].mark);
    list.Append(i + 1, static_cast<std::size_t>(mark - kMarkText.begin()), i + 1);
  }
  return list;
}
