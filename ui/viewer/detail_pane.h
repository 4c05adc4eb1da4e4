// Below the rows: the current row's two lines in full, A above B, wrapped at
// the pane's width and with the same highlights as in the rows, so that a
// long line can be read without scrolling sideways. The pane is a grid of
// cells: the n-th wrapped line of a side shows its columns [n w, n w + w) for
// a width of w columns, so that any part of a line of millions of characters
// is found at once, and only the wrapped lines on screen are laid out and
// painted. Text can be selected with the mouse within one side and copied.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "core/inline_diff.h"
#include "ui/viewer/model/line_columns.h"
#include "ui/viewer/line_layout.h"

class RowView;

class DetailPane : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit DetailPane(RowView* view, QWidget* parent = nullptr);
  ~DetailPane() override;

  // Shows the view's current item, from the top.
  void ShowCurrent();
  // Takes the in-line differences of a row that have been worked out.
  void DiffArrived(std::size_t row);
  // Takes the widths of the lines shown as they are known now.
  void LinesMeasured();

  // The wrapped lines on screen as text, one a line; a side's first line
  // begins with its label (A or B and the line number).
  QString ShownText() const;
  // Selects bytes [begin, end) of a side's line (0 A, 1 B), at characters;
  // the selection is what Copy puts on the clipboard.
  void Select(int side, std::size_t begin, std::size_t end);
  QString SelectedText() const;
  // The first wrapped line shown and how many there are.
  int TopLine() const;
  int LineCount() const;
  // Scrolls so that byte of a side's line is on screen.
  void ShowByte(int side, std::size_t byte);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // One side of the current row: its label and its line, or none.
  struct Side {
    QString label;
    bool present = false;
    std::shared_ptr<LineColumns> line;
    std::vector<ByteRange> changed;
    ByteRange found;
  };
  // A wrapped line: which side, and which of its wrapped lines.
  struct Wrapped {
    int side = 0;
    std::size_t index = 0;
  };

  std::size_t WrapColumns() const;
  int TextLeft() const;
  int LineHeight() const;
  std::size_t LinesOf(int side) const;
  std::size_t TotalLines() const;
  Wrapped WrappedAt(std::size_t line) const;
  std::size_t FirstLineOf(int side) const;
  void UpdateScrollBar();
  // The place between two characters nearest a point, and its side; none
  // outside the lines.
  bool CaretAt(const QPoint& point, int& side, LinePlace& place) const;
  // The text of a wrapped line (without its label).
  QString WrappedText(const Wrapped& wrapped) const;

  RowView* view_;
  std::unique_ptr<CellFont> cells_;
  QString folded_;       // the text of a folded item, or empty
  std::size_t row_ = 0;  // the row shown, unless folded
  bool shown_ = false;
  std::array<Side, 2> sides_;
  int labelColumns_ = 0;
  // The selection: a side (-1 none) and its two ends.
  int selectedSide_ = -1;
  LinePlace anchor_, caret_;
};
