/*
 * Builds a Qt tree model from folder entries that arrive in path order. Add keeps each entry as a
 * node in one flat vector. It finds the entry's folder by looking up the path before the last
 * slash in folders_, then appends the node number to that folder's children or to top_. Every
 * QModelIndex carries its node number as its internal id, so index, parent, rowCount and data all
 * resolve straight through nodes_. Settle later fills in a folder's status and marks it settled.
 * Until then data shows a placeholder and Summary leaves it out.
 */
#include "ui/folder/folder_tree_model.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include "platform/file_facts.h"
#include "report/folder_entry_text.h"
#include "ui/folder/folder_status_look.h"

namespace {

// An entry counts as a folder when either side is one, so a folder set against a file still gets a
// folder icon and can take children.
bool IsFolder(const FolderEntry& entry) {
  return entry.a.kind == EntryKind::Folder || entry.b.kind == EntryKind::Folder;
}

// The last part of an entry's path, as people read it.
QString NameOf(const FolderEntry& entry) {
  // For "sub/dir/a.txt" the last slash is at 7, which leaves "a.txt"; a path with no slash is
  // shown whole.
  const std::size_t slash = entry.path.rfind('/');
  const std::string_view name = slash == std::string::npos
                                    ? std::string_view(entry.path)
                                    : std::string_view(entry.path).substr(slash + 1);
  return QString::fromStdString(EscapedPath(name));
}

QString SizeText(const EntrySide& side) {
  // A side without a size leaves the cell empty instead of showing 0.
  return side.size ? QString::number(*side.size) : QString();
}

QString StampText(const EntrySide& side) {
  return side.modified ? QString::fromStdString(FormatStamp(*side.modified)) : QString();
}

// The rows of a compared pair, the files under a folder on one side, or the
// reason of an error.
QString DetailText(const FolderEntry& entry) {
  // The checks run in priority order: an error hides everything else, a file count comes before
  // row counts, and a differing binary pair shows a word instead of row counts.
  if (entry.error)
    return QString::fromStdString(EntryErrorText(*entry.error, ReasonLanguage::Japanese));
  if (entry.files) return QString("%1 ファイル").arg(*entry.files);
  if (entry.binary && entry.status == EntryStatus::Different) return "バイナリ";
  if (!entry.rows) return {};
  const RowCounts& rows = *entry.rows;
  return QString("同じ %1  変更 %2  A のみ %3  B のみ %4")
      .arg(rows.Rows(RowMark::Same))
      .arg(rows.Rows(RowMark::Modified))
      .arg(rows.Rows(RowMark::OnlyA))
      .arg(rows.Rows(RowMark::OnlyB));
}

}  // namespace

FolderTreeModel::FolderTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void FolderTreeModel::Clear() {
  beginResetModel();
  nodes_.clear();
  top_.clear();
  folders_.clear();
  endResetModel();
}

void FolderTreeModel::Add(const FolderEntry& entry) {
  Node node;
  node.entry = entry;
  // The parent is found only if a folder entry with that exact path was added before; otherwise
  // the node stays at the top with parent -1.
  const std::size_t slash = entry.path.rfind('/');
  if (slash != std::string::npos) {
    const auto folder = folders_.find(entry.path.substr(0, slash));
    if (folder != folders_.end()) node.parent = static_cast<std::ptrdiff_t>(folder->second);
  }
  // The siblings are looked up again after the node goes in: adding it may
  // move every node's list.
  const auto siblingsOf = [this](std::ptrdiff_t parent) -> std::vector<std::size_t>& {
    return parent < 0 ? top_ : nodes_[static_cast<std::size_t>(parent)].children;
  };
  // The new node is always appended last, so its row is the number of siblings already there.
  node.row = static_cast<int>(siblingsOf(node.parent).size());
  // The parent's index is made before beginInsertRows so the view is told where the row appears.
  const QModelIndex parentIndex =
      node.parent < 0 ? QModelIndex() : IndexOfEntry(static_cast<std::size_t>(node.parent));
  beginInsertRows(parentIndex, node.row, node.row);
  // The node number is its position in nodes_; it matches the run's entry number only while every
  // entry is added, in order.
  const std::size_t number = nodes_.size();
  const std::ptrdiff_t parent = node.parent;
  // Only folder entries are registered by path, so later entries can find them as parents.
  if (IsFolder(entry)) folders_.emplace(entry.path, number);
  nodes_.push_back(std::move(node));
  siblingsOf(parent).push_back(number);
  endInsertRows();
}

