#include "core/line_window.h"

#include "core/line_list.h"

namespace {

// The arrays slide down once this many entries before the window's first
// are unused, and they are at least half of what the arrays hold.
constexpr std::size_t kSlideAfter = 4096;

}  // namespace

LineWindow::~LineWindow() {
  for (HeldBatch& held : batches_) feed_.Recycle(std::move(held.batch));
}

std::uint32_t LineWindow::Hash(Index i) const {
  return Held(i) ? hashes_[Slot(i)] : kEmptyLineHash;
}

LineWindow::Index LineWindow::Find(Index first, Index last, std::string_view text,
                                   std::uint32_t hash) const {
  if (first > last) return 0;
  // The hashes of the window lie side by side: the walk reads memory in order.
  const std::uint32_t* hashes = hashes_.data() + Slot(first);
  for (Index i = first; i <= last; ++i, ++hashes)
    if (*hashes == hash && SameLineText(texts_[Slot(i)], text, utf8_)) return i;
  return 0;
}

LineWindow::Index LineWindow::ReadUpTo(Index limit) {
  while (top_ < limit && !ended_) {
    std::unique_ptr<LineBatch> batch = feed_.Next();
    if (!batch) {
      ended_ = true;
      break;
    }
    ended_ = batch->last;
    const Index first = top_ + 1;
    const std::size_t n = batch->size();
    // Lines before the window's first are passed over.
    const std::size_t skip =
        base_ > first ? std::min(n, static_cast<std::size_t>(base_ - first)) : 0;
    for (std::size_t k = skip; k < n; ++k) {
      hashes_.push_back(batch->hashes[k]);
      texts_.push_back(batch->line(k));
      numbers_.push_back(batch->numbers[k]);
    }
    top_ += static_cast<Index>(n);
    if (n > 0) lastNumber_ = batch->numbers[n - 1];
    if (skip < n)
      batches_.push_back({std::move(batch), top_});
    else
      feed_.Recycle(std::move(batch));
  }
  return std::min(limit, top_);
}

void LineWindow::Drop(Index before) {
  if (before > top_) {
    // Nothing held stays.
    hashes_.clear();
    texts_.clear();
    numbers_.clear();
    offset_ = 0;
  } else {
    offset_ += static_cast<std::size_t>(before - base_);
  }
  base_ = before;
  while (!batches_.empty() && batches_.front().lastEntry < base_) {
    feed_.Recycle(std::move(batches_.front().batch));
    batches_.pop_front();
  }
  if (offset_ >= kSlideAfter && 2 * offset_ >= hashes_.size()) {
    const auto slide = [this](auto& v) {
      v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(offset_));
    };
    slide(hashes_);
    slide(texts_);
    slide(numbers_);
    offset_ = 0;
  }
}
