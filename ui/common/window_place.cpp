/*
 * Keeps a window grabbable on the screens: PlaceOnDesktop collects each screen's available area,
 * the primary one and the frame the desktop draws around windows, and PlaceOnScreens fits the
 * rectangle to them. The frame is added before fitting and taken off after, so the framed window
 * is what stays on screen.
 */
#include "ui/common/window_place.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// How much of a window must show for it to be grabbed and moved.
constexpr int kGraspWidth = 100;
constexpr int kGraspHeight = 50;

qint64 Area(const QRect& rect) {
  return rect.isEmpty() ? 0 : static_cast<qint64>(rect.width()) * rect.height();
}

int Within(int start, int length, int areaStart, int areaLength) {
  // Clamps start so the span stays inside the area; a span longer than the area starts at its
  // start. E.g. start 900, length 300, area 0 to 1000 gives 700.
  return std::clamp(start, areaStart, areaStart + std::max(0, areaLength - length));
}

}  // namespace

QRect PlaceOnScreens(const QRect& inside, const QList<QRect>& screens, const QRect& primary,
                     const QMargins& frame) {
  const QRect place = inside + frame;
  const QRect* best = nullptr;
  qint64 bestArea = 0;
  for (const QRect& screen : screens) {
    const QRect seen = screen.intersected(place);
    // A screen counts only if at least 100 by 50 pixels of the framed window show on it; the
    // largest such overlap wins.
    if (seen.width() < kGraspWidth || seen.height() < kGraspHeight) continue;
    if (Area(seen) > bestArea) {
      best = &screen;
      bestArea = Area(seen);
    }
  }
  const QRect& screen = best != nullptr ? *best : primary;
  QRect fitted(place.topLeft(), place.size().boundedTo(screen.size()));
  if (best == nullptr) {
    // No screen shows enough: the window, shrunk to the primary screen, is centred on it.
    fitted.moveCenter(screen.center());
  } else {
    fitted.moveTo(Within(fitted.x(), fitted.width(), screen.x(), screen.width()),
                  Within(fitted.y(), fitted.height(), screen.y(), screen.height()));
  }
  return fitted - frame;
}

QRect PlaceOnDesktop(const QRect& place) {
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QRect main = primary != nullptr  ? primary->availableGeometry()
                     : screens.isEmpty() ? place
                                         : screens.first();
  // The desktop's frame is known once a window has been shown: any window
  // shown will do, as the desktop frames them all alike.
  QMargins frame;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->isWindow()) continue;
    const QRect outside = window->frameGeometry(), inside = window->geometry();
    frame = QMargins(inside.left() - outside.left(), inside.top() - outside.top(),
                     outside.right() - inside.right(), outside.bottom() - inside.bottom());
    if (!frame.isNull()) break;
  }
  return PlaceOnScreens(place, screens, main, frame);
}
