#include "platform/posix/pipe_writer.h"

#include <poll.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/file_io.h"

bool AwaitWriterOf(int fd, mode_t mode) {
  if (!S_ISFIFO(mode) || !PipeWritersAwaited()) return true;
  // A FIFO opened without waiting polls readable only once a writer has sent
  // data or has come and gone; before that, read() would say end of file.
  pollfd watch{fd, POLLIN, 0};
  for (;;) {
    if (::poll(&watch, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}
