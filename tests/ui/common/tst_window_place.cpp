// Where a window remembered from an earlier session goes on the screens of
// now, whatever the settings file says.
#include <QtTest>

#include "ui/common/window_place.h"

// This declaration lets QList<QRect> serve as a column type in the data table.
Q_DECLARE_METATYPE(QList<QRect>)

class WindowPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void placeOnScreens_data() {
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("expected");
    // Screen two lies directly right of screen one and is shorter. Most rows use screen one as the
    // main screen.
    const QRect one(0, 0, 1920, 1040);
    const QRect two(1920, 0, 1280, 984);
    QTest::newRow("on the screen")
        << QRect(100, 80, 800, 600) << QList<QRect>{one} << QMargins() << QRect(100, 80, 800, 600);
    QTest::newRow("the largest size the file holds")
        << QRect(0, 0, 32767, 32767) << QList<QRect>{one} << QMargins() << one;
    // The width is cut to the screen's 1920, and x moves from 500 to 0 so the window fits. y and
    // the height stay as they were.
    QTest::newRow("too wide, moved back onto the screen")
        << QRect(500, 300, 32767, 600) << QList<QRect>{one} << QMargins()
        << QRect(0, 300, 1920, 600);
    // The bottom edge at 800 + 600 = 1400 passes 1040, so y moves up to 1040 - 600 = 440.
    QTest::newRow("partly below the screen") << QRect(100, 800, 800, 600) << QList<QRect>{one}
                                             << QMargins() << QRect(100, 440, 800, 600);
    // The window is centered on the main screen: x = (1920 - 500) / 2 = 710 and y = (1040 - 300) /
    // 2 = 370.
    QTest::newRow("off every screen: in the middle")
        << QRect(-5000, 9000, 500, 300) << QList<QRect>{one} << QMargins()
        << QRect(710, 370, 500, 300);
    // Both screens are given, but the window is cut to the first screen, the one passed as the
    // main screen.
    QTest::newRow("off every screen and too large")
        << QRect(32767, 32767, 32767, 32767) << QList<QRect>{one, two} << QMargins() << one;
    // Only 40 pixels, from 1880 to 1920, are on the screen, so the window is centered: x = (1920 -
    // 800) / 2 = 560 and y = (1040 - 600) / 2 = 220.
    QTest::newRow("too little showing to grab") << QRect(1880, 100, 800, 600) << QList<QRect>{one}
                                                << QMargins() << QRect(560, 220, 800, 600);
    QTest::newRow("on the second screen") << QRect(2000, 100, 800, 600) << QList<QRect>{one, two}
                                          << QMargins() << QRect(2000, 100, 800, 600);
    QTest::newRow("too wide for the second screen")
        << QRect(2000, 100, 3000, 600) << QList<QRect>{one, two} << QMargins()
        << QRect(1920, 100, 1280, 600);
    // From 1500 to 2300, the window has 420 pixels on screen one and 380 on screen two. It goes
    // onto screen one with x = 1920 - 800 = 1120.
    QTest::newRow("across two: onto the one that shows more")
        << QRect(1500, 100, 800, 600) << QList<QRect>{one, two} << QMargins()
        << QRect(1120, 100, 800, 600);
    // The left screen is 1024 pixels high, so the 5000 height is cut to 1024 and y becomes 0.
    QTest::newRow("a screen left of the main one")
        << QRect(-1200, 50, 1000, 5000) << QList<QRect>{one, QRect(-1280, 0, 1280, 1024)}
        << QMargins() << QRect(-1200, 0, 1000, 1024);
    // The title bar and the borders the desktop puts around a window stay
    // on the screen too.
    const QMargins frame(1, 20, 1, 1);
    QTest::newRow("framed, on the screen")
        << QRect(100, 80, 800, 600) << QList<QRect>{one} << frame << QRect(100, 80, 800, 600);
    // The frame fits exactly: 1 + 1918 + 1 = 1920 across, and 20 + 1019 + 1 = 1040 down.
    QTest::newRow("framed, the largest size")
        << QRect(0, 0, 32767, 32767) << QList<QRect>{one} << frame << QRect(1, 20, 1918, 1019);
    // The title bar needs 20 pixels above the window, so y moves from 5 to 20.
    QTest::newRow("framed, the title bar above the screen")
        << QRect(300, 5, 800, 600) << QList<QRect>{one} << frame << QRect(300, 20, 800, 600);
  }
  void placeOnScreens() {
    QFETCH(QRect, place);
    QFETCH(QList<QRect>, screens);
    QFETCH(QMargins, frame);
    QFETCH(QRect, expected);
    // The first screen in the list is passed as the main screen.
    QCOMPARE(PlaceOnScreens(place, screens, screens.first(), frame), expected);
  }
};

QTEST_GUILESS_MAIN(WindowPlaceTest)
#include "tst_window_place.moc"
