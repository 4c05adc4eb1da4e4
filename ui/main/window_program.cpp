#include "ui/main/window_program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/message.h"
#include "platform/temp_file.h"
#include "shell/editor_services.h"
#include "ui/common/app_icon.h"
#include "ui/dialogs/help_window.h"
#include "ui/common/japanese_fonts.h"
#include "ui/main/main_window.h"
#include "ui/common/message_box.h"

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
  // Ended by a signal, the program first removes the temporary file of a write
  // in progress.
  RemoveTemporaryFileOnSignals(-1);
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

MainWindow* ShowMainWindow(StartUpResult start, const QStringList& files,
                           const QStringList& labels) {
  // The settings file's message comes before the window shows.
  if (start.settingsMessage) ShowMessage(*start.settingsMessage);
  auto* window = new MainWindow(std::move(start));
  window->setAttribute(Qt::WA_DeleteOnClose);
  InstallMessageBoxes(window);
  window->show();
  if (!files.isEmpty()) window->TakeDroppedPaths(0, files);
  for (qsizetype i = 0; i < labels.size() && i < files.size(); ++i)
    window->SetLabel(static_cast<int>(i), window->PathText(static_cast<int>(i)),
                     labels[i].toStdString());
  return window;
}
