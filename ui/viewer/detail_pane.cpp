#include "ui/viewer/detail_pane.h"

#include <QTextBlock>
#include <QTextCursor>

#include "ui/viewer/row_view.h"

namespace {

// The pane shows a line up to this many columns: a text layout of more would
// keep the window waiting.
constexpr std::size_t kMaxDetailColumns = 200'000;

}  // namespace

DetailPane::DetailPane(RowView* view, QWidget* parent) : QTextEdit(parent), view_(view) {
  setObjectName("txt_Detail");
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void DetailPane::ShowCurrent() {
  clear();
  const std::optional<std::size_t> item = view_->CurrentItem();
  if (!item || *item >= view_->Shown().size()) return;
  const ShownRows::Item shown = view_->Shown()[*item];
  const ViewerColors& colors = view_->Colors();
  QTextCursor cursor(document());
  QTextCharFormat plain;
  plain.setForeground(colors.text);
  QTextCharFormat label = plain;
  label.setForeground(colors.number);
  if (shown.folded != 0) {
    cursor.insertText(QString("同じ行が %L1 行続きます。").arg(shown.folded), label);
    return;
  }
  const ResultRow row = view_->Rows()[shown.row];
  const InlineDiff diff = view_->DiffOf(shown.row);
  const std::optional<SearchPlace> found = view_->Found();
  const int digits = static_cast<int>(QString::number(std::max(row.NumberA, row.NumberB)).size());
  for (int side = 0; side < 2; ++side) {
    if (side == 1) cursor.insertBlock();
    const std::uint32_t number = side == 0 ? row.NumberA : row.NumberB;
    const QString numberText = number != 0 ? QString::number(number) : QString();
    cursor.insertText(QString("%1 %2 ").arg(side == 0 ? "A" : "B").arg(numberText, digits), label);
    if (number == 0) {
      cursor.insertText("(行なし)", label);
      continue;
    }
    ByteRange foundHere;
    if (found && found->item == *item && found->side == side) foundHere = found->range;
    const LineLayout layout =
        LayOutLine(side == 0 ? row.TextA : row.TextB, view_->Utf8(side),
                   side == 0 ? diff.a : diff.b, foundHere, view_->Cells(), kMaxDetailColumns);
    for (const Piece& piece : layout.pieces) {
      QTextCharFormat format = plain;
      if ((piece.style & kPieceChanged) != 0) format.setBackground(colors.changedChars);
      if ((piece.style & kPieceFound) != 0) format.setBackground(colors.foundBack);
      if ((piece.style & kPieceByte) != 0) {
        format.setForeground(colors.byteText);
        format.setBackground(colors.byteBack);
      }
      cursor.insertText(piece.text, format);
    }
  }
  moveCursor(QTextCursor::Start);
}
