// Pages reserved and committed with VirtualAlloc, which hands out pages the
// system has zeroed.
#include "platform/page_memory.h"

#include <windows.h>

std::size_t SystemPageSize() {
  static const std::size_t size = [] {
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    return static_cast<std::size_t>(info.dwPageSize);
  }();
  return size;
}

void* MapPages(std::size_t bytes) {
  return ::VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void UnmapPages(void* pages, std::size_t) { ::VirtualFree(pages, 0, MEM_RELEASE); }

void DiscardPages(void* pages, std::size_t bytes) {
  // Decommitted and committed again: the system takes the pages back, and
  // they come back zeroed when next touched.
  if (::VirtualFree(pages, bytes, MEM_DECOMMIT))
    ::VirtualAlloc(pages, bytes, MEM_COMMIT, PAGE_READWRITE);
}
