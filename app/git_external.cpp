/*
 * Turns git's external-diff arguments into a pair of files with repository labels, and builds the
 * one line git itself prints when a pair cannot be compared line by line: a binary pair or an
 * unmerged path. LooksBinary looks only at a regular file's first 8000 bytes to pick the binary
 * case.
 */
#include "app/git_external.h"

#include <algorithm>

#include "platform/empty_device.h"
#include "platform/sequential_file.h"
#include "platform/text_encoding.h"

std::optional<GitExternalPair> ReadGitExternalArguments(const std::vector<std::string>& args) {
  GitExternalPair pair;
  if (args.size() == 1) {
    pair.unmerged = args[0];
    return pair;
  }
  if (args.size() != 7 && args.size() != 9) return std::nullopt;
  pair.oldPath = args[0];
  pair.oldFile = args[1];
  pair.newFile = args[4];
  // Seven arguments mean the path did not change, so both labels are that one path; with nine,
  // args[7] is the path after the rename or copy.
  pair.newPath = args.size() == 9 ? args[7] : args[0];
  return pair;
}

std::string BinaryFilesLine(const GitExternalPair& pair) {
  const auto side = [](const std::string& file, const char* prefix, const std::string& path) {
    // A side git marks as absent gets no a/ or b/ prefix.
    return IsEmptyDevice(file) ? std::string("/dev/null") : prefix + path;
  };
  return "Binary files " + side(pair.oldFile, "a/", pair.oldPath) + " and " +
         side(pair.newFile, "b/", pair.newPath) + " differ\n";
}

std::string UnmergedLine(const std::string& path) { return "* Unmerged path " + path + "\n"; }

bool LooksBinary(const std::string& path) {
  // As far as git looks.
  constexpr std::size_t kLook = 8000;
  SequentialFile file;
  // A pipe is not looked into: what is read from it would be lost.
  if (file.Open(path, ReadableKinds::RegularFiles) != ReadStatus::Read) return false;
  std::string head(kLook, '\0');
  std::size_t filled = 0;
  while (filled < kLook) {
    const std::optional<std::size_t> got = file.Read(head.data() + filled, kLook - filled);
    // A failed read or the end of the file stops early, so a short file is judged on all of its
    // bytes.
    if (!got || *got == 0) break;
    filled += *got;
  }
  head.resize(filled);
  return HoldsBinary(head);
}
