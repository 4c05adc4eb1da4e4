// The memory that the comparisons of a folder run share, so that what a run
// holds does not grow with the number of its workers: each comparison takes
// its part before it reads and gives it back when it is done, waiting while
// the others hold too much.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

class MemoryBudget {
 public:
  explicit MemoryBudget(std::size_t bytes) : total_(bytes) {}

  // Waits until bytes are free, then holds them. A part larger than the
  // whole budget is granted once nothing else is held.
  void Take(std::size_t bytes);
  void Give(std::size_t bytes);

  std::size_t total() const { return total_; }

 private:
  const std::size_t total_;
  std::size_t held_ = 0;
  std::mutex mutex_;
  std::condition_variable freed_;
};

// A part of a budget, held for as long as the object lives.
class BudgetShare {
 public:
  BudgetShare(MemoryBudget& budget, std::size_t bytes) : budget_(budget), bytes_(bytes) {
    budget_.Take(bytes_);
  }
  ~BudgetShare() { budget_.Give(bytes_); }
  BudgetShare(const BudgetShare&) = delete;
  BudgetShare& operator=(const BudgetShare&) = delete;

 private:
  MemoryBudget& budget_;
  std::size_t bytes_;
};
