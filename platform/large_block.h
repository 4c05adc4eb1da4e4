// Memory for the large arrays of a comparison (a file's text, its line
// records, the result rows). A block of 2 MiB or more is a mapping of its own
// (page_memory.h); smaller blocks come from the heap. Neither is zero-filled
// by the program: the system hands out pages that are, and heap memory is
// left as it is.
#pragma once

#include <cstddef>
#include <new>

// Throws std::bad_alloc when the memory cannot be had.
void* AllocateBlock(std::size_t bytes);
// Frees a block of AllocateBlock, given the size it was asked for with.
void FreeBlock(void* block, std::size_t bytes);
// Gives the whole pages of a block past its first `keep` bytes back to the
// system; they read as zero when touched again.
void ReleaseBlockTail(void* block, std::size_t keep, std::size_t bytes);

// Gives the whole pages of a block before its byte `upTo` back to the system;
// they read as zero when touched again.
void ReleaseBlockHead(void* block, std::size_t upTo, std::size_t bytes);

// An allocator for standard containers that takes its memory as blocks.
template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateBlock(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) { FreeBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const BlockAllocator<U>&) const {
    return true;
  }
};
