// The entries of a folder comparison as a tree for a view: each entry under
// the folder whose path its own begins with, in the order they came (path
// order). Entries are added as the run hands them over; a folder's status
// may follow later. The model holds the entries and nothing derived from
// them but the tree's links.
#pragma once

#include <QAbstractItemModel>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/folder_entry.h"

class FolderTreeModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Column { Name, Status, SizeA, SizeB, ModifiedA, ModifiedB, Rows, ColumnCount };
  // The role that gives an entry's number (in path order) as a qulonglong.
  static constexpr int kEntryRole = Qt::UserRole + 1;

  explicit FolderTreeModel(QObject* parent = nullptr);

  void Clear();
  // The next entry in path order.
  void Add(const FolderEntry& entry);
  // The status of folder entry `index`, once all under it has come.
  void Settle(std::size_t index, EntryStatus status);

  std::size_t EntryCount() const { return nodes_.size(); }
  const FolderEntry& Entry(std::size_t index) const { return nodes_[index].entry; }
  QModelIndex IndexOfEntry(std::size_t index, int column = 0) const;
  // The entries of each status, folders by their status as far as known.
  FolderSummary Summary() const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  struct Node {
    FolderEntry entry;
    std::ptrdiff_t parent = -1;  // the folder's node, -1 at the top
    int row = 0;                 // among its folder's entries
    std::vector<std::size_t> children;
  };
  const std::vector<std::size_t>& ChildrenOf(const QModelIndex& parent) const;

  std::vector<Node> nodes_;
  std::vector<std::size_t> top_;
  // The node of each folder entry, by its path.
  std::unordered_map<std::string, std::size_t> folders_;
};
