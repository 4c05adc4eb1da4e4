/*
 * ShowDirChooser answers whatever the function set by SetDirChooserForTests returns, or false
 * while none is set.
 */
#include "ui/dir_chooser.h"

// Placeholder until the directory chooser lands.
namespace {
std::function<bool(QWidget*)>& Substitute() {
  static std::function<bool(QWidget*)> chooser;
  return chooser;
}
}  // namespace

bool ShowDirChooser(QWidget* parent) { return Substitute() ? Substitute()(parent) : false; }

void SetDirChooserForTests(std::function<bool(QWidget*)> chooser) {
  Substitute() = std::move(chooser);
}
