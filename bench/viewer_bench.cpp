// Times the viewer window on a pair of files: the run (loading and
// comparing, as the window's run does), then the viewer opened on its rows
// until the first rows are painted, then paging, next difference, random
// jumps, the overview strip, the context switch and a search through every
// row; and reports the memory the process holds before and after the viewer
// opens. Run by bench/viewer_bench.sh; by hand:
//
//   pairlet_viewer_bench [--no-viewer] [--show] [--dark] [--context] A B
//   pairlet_viewer_bench --keys A B
//   pairlet_viewer_bench --main-window [--no-viewer] A B
//
// --no-viewer stops after the run (the peak memory of a run alone);
// --show leaves the window open (for a look or a screenshot), --dark with a
// dark palette, --context with the context switch on.
//
// --keys is for a pair of long lines (files of LF-ended lines read with the
// default line ends are one line each): after the first paint, each key a
// user presses there, in the rows and in the detail pane, timed with the
// paint of both that follows it; and the time until the lines' changed
// characters are shown and their widths known, which the window works out
// while it waits for the user.
//
// --main-window takes the way a user does instead: both files put into the
// main window's boxes and 開始 clicked, with the default settings in a
// folder of its own (the result written there, nothing opened), then the
// time from the run's end (its progress bar put away) until the viewer's
// first rows are painted; with --no-viewer, the run alone, the viewer off.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/compare_files.h"
#include "core/load_file.h"
#include "run/startup.h"
#include "settings/setting_choices.h"
#include "settings/settings_file.h"
#include "ui/common/japanese_fonts.h"
#include "ui/main/main_window.h"
#include "ui/viewer/detail_pane.h"
#include "ui/viewer/row_search.h"
#include "ui/viewer/row_view.h"
#include "ui/viewer/viewer_window.h"

namespace {

// A field of /proc/self/status in KiB.
long StatusKiB(const char* field) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QString wanted = QString(field) + ":";
  for (const QString& line : QString::fromLatin1(status.readAll()).split('\n'))
    if (line.startsWith(wanted)) return line.mid(wanted.size()).trimmed().split(' ')[0].toLong();
  return -1;
}

void Report(const char* name, double value, const char* unit) {
  std::printf("%s %.3f %s\n", name, value, unit);
}

// Milliseconds per call of step, each followed by a paint of the rows.
template <class Step>
double TimePerStep(RowView* view, int count, Step step) {
  QElapsedTimer timer;
  timer.start();
  for (int i = 0; i < count; ++i) {
    step(i);
    view->viewport()->repaint();
  }
  return static_cast<double>(timer.nsecsElapsed()) / 1e6 / count;
}

QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2B));
  p.setColor(QPalette::WindowText, QColor(0xE6, 0xE6, 0xE6));
  p.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
  p.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
  p.setColor(QPalette::Text, QColor(0xE6, 0xE6, 0xE6));
  p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ButtonText, QColor(0xE6, 0xE6, 0xE6));
  p.setColor(QPalette::ToolTipBase, QColor(0x3A, 0x3A, 0x28));
  p.setColor(QPalette::ToolTipText, QColor(0xF0, 0xF0, 0xD8));
  p.setColor(QPalette::Highlight, QColor(0x2F, 0x65, 0xCA));
  p.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
  return p;
}

// Sends a key to a widget as the user would press it.
void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(widget, &release);
}

