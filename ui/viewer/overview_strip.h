// A narrow strip beside the rows' scroll bar that shows where in the whole
// comparison the differences lie: each pixel stands for the items it covers
// and takes the colour of the strongest mark among them (a changed row over a
// one-sided one over the same). The rows on screen are framed; a click or a
// drag jumps there.
#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

class RowView;

class OverviewStrip : public QWidget {
  Q_OBJECT
 public:
  explicit OverviewStrip(RowView* view, QWidget* parent = nullptr);

  QSize sizeHint() const override { return QSize(16, 100); }
  // The rows changed: the pixels are worked out again.
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Bin();
  void JumpTo(int y);
  // The pixel row of an item and the first item of a pixel row.
  int PixelOf(std::size_t item) const;
  std::size_t ItemOfPixel(int y) const;

  RowView* view_;
  // Per pixel: 0 nothing but the same, else 1 + the RowMark that wins.
  std::vector<std::uint8_t> pixels_;
  bool binned_ = false;
};
