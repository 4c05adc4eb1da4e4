/*
 * Fits a remembered window rectangle onto the screens present now. PlaceOnScreens picks the screen
 * showing the largest graspable part of it, shrinks the rectangle to that screen and slides it
 * inside; if no screen shows enough, it centres it on the primary screen. PlaceOnDesktop feeds it
 * the screens' available geometries.
 */
#include "ui/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

// How much of a window must show for it to be grabbed and moved.
constexpr int kGraspWidth = 100;
constexpr int kGraspHeight = 50;

qint64 Area(const QRect& rect) {
  // 64 bits so large screen areas cannot overflow int.
  return rect.isEmpty() ? 0 : static_cast<qint64>(rect.width()) * rect.height();
}

int Within(int start, int length, int areaStart, int areaLength) {
  // Clamps so the span fits in the area; start 1900, length 800, area 0..1920 gives 1120.
  return std::clamp(start, areaStart, areaStart + std::max(0, areaLength - length));
}

}  // namespace

QRect PlaceOnScreens(const QRect& place, const QList<QRect>& screens, const QRect& primary) {
  const QRect* best = nullptr;
  qint64 bestArea = 0;
  for (const QRect& screen : screens) {
    const QRect seen = screen.intersected(place);
    // A sliver under 100 by 50 cannot claim the window.
    if (seen.width() < kGraspWidth || seen.height() < kGraspHeight) continue;
    if (Area(seen) > bestArea) {
      best = &screen;
      bestArea = Area(seen);
    }
  }
  const QRect& screen = best != nullptr ? *best : primary;
  QRect fitted(place.topLeft(), place.size().boundedTo(screen.size()));
  if (best == nullptr) {
    fitted.moveCenter(screen.center());
  } else {
    fitted.moveTo(Within(fitted.x(), fitted.width(), screen.x(), screen.width()),
                  Within(fitted.y(), fitted.height(), screen.y(), screen.height()));
  }
  return fitted;
}

QRect PlaceOnDesktop(const QRect& place) {
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
  const QScreen* primary = QGuiApplication::primaryScreen();
  // Without a primary screen, the first screen stands in, or the place itself when there are none.
  const QRect main = primary != nullptr  ? primary->availableGeometry()
                     : screens.isEmpty() ? place
                                         : screens.first();
  return PlaceOnScreens(place, screens, main);
}