// Keys on a viewer of long lines; see the top of the file.
void TimeKeys(QApplication& app, ViewerWindow& viewer, QElapsedTimer& sinceOpen) {
  RowView* view = viewer.Rows();
  auto* detail = viewer.findChild<DetailPane*>("txt_Detail");
  bool diffArrived = false, measuring = true;
  qint64 diffAt = 0, measuredAt = 0;
  QObject::connect(view, &RowView::diffArrived, [&] {
    diffArrived = true;
    diffAt = sinceOpen.nsecsElapsed();
  });
  QObject::connect(view, &RowView::linesMeasured, [&] { measuredAt = sinceOpen.nsecsElapsed(); });
  // The work the window does between events, until there is none left.
  QElapsedTimer idle;
  idle.start();
  while (!diffArrived || measuring) {
    const qint64 before = measuredAt;
    app.processEvents(QEventLoop::AllEvents, 50);
    if (measuredAt == before && idle.elapsed() > 2000) measuring = false;
    if (measuredAt != before) idle.restart();
    if (idle.elapsed() > 60000) break;
  }
  Report("highlights_ms", static_cast<double>(diffAt) / 1e6, "ms");
  Report("measured_ms", static_cast<double>(measuredAt) / 1e6, "ms");

  // Each step and the paint of the rows and the detail pane after it.
  std::vector<double> all;
  auto time = [&](const char* name, int count, auto step) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
      QElapsedTimer timer;
      timer.start();
      step();
      view->viewport()->repaint();
      detail->viewport()->repaint();
      times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    Report(name, *std::max_element(times.begin(), times.end()), "ms");
    all.insert(all.end(), times.begin(), times.end());
  };
  QScrollBar* sideways = view->horizontalScrollBar();
  time("key_down_ms", 20, [&] { Press(view, Qt::Key_Down); });
  time("key_up_ms", 20, [&] { Press(view, Qt::Key_Up); });
  time("key_end_ms", 5, [&] { Press(view, Qt::Key_End); });
  time("key_home_ms", 5, [&] { Press(view, Qt::Key_Home); });
  time("key_right_ms", 100, [&] { Press(view, Qt::Key_Right); });
  time("key_left_ms", 100, [&] { Press(view, Qt::Key_Left); });
  time("next_difference_ms", 5, [&] { Press(view, Qt::Key_F8); });
  std::mt19937 random(7);
  time("sideways_jump_ms", 50, [&] {
    sideways->setValue(static_cast<int>(random() % static_cast<unsigned>(sideways->maximum() + 1)));
  });
  time("sideways_to_end_ms", 5, [&] { sideways->setValue(sideways->maximum()); });
  time("detail_page_down_ms", 50, [&] { Press(detail, Qt::Key_PageDown); });
  time("detail_to_end_ms", 5, [&] { Press(detail, Qt::Key_End, Qt::ControlModifier); });
  time("detail_to_start_ms", 5, [&] { Press(detail, Qt::Key_Home, Qt::ControlModifier); });
  time("zoom_ms", 4, [&] { viewer.SetFontSize(viewer.FontSize() + 1); });
  std::sort(all.begin(), all.end());
  Report("key_median_ms", all[all.size() / 2], "ms");
  Report("key_max_ms", all.back(), "ms");
}

