/*
 * Turns the platform's association results into what the program uses: a path or a reason text for
 * the editor lookups, and a numbered code for opening a file. The help viewer is a single function
 * object that lives for the whole process. SetHelpViewer replaces it, and ShowHelp opens the file
 * by association while it is empty.
 */
#include "shell/editor_services.h"

#include "platform/association.h"
#include "settings/settings_file.h"

namespace {
// A function-local static, so the viewer is built on first use rather than when the program loads.
HelpViewer& Viewer() {
  static HelpViewer viewer;
  return viewer;
}

// The program's path, or the text for why there is none.
std::string EditorText(const AssociatedProgram& found) {
  switch (found.status) {
    case AssociationStatus::Ok:
      return found.executable;
    case AssociationStatus::OutOfMemory:
      return "メモリまたはリソースが足りません。";
    case AssociationStatus::FileMissing:
      return "ファイルが見つかりません。";
    case AssociationStatus::FolderMissing:
      return "パスが見つかりません。";
    case AssociationStatus::BadFormat:
      return "不正な形式の実行ファイルです。";
    case AssociationStatus::NoApplication:
      return "関連付けが指定されていません。";
    // Statuses with no text of their own, such as AccessDenied or ProgramMissing, land here.
    default:
      return "関連付けを取得できません。";
  }
}

}  // namespace

std::string FindEditorForFile(const std::string& path) {
  return EditorText(FindAssociatedProgram(path));
}

std::string FindTextEditor(const AppPlaces& places) {
  if (places.installed) return EditorText(FindPlainTextProgram());
  return FindEditorForFile(SettingsFilePath(places.settingsDir));
}

std::int16_t OpenWithAssociation(const std::string& path) {
  switch (OpenWithDefaultApplication(path)) {
    case AssociationStatus::Ok:
      return 0;
    case AssociationStatus::OutOfMemory:
      return 1;
    case AssociationStatus::FileMissing:
      return 2;
    case AssociationStatus::FolderMissing:
      return 3;
    case AssociationStatus::BadFormat:
      return 4;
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
  return StartProgramWithFile(showPath, outPath) == AssociationStatus::Ok;
}

void SetHelpViewer(HelpViewer viewer) { Viewer() = std::move(viewer); }

void ShowHelp(void* owner, const std::string& helpPath) {
  // An empty std::function tests false, so a viewer never set, or set empty, takes the association
  // route below.
  if (Viewer()) {
    Viewer()(owner, helpPath);
    return;
  }
  // No help window: the desktop's program for the page shows it, and reports
  // a missing file in its own words.
  OpenWithAssociation(helpPath);
}
