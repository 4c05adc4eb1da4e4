/*
 * A reader waits on a FIFO or a listening Unix socket on a thread of std::async and collects all
 * that is written until the writer closes. Finish wakes that reader with one empty writer or
 * connection, in case nothing came, and returns what it read. The destructor calls Finish only
 * when the result was not taken yet, then closes the server socket.
 */
#include "support/posix/waiting_reader.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

sockaddr_un SocketAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // At most one byte less than sun_path is copied, so the zero-filled address keeps a closing NUL;
  // a longer path is cut short.
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  return address;
}

// Everything a descriptor gives until its end.
std::string ReadToEnd(int fd) {
  std::string bytes;
  char chunk[4096];
  // The loop stops at end of file (0) or on an error (-1) and keeps what came before.
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
    bytes.append(chunk, static_cast<std::size_t>(n));
  return bytes;
}

}  // namespace

bool IsFileType(const std::string& path, mode_t type) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

WaitingReader::WaitingReader(const std::string& path, mode_t type) : path_(path), type_(type) {
  if (type == S_IFIFO) {
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // The hard link keeps the FIFO reachable even when a test replaces the file at path, so Finish
    // can still open it for writing.
    EXPECT_EQ(::link(path.c_str(), spare_.file("fifo").c_str()), 0);
    read_ = std::async(std::launch::async, [path] {
      // Opening a FIFO for reading blocks until a writer opens it, which is why this runs on its
      // own thread.
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      std::string bytes = fd >= 0 ? ReadToEnd(fd) : "";
      ::close(fd);
      return bytes;
    });
    return;
  }
  server_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = SocketAddress(path);
  EXPECT_EQ(::bind(server_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(::listen(server_, 1), 0);
  // server_ is captured by value. The socket stays open until the destructor, which first waits
  // for this read.
  read_ = std::async(std::launch::async, [server = server_] {
    const int client = ::accept(server, nullptr, nullptr);
    std::string bytes = client >= 0 ? ReadToEnd(client) : "";
    ::close(client);
    return bytes;
  });
}

// server_ is still -1 for a FIFO, and close then fails with EBADF.
WaitingReader::~WaitingReader() {
  if (read_.valid()) Finish();
  ::close(server_);
}

std::string WaitingReader::Finish() {
  // One more writer that writes nothing lets the reader go should nothing
  // have come (the special file was replaced, or the write failed).
  if (type_ == S_IFIFO) {
    ::close(::open(spare_.file("fifo").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  } else {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = SocketAddress(path_);
    // A connection that is closed without writing gives the reader an empty end. The connect fails
    // when the socket file was replaced.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
      ::shutdown(server_, SHUT_RDWR);  // no socket there any more
    ::close(fd);
  }
  // get blocks until the reading thread returns. Afterwards read_ is no longer valid, so the
  // destructor does not finish a second time.
  return read_.get();
}
