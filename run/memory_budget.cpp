/*
 * Counts the bytes taken under a mutex; Give wakes every waiter to check again.
 */
#include "run/memory_budget.h"

void MemoryBudget::Take(std::size_t bytes) {
  std::unique_lock lock(mutex_);
  // A request larger than the total still goes ahead once nothing else is held.
  freed_.wait(lock, [&] { return held_ == 0 || held_ + bytes <= total_; });
  held_ += bytes;
}

void MemoryBudget::Give(std::size_t bytes) {
  {
    std::lock_guard lock(mutex_);
    held_ -= bytes;
  }
  freed_.notify_all();
}
