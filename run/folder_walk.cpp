#include "run/folder_walk.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/path_separator.h"

namespace {

// The entries of both sides that share a name.
struct NamePair {
  const FolderItem* a = nullptr;
  const FolderItem* b = nullptr;
  const std::string& name() const { return a ? a->name : b->name; }
};

std::vector<NamePair> MatchNames(const FolderListing& a, const FolderListing& b) {
  std::vector<NamePair> pairs;
  pairs.reserve(a.items.size() + b.items.size());
  std::unordered_map<std::string, std::size_t> byKey;
  byKey.reserve(a.items.size());
  for (const FolderItem& item : a.items) {
    byKey.emplace(NameMatchKey(item.name), pairs.size());
    pairs.push_back({&item, nullptr});
  }
  for (const FolderItem& item : b.items) {
    if (const auto found = byKey.find(NameMatchKey(item.name)); found != byKey.end())
      pairs[found->second].b = &item;
    else
      pairs.push_back({nullptr, &item});
  }
  std::sort(pairs.begin(), pairs.end(),
            [](const NamePair& x, const NamePair& y) { return x.name() < y.name(); });
  return pairs;
}

// One side of the branch being walked: the folder's path and, where links
// are followed, the folders above it, which a link must not lead back into.
struct Branch {
  std::string path;
  std::vector<FolderIdentity> above;
};

class Walker {
 public:
  Walker(const FolderRequest& request, WalkOutput& out) : request_(request), out_(out) {}

  // Walks the folder at relative path rel (empty for the top, else ending
  // in "/"); false once the output has said to stop.
  bool Walk(const std::string& rel, std::size_t depth, Branch (&sides)[2],
            const FolderListing& listA, const FolderListing& listB) {
    for (const NamePair& pair : MatchNames(listA, listB)) {
      if (!Step(rel, depth, sides, pair)) return false;
    }
    out_.FolderDone();
    return true;
  }

 private:
  // What an entry is compared as: a link to a file as the file, a link to a
  // folder as a folder only where links are followed and it leads to none
  // of the folders above.
  EntryKind ComparedKind(const FolderItem& item, const Branch& side) const {
    if (item.kind != EntryKind::Link) return item.kind;
    if (!item.target) return EntryKind::Link;
    if (*item.target != EntryKind::Folder) return *item.target;
    if (!request_.followLinks) return EntryKind::Link;
    const std::optional<FolderIdentity> id = FolderIdentityOf(PathInFolder(side.path, item.name));
    if (!id || std::find(side.above.begin(), side.above.end(), *id) != side.above.end())
      return EntryKind::Link;
    return EntryKind::Folder;
  }

  static void TakeSide(EntrySide& side, const FolderItem& item, EntryKind kind) {
    side.kind = kind;
    if (kind == EntryKind::File) side.size = item.state.size;
    side.modified = item.state.writeTime;
  }

  // The files under a folder present on one side only, as far as they can
  // be listed: links to folders are not followed here.
  std::uint64_t CountFiles(const std::string& path, const std::string& rel) const {
    const FolderListing listing = ListFolder(path);
    std::uint64_t files = 0;
    for (const FolderItem& item : listing.items) {
      const std::string itemRel = rel + item.name;
      const bool folder = item.kind == EntryKind::Folder;
      if (request_.filter.LeavesOut(itemRel, item.name, folder)) continue;
      if (folder)
        files += CountFiles(PathInFolder(path, item.name), itemRel + "/");
      else if (item.target == EntryKind::File)
        ++files;
    }
    return files;
  }

