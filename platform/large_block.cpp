#include "platform/large_block.h"

#include <algorithm>
#include <cstdlib>

#include "platform/page_memory.h"

namespace {

// Below this a block comes from the heap: a mapping of its own would cost
// a system call and at least a page for a small array.
constexpr std::size_t kMappedSize = std::size_t{2} << 20;

}  // namespace

void* AllocateBlock(std::size_t bytes) {
  void* p = bytes < kMappedSize ? std::malloc(bytes > 0 ? bytes : 1) : MapPages(bytes);
  if (!p) throw std::bad_alloc();
  return p;
}

void FreeBlock(void* block, std::size_t bytes) {
  if (!block) return;
  if (bytes < kMappedSize)
    std::free(block);
  else
    UnmapPages(block, bytes);
}

void ReleaseBlockTail(void* block, std::size_t keep, std::size_t bytes) {
  if (!block || bytes < kMappedSize) return;
  const std::size_t page = SystemPageSize();
  const std::size_t from = (keep + page - 1) / page * page;
  if (from < bytes) DiscardPages(static_cast<char*>(block) + from, bytes - from);
}

void ReleaseBlockHead(void* block, std::size_t upTo, std::size_t bytes) {
  if (!block || bytes < kMappedSize) return;
  const std::size_t page = SystemPageSize();
  const std::size_t to = std::min(upTo, bytes) / page * page;
  if (to > 0) DiscardPages(block, to);
}
