/*
 * Narrows the tabs when their natural widths together overflow the bar, taking the width from each
 * tab's padding only.
 */
#include "ui/config_tab_bar.h"

#include <algorithm>

ConfigTabBar::ConfigTabBar(QWidget* parent) : QTabBar(parent) {
  setDrawBase(false);
  setExpanding(false);
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideNone);
}

QSize ConfigTabBar::tabSizeHint(int index) const {
  QSize size = QTabBar::tabSizeHint(index);
  int total = 0;
  for (int i = 0; i < count(); ++i) total += QTabBar::tabSizeHint(i).width();
  const int excess = total - width();
  if (excess <= 0 || count() == 0) return size;
  // Taken from the padding only: a tab never gets narrower than its caption.
  const int share = (excess + count() - 1) / count();
  // The floor is the caption's text advance plus 4, so a tab with a long caption keeps more than
  // its share.
  const int captionWidth = fontMetrics().horizontalAdvance(tabText(index)) + 4;
  size.setWidth(std::max(size.width() - share, captionWidth));
  return size;
}
