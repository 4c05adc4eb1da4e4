#include "ui/common/run_with_progress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <atomic>

#include "platform/message.h"

namespace {

// A run that ends sooner shows no progress window at all.
constexpr int kProgressDelayMs = 500;

// The run goes on a worker thread; the host brings each of its calls to the
// progress window's thread and waits for it there. There is no file
// information window here.
class ProgressHost final : public RunHost {
 public:
  explicit ProgressHost(QProgressDialog& progress) : progress_(progress) {}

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

}  // namespace

std::optional<RunResult> RunWithProgress(const RunRequest& run, QWidget* parent) {
  QProgressDialog progress("比較しています…", "中止", 0, 100, parent);
  progress.setObjectName("frm_RunProgress");
  progress.setWindowTitle("pairlet");
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  // At its first value the progress window starts the delay after which it
  // shows itself.
  progress.setValue(0);
  progress.setMinimumDuration(kProgressDelayMs);
  ProgressHost host(progress);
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
