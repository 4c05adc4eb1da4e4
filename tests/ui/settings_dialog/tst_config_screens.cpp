// The settings dialog's pages, one at a time. With PAIRLET_HOLD_CONFIG_PAGE=k
// set, the dialog also stays on screen on page k for a few seconds, so that
// a picture of it can be taken:
//   Xvfb :57 -screen 0 800x600x24 &
//   DISPLAY=:57 QT_QPA_PLATFORM=xcb PAIRLET_HOLD_CONFIG_PAGE=2 bin/tst_config_screens &
//   sleep 2; DISPLAY=:57 import -window root -crop 485x392+0+0 config-3.png
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QtTest>

#include "ui/settings_dialog/config_window.h"
#include "ui/common/japanese_fonts.h"

class ConfigScreensTest : public QObject {
  Q_OBJECT

 private slots:
  void eachTabShowsItsPageAlone() {
    bool hold = false;
    const int holdPage = qEnvironmentVariableIntValue("PAIRLET_HOLD_CONFIG_PAGE", &hold);
    // The program's own Japanese fonts, so that captions measure as they do
    // on the screen.
    InstallJapaneseFonts();
    const std::string appDir = QDir::tempPath().toStdString();
    Settings settings = DefaultSettings(appDir);
    settings.SHOW_PATH = "/usr/bin/editor";
    Frm_Config dialog(settings, PlacesBeside(appDir), appDir);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const ConfigControls& c = dialog.controls();
    for (int k : {0, 3, 5, 6, 1, 2, 4}) {
      c.tab_Config->setCurrentIndex(k);
      for (int page = 0; page < 7; ++page) QCOMPARE(c.pic_Config[page]->isVisible(), page == k);
    }
    QCOMPARE(c.tab_Config->geometry().right() < dialog.width(), true);
    // Every tab, the seventh included, lies wholly inside the strip and is
    // wide enough for its caption beside the room the style keeps around it
    // (the caption is drawn inside that room, so a tab only as wide as its
    // caption still cuts it).
    const int room =
        c.tab_Config->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, c.tab_Config);
    for (int i = 0; i < c.tab_Config->count(); ++i) {
      const QRect tab = c.tab_Config->tabRect(i);
      const QString at = QStringLiteral("tab %1").arg(i + 1);
      QVERIFY2(tab.right() < c.tab_Config->width(), qPrintable(at));
      const int captionWidth =
          c.tab_Config->fontMetrics().horizontalAdvance(c.tab_Config->tabText(i));
      QVERIFY2(tab.width() - room >= captionWidth, qPrintable(at));
    }
    // Every page lies inside the tab strip's frame and below its tabs.
    for (QWidget* page : c.pic_Config) {
      QVERIFY(page->geometry().top() >= c.tab_Config->geometry().bottom());
      QVERIFY(page->geometry().right() < dialog.width());
      QVERIFY(page->geometry().bottom() < c.cmd_Btn[0]->geometry().top());
    }

    if (hold) {
      c.tab_Config->setCurrentIndex(holdPage);
      QTest::qWait(4000);
    }
  }
};

QTEST_MAIN(ConfigScreensTest)
#include "tst_config_screens.moc"
