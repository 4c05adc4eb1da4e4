#include "core/line_list.h"

#include <functional>

#include "platform/text_encoding.h"

std::uint64_t HashLine(std::string_view text) {
  if (text.empty()) return kEmptyLineHash;
  return std::hash<std::string_view>{}(text);
}

std::uint64_t HashWorkingLine(std::string_view text) {
  if (!HasFoldable(text)) return HashLine(text);
  return HashLine(FoldEquivalents(text));
}

bool SameFoldedText(std::string_view a, std::string_view b) {
  return FoldEquivalents(a) == FoldEquivalents(b);
}

LineList LineList::FromLines(const std::vector<std::string>& lines, bool utf8) {
  LineStoreBuilder b(utf8);
  for (const auto& l : lines) b.Add(l);
  return b.Finish();
}

LineStoreBuilder::LineStoreBuilder(bool utf8) : utf8_(utf8) { Start(); }

void LineStoreBuilder::Start() {
  store_ = std::make_shared<LineStore>();
  store_->utf8 = utf8_;
  store_->starts.push_back(0);
  EndLine();  // entry 0, empty
}

void LineStoreBuilder::Reserve(std::size_t bytes, std::size_t lines) {
  store_->bytes.reserve(bytes);
  store_->starts.reserve(lines + 3);
  store_->hashes.reserve(lines + 2);
}

void LineStoreBuilder::Add(std::string_view text) {
  store_->bytes.append(text);
  EndLine();
}

void LineStoreBuilder::EndLine() {
  const auto begin = store_->starts.back();
  const auto end = store_->bytes.size();
  const std::string_view text = std::string_view(store_->bytes).substr(begin, end - begin);
  store_->hashes.push_back(utf8_ ? HashWorkingLine(text) : HashLine(text));
  store_->starts.push_back(end);
}

LineList LineStoreBuilder::Finish() {
  EndLine();  // the spare entry, empty
  auto done = std::move(store_);
  Start();
  return LineList(std::move(done));
}
