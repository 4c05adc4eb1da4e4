/*
 * Owns one block from AllocateBlock, freed through FreeBlock with its capacity. A move hands over
 * the pointer and leaves the source empty. Growing builds a larger buffer, copies the used bytes
 * into it and move-assigns it, which frees the old block.
 */
#include "platform/byte_buffer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/large_block.h"

// A capacity of 0 allocates nothing and leaves data_ null.
ByteBuffer::ByteBuffer(std::size_t capacity)
    : data_(capacity > 0 ? static_cast<char*>(AllocateBlock(capacity)) : nullptr),
      capacity_(capacity) {}

ByteBuffer::~ByteBuffer() { Release(); }

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
  if (this != &other) {
    // The block held now is freed before the other's is taken, so it is not leaked.
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

void ByteBuffer::Release() {
  FreeBlock(data_, capacity_);
  data_ = nullptr;
  size_ = capacity_ = 0;
}

void ByteBuffer::reserve(std::size_t capacity) {
  if (capacity <= capacity_) return;
  // When the move-assignment below runs, it frees the old block and takes the new one.
  ByteBuffer larger(capacity);
  if (size_ > 0) std::memcpy(larger.data_, data_, size_);
  larger.size_ = size_;
  *this = std::move(larger);
}

void ByteBuffer::append(std::string_view bytes) {
  const std::size_t begin = size_;
  // resize comes first because it may move data_ to a new block.
  resize(begin + bytes.size());
  if (!bytes.empty()) std::memcpy(data_ + begin, bytes.data(), bytes.size());
}

void ByteBuffer::resize(std::size_t size) {
  if (size > capacity_)
    reserve(std::max(size, capacity_ * 2));
  else if (size < size_)
    ReleaseBlockTail(data_, size, capacity_);
  size_ = size;
}

// Neither data_ nor size_ changes, so the offsets of the bytes still in use stay valid.
void ByteBuffer::ReleaseFront(std::size_t upTo) { ReleaseBlockHead(data_, upTo, capacity_); }
