#include "shell/editor_services.h"

// Placeholder until the shell services land.
std::string FindTextEditor(const std::string&) { return "ファイルが見つかりません。"; }
std::int16_t OpenWithAssociation(const std::string&, const std::string&) { return 8; }
bool StartEditor(const std::string&, const std::string&) { return false; }
namespace {
HelpViewer& Viewer() {
  static HelpViewer viewer;
  return viewer;
}
}  // namespace
void SetHelpViewer(HelpViewer viewer) { Viewer() = std::move(viewer); }
void ShowHelp(void*) {}
