// The folder window's filter: every entry, or only those that differ and
// the folders above them.
#pragma once

#include <QSortFilterProxyModel>

class FolderFilterModel : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit FolderFilterModel(QObject* parent = nullptr);
  void SetDifferencesOnly(bool on);
  bool DifferencesOnly() const { return differencesOnly_; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  bool differencesOnly_ = false;
};
