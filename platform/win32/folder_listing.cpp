// Folder listings through FindFirstFileExW; a link's target through
// GetFileAttributesExW, which follows it.
#include "platform/folder_listing.h"

#include <windows.h>
#include <winioctl.h>

#include <cstddef>
#include <cstring>

#include "platform/win32/wide_text.h"

namespace {

// Seconds between 1601-01-01 (the start of FILETIME) and 1970-01-01.
constexpr std::int64_t kFileTimeEpochSeconds = 11644473600;

// Drops the sub-second part: ticks of 116444736015000000 give 11644473601 - 11644473600 = 1
// second.
std::time_t TimeOf(const FILETIME& t) {
  const std::uint64_t ticks = static_cast<std::uint64_t>(t.dwHighDateTime) << 32 | t.dwLowDateTime;
  return static_cast<std::time_t>(static_cast<std::int64_t>(ticks / 10000000) -
                                  kFileTimeEpochSeconds);
}

std::uint64_t SizeOf(DWORD high, DWORD low) { return static_cast<std::uint64_t>(high) << 32 | low; }

// Only symbolic links and junctions count as links. An item with any other reparse tag is listed
// by its attributes.
bool IsLinkTag(DWORD tag) { return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT; }

EntryKind KindOfAttributes(DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::Folder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return EntryKind::Other;
  return EntryKind::File;
}

// The facts a listing gives (the file's number only an open handle does).
void TakeFacts(FolderItem& item, DWORD attributes, DWORD sizeHigh, DWORD sizeLow,
               const FILETIME& written) {
  FileState& state = item.state;
  // Devices as well as folders are Other here, while item.kind keeps the two apart.
  state.kind = (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
                   ? FileState::Kind::Other
                   : FileState::Kind::Regular;
  state.size = SizeOf(sizeHigh, sizeLow);
  state.writeTime = TimeOf(written);
  // Recomputes the ticks to keep the fraction that TimeOf discards.
  const std::uint64_t ticks =
      static_cast<std::uint64_t>(written.dwHighDateTime) << 32 | written.dwLowDateTime;
  state.writeTimeNanos = static_cast<std::uint32_t>(ticks % 10000000) * 100;
}

// The part of the system's reparse data that links and junctions share
// (the declaration lives in the driver kit's headers only).
struct LinkReparseData {
  DWORD tag;
  WORD dataLength;
  WORD reserved;
  // These offsets and lengths are in bytes and are counted from the start of the path buffer, not
  // from the start of the data, so LinkText adds that buffer's position.
  WORD substituteOffset;
  WORD substituteLength;
  WORD printOffset;
  WORD printLength;
};

}  // namespace

FolderListing ListFolder(const std::string& path) {
  FolderListing listing;
  std::wstring pattern = win32::WidenPath(path);
  // "C:\dir" becomes "C:\dir\*", and "C:\" becomes "C:\*".
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  // The basic level leaves out short names, and the large-fetch flag asks for bigger batches per
  // call.
  const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    // An empty folder other than a drive's root still lists "." and "..".
    if (code != ERROR_FILE_NOT_FOUND || !DirectoryExists(path))
      listing.error = FileError{path, FileError::Kind::System, static_cast<int>(code)};
    return listing;
  }
  do {
    const std::wstring_view wide = found.cFileName;
    if (wide == L"." || wide == L"..") continue;
    FolderItem item;
    item.name = win32::Narrow(wide);
    const DWORD attributes = found.dwFileAttributes;
    // When the reparse attribute is set, dwReserved0 holds the reparse tag.
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsLinkTag(found.dwReserved0);
    item.kind = link ? EntryKind::Link : KindOfAttributes(attributes);
    // The facts come first from the link itself. They are replaced by the target's facts only when
    // the target can be examined, so a dangling link keeps its own facts and leaves item.target as
    // constructed.
    TakeFacts(item, found.dwFileAttributes, found.nFileSizeHigh, found.nFileSizeLow,
              found.ftLastWriteTime);
    if (!link) {
      item.target = item.kind;
    } else {
      WIN32_FILE_ATTRIBUTE_DATA target;
      const std::string full = path + "\\" + item.name;
      if (::GetFileAttributesExW(win32::WidenPath(full).c_str(), GetFileExInfoStandard, &target)) {
        item.target = KindOfAttributes(target.dwFileAttributes);
        TakeFacts(item, target.dwFileAttributes, target.nFileSizeHigh, target.nFileSizeLow,
                  target.ftLastWriteTime);
      }
    }
    listing.items.push_back(std::move(item));
  } while (::FindNextFileW(search, &found));
  // ERROR_NO_MORE_FILES is the normal end. Any other code means the search stopped early: the
  // items gathered so far are kept, along with the error.
  const DWORD code = ::GetLastError();
  if (code != ERROR_NO_MORE_FILES)
    listing.error = FileError{path, FileError::Kind::System, static_cast<int>(code)};
  ::FindClose(search);
  return listing;
}

std::optional<std::string> LinkText(const std::string& path) {
  // FILE_FLAG_OPEN_REPARSE_POINT opens the link itself rather than what it leads to.
  const HANDLE h = ::CreateFileW(win32::WidenPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE, '\0');
  DWORD got = 0;
  const bool read = ::DeviceIoControl(h, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                                      static_cast<DWORD>(buffer.size()), &got, nullptr) != 0;
  ::CloseHandle(h);
  if (!read || got < sizeof(LinkReparseData)) return std::nullopt;
  LinkReparseData data;
  std::memcpy(&data, buffer.data(), sizeof data);
  if (!IsLinkTag(data.tag)) return std::nullopt;
  // A symbolic link's path buffer comes after one more field (its flags).
  const std::size_t pathsAt = sizeof(LinkReparseData) + (data.tag == IO_REPARSE_TAG_SYMLINK ? 4 : 0);
  // The header is 16 bytes, or 20 for a symbolic link, so a symbolic link with printOffset 8 has
  // its print name starting at byte 28.
  const std::size_t start = pathsAt + data.printOffset;
  if (start + data.printLength > got) return std::nullopt;
  // printLength is in bytes. Halving it gives wide characters, and an odd last byte is dropped.
  std::wstring text(data.printLength / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), buffer.data() + start, text.size() * sizeof(wchar_t));
  return win32::Narrow(text);
}

// Uppercases the name so that names differing only in letter case get the same key.
std::string NameMatchKey(const std::string& name) {
  std::wstring wide = win32::Widen(name);
  if (!wide.empty()) ::CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return win32::Narrow(wide);
}

std::optional<FolderIdentity> FolderIdentityOf(const std::string& path) {
  // Backup semantics is what allows a folder to be opened. Two paths reaching the same folder,
  // such as one through a junction, yield the same volume and index.
  const HANDLE h = ::CreateFileW(win32::WidenPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  // The handle is closed before the result is checked, so it is closed on both paths.
  const bool known = ::GetFileInformationByHandle(h, &info) != 0;
  ::CloseHandle(h);
  if (!known) return std::nullopt;
  return FolderIdentity{info.dwVolumeSerialNumber, SizeOf(info.nFileIndexHigh, info.nFileIndexLow)};
}
