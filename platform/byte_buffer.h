// A block of bytes that is not zero-filled when it is made: the storage a
// whole file is read into, which the read overwrites at once. Its memory is
// a block of platform/large_block.h.
#pragma once

#include <cstddef>
#include <string_view>

class ByteBuffer {
 public:
  ByteBuffer() = default;
  // Room for capacity bytes, of which none is in use yet. Throws
  // std::bad_alloc when the memory cannot be had.
  explicit ByteBuffer(std::size_t capacity);
  ~ByteBuffer();
  ByteBuffer(ByteBuffer&& other) noexcept;
  ByteBuffer& operator=(ByteBuffer&& other) noexcept;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  char* data() { return data_; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  std::string_view view() const { return {data_, size_}; }

  // Makes room for at least capacity bytes, keeping the bytes in use.
  void reserve(std::size_t capacity);
  // Sets the number of bytes in use. Growing past the capacity moves the
  // bytes in use to a larger block; the bytes added are not set. Shrinking
  // gives the whole pages past the new end back to the system.
  void resize(std::size_t size);
  // Adds bytes at the end, growing as resize does.
  void append(std::string_view bytes);
  // Gives the memory of the whole pages before byte upTo back to the system
  // while the bytes after them are still in use (a file decoded piece by
  // piece); the bytes before upTo must not be read again.
  void ReleaseFront(std::size_t upTo);

 private:
  void Release();

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
