#include "ui/main/view_program.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <atomic>

#include "platform/file_facts.h"
#include "platform/file_io.h"
#include "platform/message.h"
#include "platform/system_reason.h"
#include "platform/terminal.h"
#include "run/line_end_notice.h"
#include "run/matcher_notice.h"
#include "run/run_compare.h"
#include "run/startup.h"
#include "settings/settings_file.h"
#include "ui/viewer/viewer_settings.h"
#include "ui/viewer/viewer_window.h"

namespace {

constexpr int kExitTrouble = 2;
// A comparison that ends sooner shows no progress window at all.
constexpr int kProgressDelayMs = 500;

// The run goes on a worker thread; the host brings each of its calls to the
// progress window's thread and waits for it there. There is no file
// information window beside the viewer.
class ViewHost final : public RunHost {
 public:
  explicit ViewHost(QProgressDialog& progress) : progress_(progress) {}

  void BeginProgress() override {
    OnWindow([this] { progress_.setValue(0); });
  }
  void SetProgress(int value) override {
    OnWindow([this, value] { progress_.setValue(value); });
  }
  void EndProgress() override {}
  void ShowSizeRatio(const FileRec&, const FileRec&) override {}
  void CloseFileInfo() override {}
  void OpenFileInfo(const FileRec&, const FileRec&) override {}
  MessageAnswer Tell(const Message& message) override {
    MessageAnswer answer =
        message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    OnWindow([&] { answer = ShowMessage(message); });
    return answer;
  }
  bool Cancelled() const override { return cancelled_; }

  void Cancel() { cancelled_ = true; }

 private:
  template <class Call>
  void OnWindow(Call call) {
    if (cancelled_) return;
    if (QThread::currentThread() == progress_.thread())
      call();
    else
      QMetaObject::invokeMethod(&progress_, call, Qt::BlockingQueuedConnection);
  }

  QProgressDialog& progress_;
  std::atomic<bool> cancelled_{false};
};

// Why the settings file at path cannot be read, in the window's words.
std::string SettingsFileTrouble(const std::string& path) {
  std::string text = "設定ファイル「" + path + "」を読み込めません。";
  if (const auto error = CheckReadable(path, ReadableKinds::RegularFilesAndPipes)) {
    switch (error->kind) {
      case FileError::Kind::System:
        text += "\r" + SystemReason(error->code, ReasonLanguage::Japanese);
        break;
      case FileError::Kind::NotAFile:
        text += "\r通常のファイルではありません";
        break;
      case FileError::Kind::DanglingLink:
        text += "\rリンク先のないシンボリックリンクです";
        break;
    }
  }
  return text;
}

// Runs the comparison on a worker thread while the progress window (shown
// only when it takes a while) offers 中止. Nothing when it was cancelled.
std::optional<RunResult> CompareWithProgress(const RunRequest& run) {
  QProgressDialog progress("比較しています…", "中止", 0, 100);
  progress.setObjectName("frm_ViewProgress");
  progress.setWindowTitle("pairlet");
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  // At its first value the progress window starts the delay after which it
  // shows itself.
  progress.setValue(0);
  progress.setMinimumDuration(kProgressDelayMs);
  ViewHost host(progress);
  QObject::connect(&progress, &QProgressDialog::canceled, [&host] { host.Cancel(); });

  std::optional<RunResult> result;
  QEventLoop waiting;
  QThread* worker = QThread::create([&] { result = RunCompare(run, host); });
  QObject::connect(worker, &QThread::finished, &waiting, &QEventLoop::quit);
  worker->start();
  waiting.exec();
  worker->wait();
  delete worker;
  if (host.Cancelled() || !result || result->outcome == RunOutcome::Cancelled) return std::nullopt;
  return result;
}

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
    ShowMessage({SettingsFileTrouble(*request.settingsPath), MessageIcon::Exclamation,
                 MessageButtons::Ok, "pairlet"});
    return kExitTrouble;
  }
  if (request.inCode) SetInputEncoding(run.CompareSettings, *request.inCode);
  if (request.inEol) run.CompareSettings.IN_EOL = *request.inEol;
  if (request.matcher) SetMatcher(run.CompareSettings, *request.matcher);
  if (request.labels.size() > 0) run.FileA.Label = request.labels[0];
  if (request.labels.size() > 1) run.FileB.Label = request.labels[1];
  run.WritesResult = false;
  const std::optional<RunResult> result = CompareWithProgress(run);
  // A comparison the user stopped is not trouble: the caller goes on.
  if (!result) return 0;
  if (result->outcome != RunOutcome::Compared) return kExitTrouble;

  ViewerWindow viewer;
  viewer.SetPlacement(PlacementFromSettings(start.CompareSettings));
  QObject::connect(&viewer, &ViewerWindow::closed, [&] {
    SavePlacement(viewer.Placement(), start.CompareSettings, start.Places.settingsDir);
  });
  viewer.ShowRows(result->Viewed());
  const std::string notice =
      (result->lookedAheadInstead ? LookAheadInsteadNotice(true) : std::string()) +
      LineEndNotice(result->FileA, result->FileB);
  // No run follows this one, so the notice offers no run that splits at LF.
  viewer.SetNotice(QString::fromStdString(notice), false);
  viewer.show();
  app.exec();
  return 0;
}
