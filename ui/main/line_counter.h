// Counts a chosen file's lines on a thread of its own (run/file_count.h) and
// hands the count back on the window's thread. A newer count of the same box
// stops the one going; the window takes only the count of the file its box
// still holds.
#pragma once

#include <QObject>
#include <atomic>
#include <memory>

#include "core/records.h"
#include "run/file_count.h"
#include "settings/compare_settings.h"

class QThread;

class LineCounter : public QObject {
  Q_OBJECT
 public:
  explicit LineCounter(QObject* parent = nullptr);
  // Stops the count going and waits for its thread.
  ~LineCounter() override;

  // Counts rec's lines (its facts taken) with settings, stopping the count
  // going first; `counted` follows on this object's thread.
  void Start(const FileRec& rec, const Settings& settings);
  // Stops the count going, if any; no `counted` comes of it.
  void Stop();
  bool Going() const { return thread_ != nullptr; }

 signals:
  void counted(const FileRec& rec, const FileCount& count);

 private:
  void Finish();

  QThread* thread_ = nullptr;
  unsigned started_ = 0;  // counts started, to tell the one going
  std::shared_ptr<std::atomic<bool>> stop_;
  FileRec rec_;
  Settings settings_;
  FileCount count_;
};
