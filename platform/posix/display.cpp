#include "platform/display.h"

#include <cstdlib>
#include <string_view>

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayAvailable() {
  if (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return true;
  // A platform named outright decides for itself; xcb and wayland are the
  // ones that need the display above.
  if (!Set("QT_QPA_PLATFORM")) return false;
  const std::string_view platform = std::getenv("QT_QPA_PLATFORM");
  return !platform.starts_with("xcb") && !platform.starts_with("wayland");
}