  bool Step(const std::string& rel, std::size_t depth, Branch (&sides)[2], const NamePair& pair) {
    FolderEntry entry;
    entry.path = rel + pair.name();
    entry.depth = depth;
    const FolderItem* items[2] = {pair.a, pair.b};
    EntrySide* entrySides[2] = {&entry.a, &entry.b};
    std::optional<EntryKind> kinds[2];
    for (int s = 0; s < 2; ++s) {
      if (!items[s]) continue;
      kinds[s] = ComparedKind(*items[s], sides[s]);
      TakeSide(*entrySides[s], *items[s], *kinds[s]);
    }
    const bool folder = kinds[0] == EntryKind::Folder || kinds[1] == EntryKind::Folder;
    if (request_.filter.LeavesOut(entry.path, pair.name(), folder)) {
      if (!request_.filter.listSkipped) return true;
      entry.status = EntryStatus::Skipped;
      return out_.Add(std::move(entry), std::nullopt);
    }
    const std::string paths[2] = {items[0] ? PathInFolder(sides[0].path, items[0]->name) : std::string(),
                                  items[1] ? PathInFolder(sides[1].path, items[1]->name) : std::string()};
    // Nothing is ever opened that could hang the walk.
    if (kinds[0] == EntryKind::Other || kinds[1] == EntryKind::Other) {
      entry.status = kinds[0] && kinds[1] && kinds[0] != kinds[1] ? EntryStatus::TypeDiffers
                                                                  : EntryStatus::Skipped;
      return out_.Add(std::move(entry), std::nullopt);
    }
    if (!kinds[0] || !kinds[1]) {
      const int s = kinds[0] ? 0 : 1;
      entry.status = s == 0 ? EntryStatus::OnlyA : EntryStatus::OnlyB;
      if (kinds[s] == EntryKind::Folder) entry.files = CountFiles(paths[s], entry.path + "/");
      return out_.Add(std::move(entry), std::nullopt);
    }
    if (kinds[0] != kinds[1]) {
      entry.status = EntryStatus::TypeDiffers;
      return out_.Add(std::move(entry), std::nullopt);
    }
    switch (*kinds[0]) {
      case EntryKind::File:
        return out_.Add(std::move(entry),
                        PairPaths{paths[0], paths[1], items[0]->state, items[1]->state});
      case EntryKind::Link: {
        // Links that are not followed are compared by where they point.
        const std::optional<std::string> a = LinkText(paths[0]), b = LinkText(paths[1]);
        entry.status = a && b ? (*a == *b ? EntryStatus::Same : EntryStatus::Different)
                              : EntryStatus::Error;
        if (!a || !b) entry.error = EntryError{a ? 1 : 0, 0, false};
        return out_.Add(std::move(entry), std::nullopt);
      }
      case EntryKind::Folder:
        return Descend(depth, sides, paths, std::move(entry));
      case EntryKind::Other:
        break;
    }
    return true;
  }

  bool Descend(std::size_t depth, Branch (&sides)[2], const std::string (&paths)[2],
               FolderEntry entry) {
    FolderListing listings[2] = {ListFolder(paths[0]), ListFolder(paths[1])};
    for (int s = 0; s < 2; ++s) {
      if (!listings[s].error) continue;
      entry.status = EntryStatus::Error;
      entry.error = EntryError{s, listings[s].error->code, false};
      return out_.Add(std::move(entry), std::nullopt);
    }
    const std::string rel = entry.path + "/";
    entry.settled = false;
    if (!out_.Add(std::move(entry), std::nullopt)) return false;
    Branch inner[2];
    for (int s = 0; s < 2; ++s) {
      inner[s].path = paths[s];
      if (request_.followLinks) {
        inner[s].above = sides[s].above;
        if (const auto id = FolderIdentityOf(paths[s])) inner[s].above.push_back(*id);
      }
    }
    return Walk(rel, depth + 1, inner, listings[0], listings[1]);
  }

  const FolderRequest& request_;
  WalkOutput& out_;
};

}  // namespace

void WalkFolders(const FolderRequest& request, FolderListing topA, FolderListing topB,
                 WalkOutput& out) {
  Branch sides[2] = {{request.folderA, {}}, {request.folderB, {}}};
  if (request.followLinks) {
    for (Branch& side : sides)
      if (const auto id = FolderIdentityOf(side.path)) side.above.push_back(*id);
  }
  Walker(request, out).Walk({}, 0, sides, topA, topB);
}
