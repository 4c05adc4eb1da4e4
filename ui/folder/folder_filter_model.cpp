/*
 * When switched on, the filter keeps only settled entries that differ or failed; recursive
 * filtering keeps the folders above them.
 */
#include "ui/folder/folder_filter_model.h"

#include "ui/folder/folder_tree_model.h"

FolderFilterModel::FolderFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
  // A folder shows when anything under it does.
  setRecursiveFilteringEnabled(true);
}

void FolderFilterModel::SetDifferencesOnly(bool on) {
  if (on == differencesOnly_) return;
  differencesOnly_ = on;
  // Rows are re-filtered only on a real change; setting the same value returns early.
  invalidateRowsFilter();
}

bool FolderFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (!differencesOnly_) return true;
  // The source model is taken to be a FolderTreeModel.
  const auto* entries = static_cast<const FolderTreeModel*>(sourceModel());
  const QModelIndex index = entries->index(sourceRow, 0, sourceParent);
  const auto number = index.data(FolderTreeModel::kEntryRole).toULongLong();
  const FolderEntry& entry = entries->Entry(static_cast<std::size_t>(number));
  // An entry that is not settled yet stays hidden even when its status already differs.
  return entry.settled && (Differs(entry.status) || entry.status == EntryStatus::Error);
}
