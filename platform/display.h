// Whether the window program has a display to open its windows on, known
// before the window system is started, so that a program started without
// one can say so and end rather than abort.
#pragma once

// On Linux a display named by DISPLAY or WAYLAND_DISPLAY, or a platform
// chosen through QT_QPA_PLATFORM that needs none (offscreen); on Windows
// always.
bool DisplayAvailable();