// An out-of-range index is ignored. Otherwise the row's first through last column is announced as
// changed, so its status text and colour repaint.
void FolderTreeModel::Settle(std::size_t index, EntryStatus status) {
  if (index >= nodes_.size()) return;
  nodes_[index].entry.status = status;
  nodes_[index].entry.settled = true;
  emit dataChanged(IndexOfEntry(index, 0), IndexOfEntry(index, ColumnCount - 1));
}

// The row is read from the node, not searched for. The internal id is the node number that the
// other methods read back.
QModelIndex FolderTreeModel::IndexOfEntry(std::size_t index, int column) const {
  if (index >= nodes_.size()) return {};
  return createIndex(nodes_[index].row, column, static_cast<quintptr>(index));
}

FolderSummary FolderTreeModel::Summary() const {
  FolderSummary summary;
  // Unsettled entries are left out, so a folder is counted only once Settle has given its status.
  for (const Node& node : nodes_)
    if (node.entry.settled) summary.Count(node.entry.status);
  return summary;
}

const std::vector<std::size_t>& FolderTreeModel::ChildrenOf(const QModelIndex& parent) const {
  // An invalid parent is the root, whose children are top_.
  return parent.isValid() ? nodes_[static_cast<std::size_t>(parent.internalId())].children : top_;
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
  // Only column 0 has children, which matches rowCount.
  if (parent.isValid() && parent.column() != 0) return {};
  const std::vector<std::size_t>& children = ChildrenOf(parent);
  if (row < 0 || static_cast<std::size_t>(row) >= children.size() || column < 0 ||
      column >= ColumnCount)
    return {};
  // The internal id is the child's node number, not its row.
  return createIndex(row, column, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const std::ptrdiff_t up = nodes_[static_cast<std::size_t>(child.internalId())].parent;
  // The parent's own stored row places it, through IndexOfEntry at column 0.
  return up < 0 ? QModelIndex() : IndexOfEntry(static_cast<std::size_t>(up));
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  return static_cast<int>(ChildrenOf(parent).size());
}

int FolderTreeModel::columnCount(const QModelIndex&) const { return ColumnCount; }

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const std::size_t number = static_cast<std::size_t>(index.internalId());
  const FolderEntry& entry = nodes_[number].entry;
  // The entry role is answered for any column, before the look is worked out.
  if (role == kEntryRole) return QVariant::fromValue(static_cast<qulonglong>(number));
  const StatusLook look = LookOf(entry.status);
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case Name:
          return NameOf(entry);
        case Status:
          // An unsettled entry shows a placeholder in place of its symbol and word.
          return entry.settled ? look.symbol + " " + look.word : QString("… 比較中");
        case SizeA:
          return SizeText(entry.a);
        case SizeB:
          return SizeText(entry.b);
        case ModifiedA:
          return StampText(entry.a);
        case ModifiedB:
          return StampText(entry.b);
        case Rows:
          return DetailText(entry);
        default:
          return {};
      }
    case Qt::ForegroundRole:
      // Colour is given only to settled entries, and only in the name and status columns.
      if (entry.settled && (index.column() == Name || index.column() == Status))
        return look.colour;
      return {};
    case Qt::DecorationRole:
      if (index.column() != Name) return {};
      return QApplication::style()->standardIcon(IsFolder(entry) ? QStyle::SP_DirIcon
                                                                 : QStyle::SP_FileIcon);
    case Qt::ToolTipRole:
      // The tooltip gives the whole escaped path, where the cell shows only its last part.
      if (index.column() == Name) return QString::fromStdString(EscapedPath(entry.path));
      if (index.column() == Rows) return DetailText(entry);
      return {};
    case Qt::TextAlignmentRole:
      if (index.column() == SizeA || index.column() == SizeB)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QVariant FolderTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kTitles[ColumnCount] = {"名前",          "状態",          "サイズ A",
                                                   "サイズ B",      "更新日時 A", "更新日時 B",
                                                   "行"};
  // A section outside the column range gives an empty QVariant.
  return section >= 0 && section < ColumnCount ? QString(kTitles[section]) : QVariant();
}
