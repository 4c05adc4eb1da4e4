/*
 * Hands out blocks from malloc below 2 MiB and from anonymous mmap at or above, so FreeBlock and
 * ReleaseBlockTail need the byte count the block was allocated with.
 */
#include "platform/large_block.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace {

constexpr std::size_t kMappedSize = std::size_t{2} << 20;

std::size_t PageSize() {
  static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

}  // namespace

void* AllocateBlock(std::size_t bytes) {
  if (bytes < kMappedSize) {
    void* p = std::malloc(bytes > 0 ? bytes : 1);
    if (!p) throw std::bad_alloc();
    return p;
  }
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  // Only advice: where the kernel offers no huge pages, ordinary ones serve.
  ::madvise(p, bytes, MADV_HUGEPAGE);
  return p;
}

void FreeBlock(void* block, std::size_t bytes) {
  if (!block) return;
  if (bytes < kMappedSize)
    std::free(block);
  else
    ::munmap(block, bytes);
}

void ReleaseBlockTail(void* block, std::size_t keep, std::size_t bytes) {
  if (!block || bytes < kMappedSize) return;
  const std::size_t page = PageSize();
  // Rounds keep up to a page boundary, e.g. keep 5000 with 4096-byte pages gives 8192, so no page
  // holding kept bytes is discarded.
  const std::size_t from = (keep + page - 1) / page * page;
  if (from < bytes) ::madvise(static_cast<char*>(block) + from, bytes - from, MADV_DONTNEED);
}
