/*
 * Next turns the next list into a batch, numbering lines from 1 across all batches and marking the
 * final batch as last.
 */
#include "support/list_feed.h"

#include "core/line_list.h"

std::unique_ptr<LineBatch> ListFeed::Next() {
  auto batch = std::make_unique<LineBatch>();
  for (const std::string& line : batches_[next_]) {
    batch->text += line;
    // ends holds each line's end offset in text: lines "ab" and "c" give "abc" with ends 2 and 3.
    batch->ends.push_back(batch->text.size());
    batch->hashes.push_back(HashLine(line));
    batch->numbers.push_back(++number_);
  }
  batch->last = ++next_ == batches_.size();
  ++out_;
  return batch;
}
