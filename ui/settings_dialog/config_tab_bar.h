// The settings dialog's tab strip.
#pragma once

#include <QTabBar>

// A tab strip whose tabs always fit its width: the style leaves little room
// beside each caption, and when the captions and that room still need more
// than the strip has, every tab gives up an equal share of its room, so that
// the last tab is not cut off at the strip's edge. The captions themselves
// keep their full width.
class ConfigTabBar : public QTabBar {
  Q_OBJECT

 public:
  explicit ConfigTabBar(QWidget* parent);

 protected:
  QSize tabSizeHint(int index) const override;
};
