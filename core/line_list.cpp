#include "core/line_list.h"

#include <functional>

std::uint64_t HashLine(std::string_view text) {
  if (text.empty()) return kEmptyLineHash;
  return std::hash<std::string_view>{}(text);
}

LineList LineList::FromLines(const std::vector<std::string>& lines) {
  LineStoreBuilder b;
  for (const auto& l : lines) b.Add(l);
  return b.Finish();
}

LineStoreBuilder::LineStoreBuilder() : store_(std::make_shared<LineStore>()) {
  store_->starts.push_back(0);
  EndLine();  // entry 0, empty
}

void LineStoreBuilder::Add(std::string_view text) {
  store_->bytes.append(text);
  EndLine();
}

void LineStoreBuilder::EndLine() {
  const auto begin = store_->starts.back();
  const auto end = store_->bytes.size();
  store_->hashes.push_back(HashLine(std::string_view(store_->bytes).substr(begin, end - begin)));
  store_->starts.push_back(end);
}

LineList LineStoreBuilder::Finish() {
  EndLine();  // the spare entry, empty
  auto done = std::move(store_);
  store_ = std::make_shared<LineStore>();
  store_->starts.push_back(0);
  EndLine();
  return LineList(std::move(done));
}
