// pairlet_start_watch: the window program for the start-up test. It starts
// exactly as pairlet does, answers any message box with its first button
// and, once the main window is on the screen, reports it and quits. Exit code
// 3 when the window has not appeared within 20 seconds.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "run/startup.h"
#include "ui/main/main_window.h"
#include "ui/main/window_program.h"

namespace {

// The main window once it is on the screen, else nullptr.
MainWindow* ExposedMainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<MainWindow*>(widget);
    if (window != nullptr && window->isVisible() && window->windowHandle() != nullptr &&
        window->windowHandle()->isExposed())
      return window;
  }
  return nullptr;
}

// Installed before the start-up, whose settings message may already wait for
// an answer.
void WatchForStart(QApplication& app) {
  auto* poll = new QTimer(&app);
  QObject::connect(poll, &QTimer::timeout, &app, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      std::printf("message: %s\n", box->text().toUtf8().constData());
      box->done(QMessageBox::Ok);
      return;
    }
    if (MainWindow* shown = ExposedMainWindow()) {
      std::printf("shown: %s %dx%d\n", shown->windowTitle().toUtf8().constData(), shown->width(),
                  shown->height());
      std::fflush(stdout);
      QCoreApplication::exit(0);
    }
  });
  poll->start(200);
  QTimer::singleShot(20000, &app, [] { QCoreApplication::exit(3); });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetUpWindowProgram(app);
  WatchForStart(app);
  ShowMainWindow(StartUp());
  return app.exec();
}
