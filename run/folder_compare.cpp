#include "run/folder_compare.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "run/folder_roll_up.h"
#include "run/folder_walk.h"
#include "run/memory_budget.h"

namespace {

// How many entries the walk may be ahead of the sink: the listing's memory
// stays bounded however large the trees.
constexpr std::size_t kMaxWaiting = 16384;

// The entries between the walk and the sink, the pairs waiting for a worker,
// and the threads that fill them.
class Pipeline final : public WalkOutput {
 public:
  Pipeline(const FolderRequest& request, std::stop_token stop)
      : request_(request), stop_(std::move(stop)), budget_(request.memoryBudget) {}

  bool Add(FolderEntry entry, std::optional<PairPaths> pair) override {
    std::unique_lock lock(mutex_);
    roomMade_.wait(lock, [&] { return waiting_.size() < kMaxWaiting || stopping_; });
    if (stopping_) return false;
    const std::size_t index = first_ + waiting_.size();
    const bool done = !pair;
    waiting_.push_back({std::move(entry), std::move(pair), done});
    if (done) {
      entryDone_.notify_all();
    } else {
      pairs_.push_back(index);
      pairWaiting_.notify_one();
    }
    return true;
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
      FolderEntry entry = std::move(waiting_.front().entry);
      waiting_.pop_front();
      const std::size_t index = first_++;
      lock.unlock();
      roomMade_.notify_one();
      rollUp.Pass(index, entry);
    }
  }

  void Work() {
    const std::function<bool()> stop = [this] {
      return stopSeen_.load(std::memory_order_relaxed) || stop_.stop_requested();
    };
    for (;;) {
      std::unique_lock lock(mutex_);
      pairWaiting_.wait(lock, [&] { return !pairs_.empty() || walkDone_ || stopping_; });
      if (stopping_ || pairs_.empty()) return;
      const std::size_t index = pairs_.front();
      pairs_.pop_front();
      const Waiting& slot = waiting_[index - first_];
      FolderEntry entry = slot.entry;
      const PairPaths paths = *slot.pair;
      lock.unlock();
      const bool stopped =
          ComparePair(paths, request_.settings, request_.quick, budget_, stop, entry);
      if (stopped) return;
      lock.lock();
      Waiting& done = waiting_[index - first_];
      done.entry = std::move(entry);
      done.done = true;
      entryDone_.notify_all();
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
