// Below the rows: the current row's two lines in full, A above B, wrapped
// anywhere and with the same highlights as in the rows, so that a long line
// can be read without scrolling sideways.
#pragma once

#include <QTextEdit>

class RowView;

class DetailPane : public QTextEdit {
  Q_OBJECT
 public:
  explicit DetailPane(RowView* view, QWidget* parent = nullptr);

  // Shows the view's current item.
  void ShowCurrent();

 private:
  RowView* view_;
};
