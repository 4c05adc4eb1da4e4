// pairlet: the window program.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "core/startup.h"
#include "report/replace_file.h"
#include "shell/editor_services.h"
#include "ui/app_icon.h"
#include "ui/help_window.h"
#include "ui/japanese_fonts.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

namespace {

// Qt's own dialogs and buttons speak Japanese.
void LoadQtTranslation(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
}

// For the start-up test only: when PAIRLET_TEST_QUIT_WHEN_SHOWN is set, the
// program answers any message box with its first button and, once the main
// window is on the screen, reports it and quits. Exit code 3 when the window
// has not appeared within 20 seconds.
void WatchForTestStart(QApplication& app, MainWindow* const* window) {
  if (std::getenv("PAIRLET_TEST_QUIT_WHEN_SHOWN") == nullptr) return;
  auto* poll = new QTimer(&app);
  QObject::connect(poll, &QTimer::timeout, &app, [window] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      std::printf("message: %s\n", box->text().toUtf8().constData());
      box->done(QMessageBox::Ok);
      return;
    }
    MainWindow* shown = *window;
    if (shown != nullptr && shown->isVisible() && shown->windowHandle() != nullptr &&
        shown->windowHandle()->isExposed()) {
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
  // Ended by a signal, the program first removes the temporary file of a write
  // in progress.
  RemoveTemporaryFileOnSignals(-1);
  QApplication::setApplicationName("Pairlet");
  QApplication::setApplicationVersion(PAIRLET_VERSION);
  QApplication::setWindowIcon(AppIcon());
  LoadQtTranslation(app);
  InstallJapaneseFonts();
  InstallMessageBoxes();
  // The windows that ask for help (the main window, the settings dialog) pass
  // themselves as the owner.
  SetHelpViewer([](void* owner, const std::string& helpPath) {
    ShowHelpWindow(QString::fromStdString(helpPath), static_cast<QWidget*>(owner));
  });

  MainWindow* window = nullptr;
  WatchForTestStart(app, &window);
  Main([&window] {
    window = new MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    InstallMessageBoxes(window);
    window->show();
  });
  return app.exec();
}
