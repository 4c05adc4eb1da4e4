#include "run/folder_compare.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "run/folder_roll_up.h"
#include "run/folder_walk.h"
#include "run/memory_budget.h"

namespace {

// How many entries the walk may be ahead of the sink: the listing's memory
// stays bounded however large the trees.
constexpr std::size_t kMaxWaiting = 16384;
// The pairs that wait before idle workers are woken for them.
constexpr std::size_t kPairsPerWake = 8;
// The pairs a worker takes at a time, at most.
constexpr std::size_t kPairsPerTake = 8;

// The entries between the walk and the sink, the pairs waiting for a worker,
// and the threads that fill them.
class Pipeline final : public WalkOutput {
 public:
  Pipeline(const FolderRequest& request, std::stop_token stop)
      : request_(request), stop_(std::move(stop)), budget_(request.memoryBudget) {}

  bool Add(FolderEntry entry, std::optional<PairPaths> pair) override {
    std::unique_lock lock(mutex_);
    if (waiting_.size() >= kMaxWaiting) {
      walkerWaits_ = true;
      roomMade_.wait(lock, [&] { return waiting_.size() < kMaxWaiting / 2 || stopping_; });
      walkerWaits_ = false;
    }
    if (stopping_) return false;
    const std::size_t index = first_ + waiting_.size();
    const bool done = !pair;
    waiting_.push_back({std::move(entry), std::move(pair), done});
    // Only the first entry not yet delivered, or a pair for an idle worker,
    // is worth a wake-up.
    if (done) {
      if (index == first_) entryDone_.notify_one();
    } else {
      pairs_.push_back(index);
      // Idle workers are woken for a few pairs at a time (or at the end of
      // a folder), not for each one.
      if (idleWorkers_ > 0 && pairs_.size() >= kPairsPerWake) pairWaiting_.notify_all();
    }
    return true;
  }

  void FolderDone() override {
    std::lock_guard lock(mutex_);
    if (idleWorkers_ > 0 && !pairs_.empty()) pairWaiting_.notify_all();
  }

  FolderOutcome Run(FolderListing topA, FolderListing topB, FolderSink& sink) {
    FolderOutcome outcome;
    unsigned threads = request_.threads ? request_.threads : std::thread::hardware_concurrency();
    threads = std::max(threads, 1u);
    {
      std::vector<std::jthread> workers;
      for (unsigned i = 0; i < threads; ++i) workers.emplace_back([this] { Work(); });
      std::jthread walker([&] {
        WalkFolders(request_, std::move(topA), std::move(topB), *this);
        std::lock_guard lock(mutex_);
        walkDone_ = true;
        pairWaiting_.notify_all();
        entryDone_.notify_all();
      });
      FolderRollUp rollUp(sink, outcome.summary);
      outcome.cancelled = !Deliver(rollUp);
      rollUp.Finish();
      {
        std::lock_guard lock(mutex_);
        stopping_ = true;
      }
      stopSeen_ = true;
      pairWaiting_.notify_all();
      roomMade_.notify_all();
    }
    return outcome;
  }

 private:
  struct Waiting {
    FolderEntry entry;
    std::optional<PairPaths> pair;
    bool done = false;
  };

  // Hands the entries to the roll-up in their order as they are done; false
  // when the caller stopped the run.
  bool Deliver(FolderRollUp& rollUp) {
    for (;;) {
      std::unique_lock lock(mutex_);
      const bool ready = entryDone_.wait(lock, stop_, [&] {
        return (!waiting_.empty() && waiting_.front().done) || (walkDone_ && waiting_.empty());
      });
      if (!ready) return false;
      if (waiting_.empty()) return true;
      // Every entry done from the front on goes in one turn of the lock.
      std::vector<FolderEntry> readyEntries;
      while (!waiting_.empty() && waiting_.front().done) {
        readyEntries.push_back(std::move(waiting_.front().entry));
        waiting_.pop_front();
      }
      const std::size_t index = first_;
      first_ += readyEntries.size();
      const bool wakeWalker = walkerWaits_ && waiting_.size() < kMaxWaiting / 2;
      lock.unlock();
      if (wakeWalker) roomMade_.notify_one();
      for (std::size_t i = 0; i < readyEntries.size(); ++i)
        rollUp.Pass(index + i, readyEntries[i]);
    }
  }

