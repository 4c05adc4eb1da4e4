#include "platform/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/locale_language.h"

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void UseBinaryStandardStreams() {}

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

std::string TerminalCodeset() {
  // The user's locale is made aside and not set: the program's own stays
  // "C", whatever the character type would change.
  if (const locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {
    std::string codeset = ::nl_langinfo_l(CODESET, locale);
    ::freelocale(locale);
    return codeset;
  }
  return LocaleNameCodeset(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

namespace {

// Writes text to the stream and pushes it out of the stream's buffer, where
// a failure would otherwise wait unseen until the program's end.
int WriteToStream(std::FILE* stream, std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fflush(stream) != 0)
    return errno != 0 ? errno : EIO;
  return 0;
}

// Writes all of bytes to fd; 0 or the error code.
int WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

int WriteToStandardOutput(std::string_view utf8) { return WriteToStream(stdout, utf8); }

int WriteToStandardError(std::string_view utf8) { return WriteToStream(stderr, utf8); }

// The file functions open /dev/stdin as whatever standard input is: a pipe,
// or the file redirected into it (from its start). A terminal or another
// device is refused there by its kind, as any device is.
StandardInputFile::StandardInputFile() : path_("/dev/stdin") {}

StandardInputFile::~StandardInputFile() = default;

struct TerminalGuard::Passer {
  std::thread thread;
  int error = 0;
};

TerminalGuard::TerminalGuard() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  readEnd_ = ends[0];
  writeEnd_ = ends[1];
}

TerminalGuard::~TerminalGuard() { Finish(); }

void TerminalGuard::Start(TerminalBytes bytes) {
  if (passer_ || readEnd_ < 0) return;
  passer_ = std::make_unique<Passer>();
  Passer& passer = *passer_;
  const int from = readEnd_;
  passer.thread = std::thread([&passer, from, bytes] {
    ControlMarker marker(bytes);
    std::string shown;
    char piece[1 << 16];
    for (;;) {
      const ssize_t n = ::read(from, piece, sizeof piece);
      if (n < 0 && errno == EINTR) continue;
      shown.clear();
      if (n > 0)
        marker.Append(shown, std::string_view(piece, static_cast<std::size_t>(n)));
      else
        marker.Finish(shown);
      // Once standard output has failed, the rest is read and dropped.
      if (passer.error == 0) passer.error = WriteAllTo(STDOUT_FILENO, shown);
      if (n <= 0) break;
    }
  });
}

int TerminalGuard::Finish() {
  if (writeEnd_ >= 0) ::close(writeEnd_);
  writeEnd_ = -1;
  int error = 0;
  if (passer_) {
    passer_->thread.join();
    error = passer_->error;
    passer_.reset();
  }
  if (readEnd_ >= 0) ::close(readEnd_);
  readEnd_ = -1;
  return error;
}
