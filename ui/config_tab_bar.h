// The settings dialog's tab strip.
#pragma once

#include <QTabBar>

// A tab strip whose tabs always fit its width: when the captions and the
// style's padding need more room than the strip has, every tab gives up an
// equal share of its padding, so that the last tab is not cut off at the
// strip's edge. The captions themselves keep their full width.
class ConfigTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit ConfigTabBar(QWidget* parent);

 protected:
  QSize tabSizeHint(int index) const override;
};
