#include "shell/editor_services.h"

#include "platform/association.h"
#include "platform/process.h"
#include "settings/settings_file.h"

namespace {
HelpViewer& Viewer() {
  static HelpViewer viewer;
  return viewer;
}
}  // namespace

std::string FindEditorForFile(const std::string& path) {
  const AssociatedProgram found = FindAssociatedProgram(path);
  switch (found.status) {
    case AssociationStatus::Ok:
      return found.executable;
    case AssociationStatus::FileMissing:
      return "ファイルが見つかりません。";
    case AssociationStatus::FolderMissing:
      return "パスが見つかりません。";
    case AssociationStatus::NoApplication:
      return "関連付けが指定されていません。";
    default:
      return "関連付けを取得できません。";
  }
}

std::string FindTextEditor(const std::string& settingsDir) {
  return FindEditorForFile(SettingsFilePath(settingsDir));
}

std::int16_t OpenWithAssociation(const std::string& path) {
  switch (OpenWithDefaultApplication(path)) {
    case AssociationStatus::Ok:
      return 0;
    case AssociationStatus::FileMissing:
      return 2;
    case AssociationStatus::FolderMissing:
      return 3;
    case AssociationStatus::AccessDenied:
      return 5;
    case AssociationStatus::ProgramMissing:
      return 6;
    case AssociationStatus::NoApplication:
      return 7;
    default:
      return 8;
  }
}

bool StartEditor(const std::string& showPath, const std::string& outPath) {
  return StartProcess(showPath, {outPath}) == 0;
}

void SetHelpViewer(HelpViewer viewer) { Viewer() = std::move(viewer); }

void ShowHelp(void* owner, const std::string& helpPath) {
  if (Viewer()) {
    Viewer()(owner, helpPath);
    return;
  }
  // No help window: the desktop's program for the page shows it, and reports
  // a missing file in its own words.
  OpenWithAssociation(helpPath);
}
