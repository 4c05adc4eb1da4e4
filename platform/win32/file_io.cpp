// Files through wide-character paths. A file is replaced by a temporary file
// beside it through ReplaceFileW, which keeps the replaced file's attributes
// and security, or, where there is nothing to replace yet, MoveFileExW.
#include "platform/file_io.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>

#include "platform/empty_device.h"
#include "platform/file_facts.h"
#include "platform/win32/file_state.h"
#include "platform/win32/pending_temp_file.h"
#include "platform/win32/wide_text.h"

// <windows.h> makes ReplaceFile a macro for ReplaceFileW; ours is meant here.
#undef ReplaceFile

namespace {

DWORD AttributesOf(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()); }

// Closes a file handle when it goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

// True when a file (not a folder) stands where path needs a folder: the
// nearest part of path that exists is a file.
bool BelowAFile(std::string path) {
  for (;;) {
    const auto separator = path.find_last_of("\\/");
    if (separator == std::string::npos || separator == 0) return false;
    path.resize(separator);
    const DWORD attributes = AttributesOf(win32::Widen(path));
    if (attributes != INVALID_FILE_ATTRIBUTES) return !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  }
}

// Reads from h to its end into bytes, which holds room for the expected size.
bool ReadToEnd(HANDLE h, ByteBuffer& bytes) {
  for (;;) {
    if (bytes.size() == bytes.capacity()) bytes.reserve(bytes.capacity() * 2);
    const std::size_t filled = bytes.size();
    const DWORD want =
        static_cast<DWORD>(std::min<std::size_t>(bytes.capacity() - filled, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(h, bytes.data() + filled, want, &got, nullptr)) {
      if (::GetLastError() == ERROR_BROKEN_PIPE) break;  // the writer of a pipe is gone
      return false;
    }
    if (got == 0) break;
    bytes.resize(filled + got);
  }
  return true;
}

// Creates a new, uniquely named file in folder and returns it as a C runtime
// descriptor open for binary writing (or -1), with its path in tempPath.
int CreateTempFile(const std::string& folder, std::wstring& tempPath) {
  // Threads may make temporary files at once: each takes its own number.
  static std::atomic<unsigned> counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = win32::Widen(folder + ".pairlet-" + std::to_string(::GetCurrentProcessId()) + "-" +
                            std::to_string(++counter) + ".tmp");
    // Shared for deleting, so that an interrupted program can remove the file
    // while it is still open (win32/temp_file.cpp).
    const HANDLE h = ::CreateFileW(tempPath.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      if (::GetLastError() == ERROR_FILE_EXISTS) continue;
      return -1;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
    if (fd < 0) ::CloseHandle(h);
    return fd;
  }
  return -1;
}

// Puts the finished temporary file in target's place.
bool MoveIntoPlace(const std::wstring& temp, const std::wstring& target) {
  const DWORD attributes = AttributesOf(target);
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return ::MoveFileExW(temp.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;  // a folder is never replaced
  return ::ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                        REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                        nullptr) != 0;
}

FileError SystemError(const std::string& path, DWORD code) {
  return {path, FileError::Kind::System, static_cast<int>(code)};
}

// Why path cannot be written through: it is a symbolic link (a reparse
// point) whose target cannot be opened. Nothing for any other path.
std::optional<FileError> CheckLinkLeadsSomewhere(const std::string& path) {
  const std::wstring wide = win32::Widen(path);
  const DWORD attributes = AttributesOf(wide);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return std::nullopt;
  const FileHandle target(
      ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (target.get() != INVALID_HANDLE_VALUE) return std::nullopt;
  const DWORD error = ::GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
    return FileError{path, FileError::Kind::DanglingLink, static_cast<int>(error)};
  return SystemError(path, error);
}

}  // namespace

std::optional<FileError> CheckReadable(const std::string& path, ReadableKinds kinds) {
  if (path.empty()) return SystemError(path, ERROR_FILE_NOT_FOUND);
  if (IsEmptyDevice(path)) return std::nullopt;
  const std::wstring wide = win32::Widen(path);
  const DWORD attributes = AttributesOf(wide);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return FileError{path, FileError::Kind::NotAFile, 0};
  const FileHandle file(::CreateFileW(wide.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) return SystemError(path, ::GetLastError());
  const DWORD type = ::GetFileType(file.get());
  if (type != FILE_TYPE_DISK &&
      !(kinds == ReadableKinds::RegularFilesAndPipes && type == FILE_TYPE_PIPE))
    return FileError{path, FileError::Kind::NotAFile, 0};
  return std::nullopt;
}

namespace {

// ReadWholeFile, and with expected the checks that the file stayed as its
// state says.
ReadStatus ReadWhole(const std::string& path, ByteBuffer& bytes, ReadableKinds kinds,
                     const FileState* expected) {
  bytes = ByteBuffer();
  if (path.empty()) return ReadStatus::Failed;
  if (IsEmptyDevice(path))
    return expected && !Unchanged(*expected, EmptyDeviceState()) ? ReadStatus::Changed
                                                                 : ReadStatus::Read;
  // A folder cannot be opened this way (no FILE_FLAG_BACKUP_SEMANTICS), so
  // it fails here.
  FileHandle file(::CreateFileW(win32::Widen(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return ReadStatus::Missing;
    return error == ERROR_PATH_NOT_FOUND && !BelowAFile(path) ? ReadStatus::Missing
                                                              : ReadStatus::Failed;
  }
  // A character device (NUL, CON, a serial port) is never read: one such as
  // a console or a port might never end.
  const std::optional<FileState> opened = StateOfOpen(file.get());
  if (!opened || opened->kind == FileState::Kind::Other ||
      (opened->kind == FileState::Kind::Pipe && kinds != ReadableKinds::RegularFilesAndPipes))
    return ReadStatus::Failed;
  if (expected && !Unchanged(*expected, *opened)) return ReadStatus::Changed;
  // One byte more than the size, so that a file that has not grown is read to
  // its end in one call and the next read sees the end at once.
  bytes = ByteBuffer(opened->size > 0 ? static_cast<std::size_t>(opened->size) + 1 : 4096);
  if (!ReadToEnd(file.get(), bytes)) {
    bytes = ByteBuffer();
    return ReadStatus::Failed;
  }
  // A regular file cut short or grown while it was read, written to, or no
  // longer the file at its path, was not read as it is anywhere.
  if (expected && opened->kind == FileState::Kind::Regular) {
    const std::optional<FileState> now = FileStateOf(path);
    if (!ReadAsLong(*opened, bytes.size()) || !now || !Unchanged(*opened, *now)) {
      bytes = ByteBuffer();
      return ReadStatus::Changed;
    }
  }
  return ReadStatus::Read;
}

}  // namespace

ReadStatus ReadWholeFile(const std::string& path, ByteBuffer& bytes, ReadableKinds kinds) {
  return ReadWhole(path, bytes, kinds, nullptr);
}

ReadStatus ReadWholeFile(const std::string& path, ByteBuffer& bytes, ReadableKinds kinds,
                         const FileState& expected) {
  return ReadWhole(path, bytes, kinds, &expected);
}

BufferedOutput::BufferedOutput(int fd) : fd_(fd) {
  // Bytes go out as they are: no CR is put before each LF.
  ::_setmode(fd, _O_BINARY);
  buffer_.reserve(kBufferSize + (1 << 16));
}

// fd is a C runtime descriptor.
bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t size = bytes.size();
  while (size > 0) {
    const unsigned piece = static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
    const int n = ::_write(fd, data, piece);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string ResolveTarget(const std::string& path) {
  const std::wstring wide = win32::Widen(path);
  const DWORD attributes = AttributesOf(wide);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return path;
  // A symbolic link: the file it finally leads to.
  const HANDLE h =
      ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return path;  // a link that leads nowhere, which ReplaceFile refuses
  std::wstring target(MAX_PATH, L'\0');
  DWORD n = ::GetFinalPathNameByHandleW(h, target.data(), static_cast<DWORD>(target.size()), 0);
  if (n >= target.size()) {
    target.resize(n);
    n = ::GetFinalPathNameByHandleW(h, target.data(), static_cast<DWORD>(target.size()), 0);
  }
  ::CloseHandle(h);
  if (n == 0 || n >= target.size()) return path;
  target.resize(n);
  if (target.starts_with(L"\\\\?\\")) target.erase(0, 4);
  return win32::Narrow(target);
}

bool IsReadOnlyFile(const std::string& path) {
  const DWORD attributes = AttributesOf(win32::Widen(path));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         (attributes & FILE_ATTRIBUTE_READONLY);
}

bool MayWriteFile(const std::string& path) {
  const DWORD attributes = AttributesOf(win32::Widen(path));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY);
}

std::optional<FileError> CheckReplaceable(const std::string& path) {
  if (path.empty()) return SystemError(path, ERROR_FILE_NOT_FOUND);
  if (path.back() == '/' || path.back() == '\\') return SystemError(path, ERROR_INVALID_NAME);
  if (auto error = CheckLinkLeadsSomewhere(path)) return error;
  const std::string target = ResolveTarget(path);
  const DWORD attributes = AttributesOf(win32::Widen(target));
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileError{path, FileError::Kind::NotAFile, 0};
    if (attributes & FILE_ATTRIBUTE_READONLY) return SystemError(path, ERROR_ACCESS_DENIED);
  }
  // A file made and removed again: the only sure test on Windows, where the
  // access lists decide.
  std::wstring probePath;
  const int probe = CreateTempFile(FolderOf(target), probePath);
  if (probe < 0) return SystemError(path, ::GetLastError());
  ::_close(probe);
  ::DeleteFileW(probePath.c_str());
  return std::nullopt;
}

bool ReplaceFile(const std::string& path, const std::function<bool(int fd)>& write,
                 SyncPolicy sync) {
  if (path.empty() || path.back() == '/' || path.back() == '\\') return false;
  if (CheckLinkLeadsSomewhere(path)) return false;
  const std::string target = ResolveTarget(path);
  std::wstring tempPath;
  const int fd = CreateTempFile(FolderOf(target), tempPath);
  if (fd < 0) return false;
  win32::SetPendingTempFile(tempPath);
  bool ok = write(fd);
  if (ok && sync == SyncPolicy::SyncBeforeRename)
    ok = ::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(fd))) != 0;
  ok = (::_close(fd) == 0) && ok;
  ok = ok && MoveIntoPlace(tempPath, win32::Widen(target));
  if (!ok) ::DeleteFileW(tempPath.c_str());
  win32::SetPendingTempFile(L"");
  return ok;
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
  const FileHandle in(::CreateFileW(win32::Widen(from).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (in.get() == INVALID_HANDLE_VALUE) return false;
  return ReplaceFile(
      to,
      [&in](int out) {
        std::string chunk(1 << 20, '\0');
        for (;;) {
          DWORD n = 0;
          if (!::ReadFile(in.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &n, nullptr))
            return false;
          if (n == 0) return true;
          if (!WriteAll(out, std::string_view(chunk.data(), n))) return false;
        }
      },
      SyncPolicy::NoSync);
}
