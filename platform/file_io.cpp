#include "platform/file_io.h"

bool ReplaceFileWith(const std::string& path, std::string_view bytes, SyncPolicy sync) {
  return ReplaceFile(
      path,
      [bytes](int fd) {
        BufferedOutput out(fd);
        out.buffer().assign(bytes);
        return out.Flush();
      },
      sync);
}
