// Where a window goes whose place and size were remembered from an earlier
// session, on the screens there are now: the numbers come from a settings
// file, which may hold anything.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

// A place (of a window's inside) within the screens' available areas
// (`screens`), its frame (the title bar and borders the desktop puts around
// it) included: the window's size bounded by the screen that shows most of
// it, and the window moved onto that screen as far as it lay off it. A place
// that no screen shows enough of to grab goes to the middle of `primary`,
// keeping its size as far as it fits there.
QRect PlaceOnScreens(const QRect& place, const QList<QRect>& screens, const QRect& primary,
                     const QMargins& frame = {});

// PlaceOnScreens with the screens of the desktop, and the frame the desktop
// gives the windows on show now.
QRect PlaceOnDesktop(const QRect& place);
