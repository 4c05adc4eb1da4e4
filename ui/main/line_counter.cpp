#include "ui/main/line_counter.h"

#include <QThread>

LineCounter::LineCounter(QObject* parent) : QObject(parent) {}

LineCounter::~LineCounter() { Stop(); }

void LineCounter::Start(const FileRec& rec, const Settings& settings) {
  Stop();
  rec_ = rec;
  settings_ = settings;
  stop_ = std::make_shared<std::atomic<bool>>(false);
  thread_ = QThread::create([this, stop = stop_] {
    count_ = CountFileLines(rec_, settings_, StreamInputs{{}, [stop] { return stop->load(); }});
  });
  // A count that was stopped may still have its end queued here: only the
  // thread going now is finished.
  connect(thread_, &QThread::finished, this, [this, going = ++started_] {
    if (going == started_) Finish();
  });
  thread_->start();
}

void LineCounter::Stop() {
  if (!thread_) return;
  stop_->store(true);
  // The reader looks at the stop between two pieces of the file, so the
  // wait is short whatever the file's size.
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
}

void LineCounter::Finish() {
  if (!thread_) return;
  thread_->wait();
  thread_->deleteLater();
  thread_ = nullptr;
  emit counted(rec_, count_);
}