// The run through the main window; see the top of the file.
int TimeMainWindowRun(QApplication& app, const QString& a, const QString& b, bool viewer) {
  QTemporaryDir folder;
  const std::string appDir = QDir(folder.path()).absolutePath().toStdString();
  Settings settings = DefaultSettings(appDir);
  SetSwitch(settings, Switch::OpensViewer, viewer);
  settings.VIEW_WIDTH = 1200;
  settings.VIEW_HEIGHT = 800;
  SaveSettings(settings, appDir);
  MainWindow window(StartUpResult{appDir, PlacesBeside(appDir), settings});
  window.show();
  window.TakeDroppedPaths(0, {a, b});

  QElapsedTimer timer;
  qint64 runEnded = 0;
  auto* bar = window.findChild<QProgressBar*>("prg_Bar");
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
    if (value == 0 && !bar->isVisible()) runEnded = timer.nsecsElapsed();
  });
  timer.start();
  window.findChild<QPushButton*>("cmd_OK(1)")->click();
  // The run goes on a worker thread; the window takes its result here.
  while (window.RunGoing()) app.processEvents(QEventLoop::WaitForMoreEvents);
  Report("run_ms", static_cast<double>(runEnded) / 1e6, "ms");
  Report("rows", static_cast<double>(window.LastResult()->Results.size()), "rows");
  if (viewer) {
    ViewerWindow* shown = window.Viewer();
    if (shown == nullptr) {
      std::fprintf(stderr, "pairlet_viewer_bench: no viewer after the run\n");
      return 2;
    }
    bool painted = false;
    QObject::connect(shown->Rows(), &RowView::painted, [&painted] { painted = true; });
    while (!painted) app.processEvents(QEventLoop::WaitForMoreEvents);
    Report("open_ms", static_cast<double>(timer.nsecsElapsed() - runEnded) / 1e6, "ms");
  }
  Report("rss_end_kib", static_cast<double>(StatusKiB("VmRSS")), "KiB");
  Report("peak_kib", static_cast<double>(StatusKiB("VmHWM")), "KiB");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallJapaneseFonts();
  QStringList args = app.arguments().mid(1);
  const bool noViewer = args.removeAll("--no-viewer") > 0;
  const bool show = args.removeAll("--show") > 0;
  const bool dark = args.removeAll("--dark") > 0;
  const bool context = args.removeAll("--context") > 0;
  const bool mainWindow = args.removeAll("--main-window") > 0;
  const bool keys = args.removeAll("--keys") > 0;
  if (args.size() != 2) {
    std::fprintf(stderr,
                 "usage: pairlet_viewer_bench [--no-viewer] [--show] [--dark] [--context] A B\n"
                 "       pairlet_viewer_bench --keys A B\n"
                 "       pairlet_viewer_bench --main-window [--no-viewer] A B\n");
    return 2;
  }
  if (mainWindow) return TimeMainWindowRun(app, args[0], args[1], !noViewer);
  if (dark) {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(DarkPalette());
  }

  // The run, as the main window's: both files loaded, one working form, the
  // rows.
  const Settings settings = DefaultSettings("/nonexistent");
  FileRec a, b;
  SetTypedFilePath(a, args[0].toStdString());
  SetTypedFilePath(b, args[1].toStdString());
  QElapsedTimer timer;
  timer.start();
  if (!ReadInputFile(a, settings) || !ReadInputFile(b, settings)) {
    std::fprintf(stderr, "pairlet_viewer_bench: cannot read the files\n");
    return 2;
  }
  UseOneWorkingForm(a, b);
  ResultList results = CompareFiles(a, b, settings);
  Report("run_ms", static_cast<double>(timer.nsecsElapsed()) / 1e6, "ms");
  Report("rows", static_cast<double>(results.size()), "rows");
  Report("rss_before_kib", static_cast<double>(StatusKiB("VmRSS")), "KiB");
  if (noViewer) {
    Report("peak_kib", static_cast<double>(StatusKiB("VmHWM")), "KiB");
    return 0;
  }

  // The viewer: on screen with its first rows painted.
  timer.restart();
  ViewerWindow viewer;
  viewer.resize(1200, 800);
  if (context) viewer.SetContextOnly(true);
  RowView* view = viewer.Rows();
  bool painted = false;
  QObject::connect(view, &RowView::painted, [&painted] { painted = true; });
  viewer.ShowRows({a, b, results, settings, std::nullopt});
  viewer.show();
  while (!painted) app.processEvents(QEventLoop::WaitForMoreEvents);
  Report("open_ms", static_cast<double>(timer.nsecsElapsed()) / 1e6, "ms");
  Report("rss_open_kib", static_cast<double>(StatusKiB("VmRSS")), "KiB");
  if (show) return app.exec();
  if (keys) {
    TimeKeys(app, viewer, timer);
    Report("peak_kib", static_cast<double>(StatusKiB("VmHWM")), "KiB");
    return 0;
  }

  const std::size_t items = view->Shown().size();
  Report("page_down_ms",
         TimePerStep(view, 300,
                     [&](int) {
                       QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
                       QApplication::sendEvent(view, &key);
                     }),
         "ms");
  view->SetCurrentItem(0);
  Report("next_difference_ms", TimePerStep(view, 300, [&](int) { viewer.NextDifference(); }), "ms");
  std::mt19937 random(7);
  Report("random_jump_ms",
         TimePerStep(view, 300, [&](int) { view->SetCurrentRow(random() % results.size()); }),
         "ms");
  Report("scroll_step_ms",
         TimePerStep(view, 300,
                     [&](int i) { view->verticalScrollBar()->setValue(static_cast<int>(i) * 3); }),
         "ms");
  auto* strip = viewer.findChild<QWidget*>("pic_Overview");
  timer.restart();
  for (int i = 0; i < 20; ++i) {
    strip->resize(strip->width(), strip->height() - 1 + (i % 2) * 2);  // worked out again
    strip->repaint();
  }
  Report("overview_ms", static_cast<double>(timer.nsecsElapsed()) / 1e6 / 20, "ms");
  timer.restart();
  viewer.SetContextOnly(!viewer.ContextOnly());
  view->viewport()->repaint();
  Report("context_switch_ms", static_cast<double>(timer.nsecsElapsed()) / 1e6, "ms");
  viewer.SetContextOnly(!viewer.ContextOnly());
  bool wrapped = false;
  timer.restart();
  FindInRows(view->Rows(), view->Shown(), 0, std::nullopt, true, SearchText("見つからない文字列"),
             wrapped);
  Report("find_all_rows_ms", static_cast<double>(timer.nsecsElapsed()) / 1e6, "ms");
  Report("items", static_cast<double>(items), "items");
  Report("rss_end_kib", static_cast<double>(StatusKiB("VmRSS")), "KiB");
  Report("peak_kib", static_cast<double>(StatusKiB("VmHWM")), "KiB");
  return 0;
}