  // A pair taken by a worker: its place among the entries and what it
  // needs of it.
  struct Job {
    std::size_t index;
    FolderEntry entry;
    PairPaths paths;
  };

  void Work() {
    const std::function<bool()> stop = [this] {
      return stopSeen_.load(std::memory_order_relaxed) || stop_.stop_requested();
    };
    std::vector<Job> jobs;
    for (;;) {
      std::unique_lock lock(mutex_);
      ++idleWorkers_;
      pairWaiting_.wait(lock, [&] { return !pairs_.empty() || walkDone_ || stopping_; });
      --idleWorkers_;
      if (stopping_ || pairs_.empty()) return;
      // A few pairs at a time, so that the lock and the wake-ups are shared
      // among them; never more than a fair part of those waiting.
      const std::size_t workers = request_.threads ? request_.threads : 2;
      const std::size_t take = std::clamp<std::size_t>(pairs_.size() / workers, 1, kPairsPerTake);
      jobs.clear();
      for (std::size_t i = 0; i < take; ++i) {
        const std::size_t index = pairs_.front();
        pairs_.pop_front();
        const Waiting& slot = waiting_[index - first_];
        jobs.push_back({index, slot.entry, *slot.pair});
      }
      lock.unlock();
      std::size_t done = 0;
      for (; done < jobs.size(); ++done) {
        Job& job = jobs[done];
        try {
          if (ComparePair(job.paths, request_.settings, request_.quick, budget_, stop, job.entry))
            break;
        } catch (const std::bad_alloc&) {
          // The pair could not have the memory it needs: an entry that
          // says so, and the run goes on.
          job.entry.status = EntryStatus::Error;
          job.entry.error = EntryError{0, ENOMEM, false};
        }
      }
      lock.lock();
      bool front = false;
      for (std::size_t i = 0; i < done; ++i) {
        Waiting& slot = waiting_[jobs[i].index - first_];
        slot.entry = std::move(jobs[i].entry);
        slot.done = true;
        front = front || jobs[i].index == first_;
      }
      if (front) entryDone_.notify_one();
      if (done < jobs.size()) return;  // stopped
    }
  }

  const FolderRequest& request_;
  std::stop_token stop_;
  MemoryBudget budget_;

  std::mutex mutex_;
  std::condition_variable roomMade_;       // the sink took an entry
  std::condition_variable pairWaiting_;    // a pair for a worker, or the end
  std::condition_variable_any entryDone_;  // an entry is done, or the walk ended
  std::deque<Waiting> waiting_;            // entries first_, first_ + 1, ... in path order
  std::size_t first_ = 0;
  std::deque<std::size_t> pairs_;  // the entries whose pairs wait for a worker
  bool walkDone_ = false;
  bool stopping_ = false;
  bool walkerWaits_ = false;   // the walk waits for the sink to take entries
  unsigned idleWorkers_ = 0;   // workers waiting for a pair
  std::atomic<bool> stopSeen_ = false;  // stopping_, read without the lock
};

}  // namespace

FolderOutcome CompareFolders(const FolderRequest& request, FolderSink& sink,
                             std::stop_token stop) {
  FolderListing tops[2] = {ListFolder(request.folderA), ListFolder(request.folderB)};
  for (int side = 0; side < 2; ++side) {
    if (!tops[side].error) continue;
    FolderOutcome outcome;
    outcome.topError = tops[side].error;
    outcome.topErrorSide = side;
    return outcome;
  }
  sink.Started();
  Pipeline pipeline(request, std::move(stop));
  return pipeline.Run(std::move(tops[0]), std::move(tops[1]), sink);
}
