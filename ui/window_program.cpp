#include "ui/window_program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "run/startup.h"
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

}  // namespace

void SetUpWindowProgram(QApplication& app) {
  QApplication::setApplicationName("Pairlet");
  QApplication::setApplicationVersion(PAIRLET_VERSION);
  QApplication::setWindowIcon(AppIcon());
  // Qt's dialogs show Japanese dates, sizes and numbers whatever the
  // system's locale is.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  LoadQtTranslation(app);
  InstallJapaneseFonts();
  InstallMessageBoxes();
  // The windows that ask for help (the main window, the settings dialog) pass
  // themselves as the owner.
  SetHelpViewer([](void* owner, const std::string& helpPath) {
    ShowHelpWindow(QString::fromStdString(helpPath), static_cast<QWidget*>(owner));
  });
}

void StartMainWindow(const QStringList& files) {
  MainWindow* window = nullptr;
  Main([&window] {
    window = new MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    InstallMessageBoxes(window);
    window->show();
  });
  for (qsizetype i = 0; window != nullptr && i < files.size() && i < 2; ++i)
    window->TakeDroppedPath(static_cast<int>(i), files[i]);
}
