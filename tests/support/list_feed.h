// A file's lines handed to a LineWindow in batches given beforehand, for
// tests of what runs over files as they are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/line_window.h"

class ListFeed : public LineFeed {
 public:
  // One batch for each list (give one empty list for a file without lines).
  explicit ListFeed(std::vector<std::vector<std::string>> batches) : batches_(std::move(batches)) {}
  std::unique_ptr<LineBatch> Next() override;
  void Recycle(std::unique_ptr<LineBatch>) override { --out_; }
  // The batches handed out and not yet given back.
  int out() const { return out_; }

 private:
  std::vector<std::vector<std::string>> batches_;
  std::size_t next_ = 0;
  std::uint64_t number_ = 0;
  int out_ = 0;
};
