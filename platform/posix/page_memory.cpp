#include "platform/page_memory.h"

#include <sys/mman.h>
#include <unistd.h>

std::size_t SystemPageSize() {
  static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

void* MapPages(std::size_t bytes) {
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  // Huge pages: touching the block for the first time takes a page fault per
  // 2 MiB rather than per 4 KiB. Only advice: where the kernel offers none,
  // ordinary pages serve.
  ::madvise(p, bytes, MADV_HUGEPAGE);
  return p;
}

void UnmapPages(void* pages, std::size_t bytes) { ::munmap(pages, bytes); }

void DiscardPages(void* pages, std::size_t bytes) { ::madvise(pages, bytes, MADV_DONTNEED); }
