/*
 * Runs the viewer-only program. It reads the start-up settings and applies a settings file and the
 * command-line choices to the run's copy. It then either compares two folders in the folder
 * window, or compares two files with a progress display and shows the rows in the viewer; either
 * way it waits until that window closes. Placements are saved back when the window closes, and the
 * returned value is the process exit code.
 */
#include "ui/main/view_program.h"

#include <QApplication>

#include "platform/file_error_reason.h"
#include "platform/file_facts.h"
#include "platform/file_io.h"
#include "platform/message.h"
#include "run/line_end_notice.h"
#include "run/matcher_notice.h"
#include "run/run_compare.h"
#include "run/startup.h"
#include "settings/settings_file.h"
#include "ui/common/run_with_progress.h"
#include "ui/folder/folder_settings.h"
#include "ui/folder/folder_window.h"
#include "ui/viewer/viewer_settings.h"
#include "ui/viewer/viewer_window.h"

namespace {

// The exit code once trouble has been shown; every other path returns 0.
constexpr int kExitTrouble = 2;

// Why the settings file at path cannot be read, in the window's words.
std::string SettingsFileTrouble(const std::string& path) {
  std::string text = "設定ファイル「" + path + "」を読み込めません。";
  // The reason is added only when CheckReadable reports one, joined by \r, which the message box
  // turns into a line break.
  if (const auto error = CheckReadable(path, ReadableKinds::RegularFilesAndPipes))
    text += "\r" + FileErrorReason(*error, ReasonLanguage::Japanese);
  return text;
}

}  // namespace

int RunViewProgram(QApplication& app, const ViewRequest& request) {
  StartUpResult start = StartUp();
  if (start.settingsMessage) ShowMessage(*start.settingsMessage);
  RunRequest run;
  run.PathA = request.pathA;
  run.PathB = request.pathB;
  // The run works on a copy, so the settings file and options below affect this run alone, while
  // placements are saved through start.CompareSettings.
  run.CompareSettings = start.CompareSettings;
  // A settings file that cannot be read ends the program with 2 before any window opens.
  if (request.settingsPath &&
      !ReadSettingsFile(*request.settingsPath, run.CompareSettings, start.Places.dataDir)) {
    ShowMessage({SettingsFileTrouble(*request.settingsPath), MessageIcon::Exclamation,
                 MessageButtons::Ok, "pairlet"});
    return kExitTrouble;
  }
  // Applied after the settings file, so a choice on the command line wins over the file's.
  if (request.inCode) SetInputEncoding(run.CompareSettings, *request.inCode);
  if (request.inEol) run.CompareSettings.IN_EOL = *request.inEol;
  if (request.matcher) SetMatcher(run.CompareSettings, *request.matcher);
  // Two folders (git difftool --dir-diff) are shown in the folder window
  // alone; labels name files only.
  if (DirectoryExists(request.pathA) && DirectoryExists(request.pathB)) {
    FolderWindow folders(run.CompareSettings);
    QObject::connect(&folders, &FolderWindow::closed, [&] {
      SaveFolderPlacement(folders.Placement(), start.CompareSettings, start.Places.settingsDir);
    });
    folders.SetFolders(request.pathA, request.pathB);
    folders.show();
    folders.StartOrStop();
    app.exec();
    return 0;
  }
  // The first label names A and the second names B; any further labels are ignored.
  if (request.labels.size() > 0) run.FileA.Label = request.labels[0];
  if (request.labels.size() > 1) run.FileB.Label = request.labels[1];
  run.WritesResult = false;
  const std::optional<RunResult> result = RunWithProgress(run);
  // A comparison the user stopped is not trouble: the caller goes on.
  if (!result) return 0;
  // Every outcome other than a comparison exits with 2, and no viewer opens.
  if (result->outcome != RunOutcome::Compared) return kExitTrouble;

  ViewerWindow viewer;
  viewer.SetPlacement(PlacementFromSettings(start.CompareSettings));
  QObject::connect(&viewer, &ViewerWindow::closed, [&] {
    SavePlacement(viewer.Placement(), start.CompareSettings, start.Places.settingsDir);
  });
  viewer.ShowRows(result->Viewed());
  const std::string notice =
      (result->lookedAheadInstead ? LookAheadInsteadNotice(true) : std::string()) +
      LineEndNotice(result->FileA, result->FileB, false);
  // No run follows this one, so the notice offers no run that splits at LF.
  viewer.SetNotice(QString::fromStdString(notice), false);
  viewer.show();
  app.exec();
  return 0;
}
