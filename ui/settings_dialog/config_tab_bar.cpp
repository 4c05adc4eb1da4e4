#include "ui/settings_dialog/config_tab_bar.h"

#include <QProxyStyle>
#include <algorithm>

namespace {

// The room a tab leaves beside its caption: at most kCaptionRoom pixels, so
// that the seven captions fit the strip whole. The style uses the same metric
// for a tab's size and for where it draws the caption, so the two agree.
constexpr int kCaptionRoom = 8;

class NarrowTabStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    return metric == PM_TabBarTabHSpace ? std::min(value, kCaptionRoom) : value;
  }
};

}  // namespace

ConfigTabBar::ConfigTabBar(QWidget* parent) : QTabBar(parent) {
  auto* style = new NarrowTabStyle;
  style->setParent(this);
  setStyle(style);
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
  const int captionWidth = fontMetrics().horizontalAdvance(tabText(index)) + kCaptionRoom;
  size.setWidth(std::max(size.width() - share, captionWidth));
  return size;
}
