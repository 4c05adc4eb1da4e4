#include "ui/main/view_program.h"

#include <QApplication>

#include "platform/file_facts.h"
#include "platform/message.h"
#include "platform/terminal.h"
#include "run/line_end_notice.h"
#include "run/run_compare.h"
#include "run/startup.h"
#include "settings/settings_file.h"
#include "ui/viewer/viewer_settings.h"
#include "ui/viewer/viewer_window.h"

namespace {

constexpr int kExitTrouble = 2;

// The run reaches no window but through its messages: there is no progress
// to show and no file information window beside the viewer.
class ViewHost final : public RunHost {
 public:
  void BeginProgress() override {}
  void SetProgress(int) override {}
  void EndProgress() override {}
  void ShowSizeRatio(const FileRec&, const FileRec&) override {}
  void CloseFileInfo() override {}
  void OpenFileInfo(const FileRec&, const FileRec&) override {}
  MessageAnswer Tell(const Message& message) override { return ShowMessage(message); }
};

}  // namespace

int RunViewProgram(QApplication& app, const ViewRequest& request) {
  if (DirectoryExists(request.pathA) && DirectoryExists(request.pathB)) {
    WriteToStandardError(
        "pairlet: --view compares two files; two folders are not shown yet\n");
    return kExitTrouble;
  }
  StartUpResult start = StartUp();
  if (start.settingsMessage) ShowMessage(*start.settingsMessage);
  RunRequest run;
  run.PathA = request.pathA;
  run.PathB = request.pathB;
  run.CompareSettings = start.CompareSettings;
  if (request.settingsPath &&
      !ReadSettingsFile(*request.settingsPath, run.CompareSettings, start.Places.dataDir)) {
    ShowMessage({"設定ファイル「" + *request.settingsPath + "」を読み込めません",
                 MessageIcon::Exclamation, MessageButtons::Ok, "pairlet"});
    return kExitTrouble;
  }
  if (request.inCode) SetInputEncoding(run.CompareSettings, *request.inCode);
  if (request.inEol) run.CompareSettings.IN_EOL = *request.inEol;
  if (request.labels.size() > 0) run.FileA.Label = request.labels[0];
  if (request.labels.size() > 1) run.FileB.Label = request.labels[1];
  run.WritesResult = false;
  ViewHost host;
  const RunResult result = RunCompare(run, host);
  if (result.outcome != RunOutcome::Compared) return kExitTrouble;

  ViewerWindow viewer;
  viewer.SetPlacement(PlacementFromSettings(start.CompareSettings));
  QObject::connect(&viewer, &ViewerWindow::closed, [&] {
    SavePlacement(viewer.Placement(), start.CompareSettings, start.Places.settingsDir);
  });
  viewer.ShowRows(result.Viewed());
  const std::string notice = LineEndNotice(result.FileA, result.FileB);
  // No run follows this one, so the notice offers no run that splits at LF.
  viewer.SetNotice(QString::fromStdString(notice), false);
  viewer.show();
  app.exec();
  return 0;
}
