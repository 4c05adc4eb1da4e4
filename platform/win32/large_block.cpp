// Blocks of 2 MiB or more are reserved and committed with VirtualAlloc, which
// hands out pages the system has zeroed; smaller blocks come from the heap.
#include "platform/large_block.h"

#include <windows.h>

#include <cstdlib>

namespace {

constexpr std::size_t kMappedSize = std::size_t{2} << 20;

std::size_t PageSize() {
  static const std::size_t size = [] {
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    return static_cast<std::size_t>(info.dwPageSize);
  }();
  return size;
}

}  // namespace

void* AllocateBlock(std::size_t bytes) {
  if (bytes < kMappedSize) {
    void* p = std::malloc(bytes > 0 ? bytes : 1);
    if (!p) throw std::bad_alloc();
    return p;
  }
  void* p = ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!p) throw std::bad_alloc();
  return p;
}

void FreeBlock(void* block, std::size_t bytes) {
  if (!block) return;
  if (bytes < kMappedSize)
    std::free(block);
  else
    ::VirtualFree(block, 0, MEM_RELEASE);
}

void ReleaseBlockTail(void* block, std::size_t keep, std::size_t bytes) {
  if (!block || bytes < kMappedSize) return;
  const std::size_t page = PageSize();
  const std::size_t from = (keep + page - 1) / page * page;
  if (from >= bytes) return;
  // Decommitted and committed again: the system takes the pages back, and
  // they come back zeroed when next touched, as on the other systems.
  char* tail = static_cast<char*>(block) + from;
  if (::VirtualFree(tail, bytes - from, MEM_DECOMMIT))
    ::VirtualAlloc(tail, bytes - from, MEM_COMMIT, PAGE_READWRITE);
}
